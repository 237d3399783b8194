{
 ***
 *** BRACKETS.PAS
 *** "Stripped" by KESTREL V01.00
 ***

 Modifications:

 1.  Modify or remove excess UI template code.
 2.  Use the necessary units (SAYGET4, DBF4, Crt ...)
 3.  Include proper Topaz data structure code.
 4.  Place With ... Do around SayGet section.

 No further modification clues.
}

{* literals in brackets are literals}
ClrScr;
Box( 2,  2, 11,  6, SingleLine, '');
AT( 3,  3, 'abc');
AT( 3,  4, total); { PICT ('999') }
AT( 3,  5, 'a"b"c');
ReadGets;
