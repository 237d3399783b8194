{
 ***
 *** DECOYS.PAS
 *** "Stripped" by KESTREL V01.00
 ***

 Modifications:

 1.  Modify or remove excess UI template code.
 2.  Use the necessary units (SAYGET4, DBF4, Crt ...)
 3.  Include proper Topaz data structure code.
 4.  Place With ... Do around SayGet section.

 No further modification clues.
}

? '@ 5,5 SAY'
{* @ 1,1 SAY 'x'}
x = 1 {&& @ 2,2 SAY 'y'}
{NOTE @ 3,3 SAY 'z'}
{TEXT}
{@ 4,4 SAY 'q'}
{  USE customer}
{  CLEAR}
{  READ}
{ENDTEXT}
   {&& @ 6,6 SAY 'w'}
WAIT '@ 7,7 GET x'
mvar = 'CLEAR'
ACCEPT 'READ' TO mreply
notes = 1
CLEAR = 1
USERNAME = 'x'
READY = .T.
DO menu WITH '@ 8,8 SAY'
{* After them, a statement is one again}
AT(10, 10, 'drawn');
