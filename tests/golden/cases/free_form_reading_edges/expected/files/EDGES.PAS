{
 ***
 *** EDGES.PAS
 *** "Stripped" by KESTREL V01.00
 ***

 Modifications:

 1.  Modify or remove excess UI template code.
 2.  Use the necessary units (SAYGET4, DBF4, Crt ...)
 3.  Include proper Topaz data structure code.
 4.  Place With ... Do around SayGet section.

 No further modification clues.
}

{* EDGES.PRG - statements read as dBASE reads them}
Select(2);
Use('orders', @orders, SizeOf(orders));
Select(1);
Use('customer', @customer, SizeOf(customer));
ClrScr;
AT( 2,  2, custname); { PICTURE '@S10 XXXXXXXXXXXXXXXXXXXX' }
AT( 2,  3, 'UPPER');
AT(11,  3, 'cut');
AT(21,  3, 'SOFT');
AT(31,  3, 'Lf');
{NOTE a note ;}
AT( 2,  4, 'after a note');
{* a comment ;}
AT(21,  4, 'after a comment');
AT( 2,  5, 'power');
AT(11,  5, 'caret');
{ by hand: @ 25,0 SAY 'off the screen' }
{ by hand: @ 5,1 SAY 'open }
Box(71, 21, 51, 18, SingleLine, '');
SayGet( 2,  7, '', _orderno   , _LI,   6,   0);
Select(2);
SayGet( 2,  8, '', _orderno   , _LI,   6,   0);
SayGet(21,  8, '', _custno    , _LI,   5,   0);
AT( 2,  9, 'font'); { FONT 'Arial',10 STYLE 'B' }
{ by hand: @ 9,1 PROMPT 'Add' }
{ by hand: @ 9,10 PROMPT 'Quit' }
AT( 2, 11, VAL('12'));
SET DEVICE TO PRINT
AT( 2, 12, 'printed');
SET DEVI TO SCREEN
AT( 2, 13, 'shown');
{ by hand: @ 13,1 'no SAY' }
SayGet( 2, 15, '', _custname  , _S ,  30,   0); { PICTURE '@S8' }
ReadGets;
