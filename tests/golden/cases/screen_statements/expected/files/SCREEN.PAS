{
 ***
 *** SCREEN.PAS
 *** "Stripped" by KESTREL V01.00
 ***

 Modifications:

 1.  Modify or remove excess UI template code.
 2.  Use the necessary units (SAYGET4, DBF4, Crt ...)
 3.  Include proper Topaz data structure code.
 4.  Place With ... Do around SayGet section.

 No further modification clues.
}

AT(11,  6, 'Name:');
AT(11,  6, 'Name:');
AT( 1,  1, 'x');
AT(80, 25, 'x');
AT(100, 100, x);
AT(11,  6, );
AT(11,  6, x PICTURE '@!');
AT(11,  6, 'Name' GET name);
AT( 6,  0, x);
AT( 2,  1, x);
@ 5,10 SAY 'x'
@ 05,10 say 'x'
Box( 6,  3, 61, 11, SingleLine, '');
Box( 6,  3, 61, 11, DoubleLine, '');
Box( 6,  3, 61, 11, NoLine, '');
@ 02,05,10,60 BOX 'xyz'
@ 02,05,10,60 BOX
AT(11,  6, 'x'});
Box( 6,  1, 61, 11, SingleLine, '');
