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

{* SCREEN.PRG - each screen statement free form translates}
{NOTE  any indentation and case, keywords cut to four letters}
SET TALK OFF
ClrScr;
   ClrScr;
	ClrScr;
ClrScr;
{* Clears that leave the screen as it is}
CLEAR GETS
clear all
CLEAR MEMORY
CLEAR TYPEAHEAD
CLEAR FIELDS
Use('customer', @customer, SizeOf(customer));
AT( 6,  2, 'Double quotes');
   AT( 6,  3, 'Single quotes');
	AT( 6,  4, 'Brackets, "and" quotes');
AT( 6,  5, 'It''s doubled');
AT(21,  6, 'Arithmetic');
AT(10,  7, 'Powers');
AT( 6,  8, 'UPPER CASE');
AT( 6,  9, 'abc');
AT( 6, 10, 'Total: ' + STR(12));
SayGet( 6, 11, '', _custno    , _LI,   5,   0);
SayGet( 6, 12, '', _CUSTNAME  , _S ,  30,   0); { PICTURE '@!' }
SayGet( 6, 13, '', _balance   , _R ,  10,   2);
SayGet( 6, 14, '', _since     , _D ,   8,   0);
SayGet( 6, 15, '', _ACTIVE    , _L ,   1,   0);
SayGet( 6, 16, 'City:', _city      , _S ,  20,   0);
Box( 1,  1, 80, 25, DoubleLine, '');
Box( 3, 17, 41, 21, SingleLine, '');
Box( 3, 22, 79, 22, NoLine, '');
Box(43, 17, 78, 21, SingleLine, '');
Box(43, 17, 78, 21, DoubleLine, '');
Box(44, 18, 77, 20, NoLine, '');
Box( 1, 23, 80, 25, NoLine, '');
Box( 1, 24, 80, 24, NoLine, '');
ReadGets;
RETURN
