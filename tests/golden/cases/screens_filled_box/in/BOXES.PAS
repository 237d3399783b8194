{
 ***
 *** BOXES.PAS
 *** "Stripped" by KESTREL V01.00
 ***

 Modifications:

 1.  Modify or remove excess UI template code.
 2.  Use the necessary units (SAYGET4, DBF4, Crt ...)
 3.  Include proper Topaz data structure code.
 4.  Place With ... Do around SayGet section.

 No further modification clues.
}

ClrScr;
Box( 3,  3, 31,  9, SingleLine, '');
@ 10,02 TO 14,30 DOUBLE
@ 16,02 TO 16,30
@ 03,03 CLEAR TO 04,10
AT( 1, 21, 'row cleared from column 5');
@ 20,05
ReadGets;
