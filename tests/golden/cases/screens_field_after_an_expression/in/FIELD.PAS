{
 ***
 *** FIELD.PAS
 *** "Stripped" by KESTREL V01.00
 ***

 Modifications:

 1.  Modify or remove excess UI template code.
 2.  Use the necessary units (SAYGET4, DBF4, Crt ...)
 3.  Include proper Topaz data structure code.
 4.  Place With ... Do around SayGet section.

 No further modification clues.
}

STORE SPACE(10) TO mname
ClrScr;
SayGet(11,  6, mlabel, _mname     , _S ,  10,   0);
ReadGets;
