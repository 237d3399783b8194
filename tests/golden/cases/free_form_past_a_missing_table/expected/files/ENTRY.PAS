{
 ***
 *** ENTRY.PAS
 *** "Stripped" by KESTREL V01.00
 ***

 Modifications:

 1.  Modify or remove excess UI template code.
 2.  Use the necessary units (SAYGET4, DBF4, Crt ...)
 3.  Include proper Topaz data structure code.
 4.  Place With ... Do around SayGet section.

 No further modification clues.
}

{* ENTRY.PRG - enter a new order}
SET TALK OFF
Select(1);
{ by hand: USE orders INDEX orderno }
APPEND BLANK
ClrScr;
Box( 6,  2, 75, 21, DoubleLine, '');
{ by hand: @ 3,10 SAY 'Order no.:' GET orderno }
AT(11,  5, 'Total:');
{ by hand: @ 4,30 GET total PICTURE '999999.99' }
Use('customer', @customer, SizeOf(customer));
AT(11,  7, 'Customer:');
SayGet(31,  7, '', _custname  , _S ,  30,   0);
ReadGets;
CLOSE DATABASES
RETURN
