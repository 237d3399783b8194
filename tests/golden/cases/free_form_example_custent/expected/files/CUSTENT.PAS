{
 ***
 *** CUSTENT.PAS
 *** "Stripped" by KESTREL V01.00
 ***

 Modifications:

 1.  Modify or remove excess UI template code.
 2.  Use the necessary units (SAYGET4, DBF4, Crt ...)
 3.  Include proper Topaz data structure code.
 4.  Place With ... Do around SayGet section.

 No further modification clues.
}

{* CUSTENT.PRG - enter a new customer}
{* Generated from the UI screen template CUSTENT.FRM}
{* Table: CUSTOMER.DBF, indexed on CUSTNO}
{*}
SET TALK OFF
Select(1);
Use('CUSTOMER', @CUSTOMER, SizeOf(CUSTOMER));
APPEND BLANK
ClrScr;
Box( 6,  2, 75, 22, DoubleLine, '');
AT(30,  3, 'Enter a new customer');
Box( 9,  5, 72, 16, SingleLine, '');
AT(13,  7, 'Customer no.:');
SayGet(31,  7, '', _CUSTNO    , _LI,   5,   0);
AT(13,  8, 'Name:');
SayGet(31,  8, '', _CUSTNAME  , _S ,  30,   0); { PICTURE '@!' }
AT(13,  9, 'City:');
SayGet(31,  9, '', _CITY      , _S ,  20,   0);
AT(13, 11, 'Credit limit:');
SayGet(31, 11, '', _CREDIT    , _LI,   7,   0);
AT(13, 12, 'Balance:');
SayGet(31, 12, '', _BALANCE   , _R ,  10,   2);
AT(13, 13, 'Customer since:');
SayGet(31, 13, '', _SINCE     , _D ,   8,   0);
AT(13, 14, 'Active (Y/N):');
SayGet(31, 14, '', _ACTIVE    , _L ,   1,   0); { PICTURE 'Y' }
Box( 9, 19, 72, 19, NoLine, '');
AT(13, 19, 'PgDn saves the customer, Esc leaves without saving');
ReadGets;
CLOSE DATABASES
RETURN
