{
 ***
 *** CONT.PAS
 *** "Stripped" by KESTREL V01.00
 ***

 Modifications:

 1.  Modify or remove excess UI template code.
 2.  Use the necessary units (SAYGET4, DBF4, Crt ...)
 3.  Include proper Topaz data structure code.
 4.  Place With ... Do around SayGet section.

 No further modification clues.
}

{* CONT.PRG - statements continued with ';'}
Use('customer', @customer, SizeOf(customer));
SayGet(11,  6, 'Name:', _custname  , _S ,  30,   0); { PICTURE '@!' }
   {&& the prompt}


Box( 2,  2, 41, 11, DoubleLine, '');


AT( 3,  3, 'a;b'); {&& a ';' in a string ends nothing}
SET TALK ;
  OFF
{ by hand: @ 12,1 GET nosuch ; }
  { by hand: PICTURE '@!' }
ClrScr;

AT( 4,  4, 'the last line is continued');
