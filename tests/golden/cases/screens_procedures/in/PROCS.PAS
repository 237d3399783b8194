{
 ***
 *** PROCS.PAS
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
AT( 2,  2, 'Main');
ReadGets;
ClrScr;
clear all
PROCEDURE Calc
AT( 4,  4, 'Calculator');
  CLS
AT( 5,  5, 'after CLS');
RETURN
FUNCTION Pwd
clear screen
AT( 6,  6, 'Password:');
RETURN
