{
 ***
 *** BAD.PAS
 *** "Stripped" by KESTREL V01.00
 ***

 Modifications:

 1.  Modify or remove excess UI template code.
 2.  Use the necessary units (SAYGET4, DBF4, Crt ...)
 3.  Include proper Topaz data structure code.
 4.  Place With ... Do around SayGet section.

 No further modification clues.
}

{* BAD.PRG - statements dBASE would refuse}
{ by hand: @ 1,1 SAY 'a string left open }
{ by hand: ? 'another }
{ by hand: @ 25,0 SAY 'below the screen' }
{ by hand: @ 0,80 SAY 'right of it' }
{ by hand: @ -1,0 SAY 'above it' }
{ by hand: @ 0,0,25,79 BOX '赏缓纪群' }
{ by hand: @ 0,0 TO 24,80 }
{ by hand: @ 1 SAY 'one coordinate' }
{ by hand: @ 1,2,3 SAY 'three' }
{ by hand: @ ,5 SAY 'one missing' }
{ by hand: @ 1,1,5,5 SAY 'four are for BOX' }
{ by hand: @ 1,1 BOX '赏缓纪群' }
{ by hand: @ 1,2 PICTURE '@!' }
{ by hand: @ 1,1 SAY }
{ by hand: @ 1,1 GET }
{ by hand: @ 1,1 TO 5 }
{ by hand: STORE 1 }
{ by hand: SELECT }
{* Forms of @ that no call draws}
{ by hand: @ 1,1 PROMPT 'Quit' }
{ by hand: @ 1,1 FILL TO 5,5 COLOR 'R' }
{* Still translated after them}
AT(11, 13, 'the last line');
