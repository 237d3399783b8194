{
 ***
 *** AREAS.PAS
 *** "Stripped" by KESTREL V01.00
 ***

 Modifications:

 1.  Modify or remove excess UI template code.
 2.  Use the necessary units (SAYGET4, DBF4, Crt ...)
 3.  Include proper Topaz data structure code.
 4.  Place With ... Do around SayGet section.

 No further modification clues.
}

{* AREAS.PRG - work areas, aliases and memory variables}
Select(1);
Use('customer', @customer, SizeOf(customer));
Select(2);
Use('orders', @orders, SizeOf(orders));
SayGet( 2,  2, '', _orderno   , _LI,   6,   0);
SayGet( 2,  3, '', _total     , _R ,   9,   2);
SayGet( 2,  4, '', _notes     , _M ,  10,   0);
SayGet( 2,  5, '', _rate      , _F ,   8,   3);
SayGet( 2,  6, '', _shipped   , _D ,   8,   0);
SayGet( 2,  7, '', _custname  , _S ,  30,   0);
SayGet( 2,  8, '', _balance   , _R ,  10,   2);
Select(cust);
SayGet( 2,  9, '', _custname  , _S ,  30,   0);
SayGet( 2, 10, '', _orderno   , _LI,   6,   0);
Select(b);
SayGet( 2, 11, '', _orderno   , _LI,   6,   0);
Select(0);
Use('customer', @customer, SizeOf(customer));
SayGet( 2, 12, '', _city      , _S ,  20,   0);
Select(1);
STORE 0 TO mcount, mtotal
mprice = 12.50
mname = SPACE(30)
mdate = CTOD('')
mflag = .T.
mcode = 'AB'
SayGet( 2, 13, '', _mcount    , _LI,  10,   0);
SayGet( 2, 14, '', _mprice    , _R ,  13,   2);
SayGet( 2, 15, '', _mtotal    , _R ,   7,   2);
SayGet( 2, 16, '', _mname     , _S ,  30,   0);
SayGet( 2, 17, '', _mdate     , _D ,   8,   0);
SayGet( 2, 18, '', _mflag     , _L ,   1,   0);
SayGet( 2, 19, 'Code:', _mcode     , _S ,   2,   0);
{* A field of the current table comes before a variable of its name}
custname = SPACE(5)
SayGet( 2, 20, '', _custname  , _S ,  30,   0);
SayGet( 2, 21, '', _custname  , _S ,   5,   0);
ReadGets;
