{
 ***
 *** MENU.PAS
 *** "Stripped" by KESTREL V01.00
 ***

 Modifications:

 1.  Modify or remove excess UI template code.
 2.  Use the necessary units (SAYGET4, DBF4, Crt ...)
 3.  Include proper Topaz data structure code.
 4.  Place With ... Do around SayGet section.

 No further modification clues.
}

{* MENU.PRG - main menu of the customer file}
{* Generated from the UI screen template MENU.FRM}
{*}
SET TALK OFF
Select(1);
ClrScr;
Box(11,  2, 70, 21, DoubleLine, '');
Box(21,  4, 60,  6, SingleLine, '');
AT(29,  5, 'Customer file - main menu');
AT(26,  8, '1. Enter new customers');
AT(26,  9, '2. Change a customer');
AT(26, 10, '3. Print the customer list');
AT(26, 11, '0. Quit');
STORE ' ' TO choice
SayGet(26, 14, 'Your choice:', _choice    , _S ,   1,   0); { PICTURE '9' }
ReadGets;
DO CASE
   CASE choice = '1'
      DO CUSTENT
   CASE choice = '0'
      QUIT
ENDCASE
RETURN
