{
 ***
 *** CARRY.PAS
 *** "Stripped" by KESTREL V01.00
 ***

 Modifications:

 1.  Modify or remove excess UI template code.
 2.  Use the necessary units (SAYGET4, DBF4, Crt ...)
 3.  Include proper Topaz data structure code.
 4.  Place With ... Do around SayGet section.

 No further modification clues.
}

{* CARRY.PRG - what the calls cannot carry}
Use('customer', @customer, SizeOf(customer)); { EXCLUSIVE }
AT( 2,  2, total); { PICTURE '999.99' }
AT( 2,  3, 'x'); { COLOR 'W+/B' }
AT( 2,  4, '(555)');
SayGet( 2,  5, '', _custno    , _LI,   5,   0); { RANGE 1,99999 VALID custno > 0 }
SayGet( 2,  6, '', _custname  , _S ,  30,   0); { WHEN .T. MESSAGE 'the name' }
SayGet( 2,  7, 'Name:', _custname  , _S ,  30,   0);
Box( 2,  8, 10, 10, DoubleLine, ''); { COLOR 'R/W' }
Box( 2, 11, 10, 13, DoubleLine, ''); { BOX '…Õª∫ºÕ»∫∞' }
Box( 2, 14, 10, 15, NoLine, ''); { COLOR 'N' }
ReadGets; { SAVE }
{* Places only the run knows}
AT( 6, (ROW()+1)+1, 'next row');
Box((nLeft)+1, (nTop)+1, 80, (nTop+2)+1, SingleLine, '');
Box( 1, (ROW())+1, 80, (ROW())+1, NoLine, '');
{* Frames no Box style draws}
{ by hand: @ 1,1,5,5 BOX cFrame }
{ by hand: @ 1,1,5,5 BOX '’Õ∏≥æÕ‘≥' }
{ by hand: @ 1,1,5,5 BOX '' }
{* Longer than a line}
{ by hand: @ 5,10 SAY 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...}
AT(11,  6, 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx');
{* cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc...}
? 'yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy' {&& zz...}
