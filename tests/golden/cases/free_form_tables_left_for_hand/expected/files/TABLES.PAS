{
 ***
 *** TABLES.PAS
 *** "Stripped" by KESTREL V01.00
 ***

 Modifications:

 1.  Modify or remove excess UI template code.
 2.  Use the necessary units (SAYGET4, DBF4, Crt ...)
 3.  Include proper Topaz data structure code.
 4.  Place With ... Do around SayGet section.

 No further modification clues.
}

{* TABLES.PRG - tables and variables only the run could know}
{ by hand: USE nosuch }
{ by hand: @ 1,1 GET custno }
{ by hand: USE oldfmt }
{ by hand: USE badtype }
{ by hand: USE short }
{ by hand: USE &cFile }
{ by hand: USE (cName) ALIAS named }
{ by hand: @ 2,1 GET named->custno }
{ by hand: USE ? }
{ by hand: USE folder }
Use('customer', @customer, SizeOf(customer));
{ by hand: @ 3,1 GET nosuch }
{ by hand: @ 4,1 GET zz->custno }
{ by hand: @ 5,1 GET &cVar }
{ by hand: @ 6,1 GET M->nothing }
mtext = TRIM(custname)
{ by hand: @ 7,1 GET mtext }
Select(2);
{ by hand: @ 8,1 GET custno }
{ by hand: SELECT 11 }
{ by hand: SELECT nosuch }
{ by hand: SELECT (nArea) }
{ by hand: @ 9,1 GET custno }
{ by hand: USE customer }
Select(1);
SayGet( 2, 11, '', _custno    , _LI,   5,   0);
{ by hand: USE }
{ by hand: @ 11,1 GET custno }
RETURN
