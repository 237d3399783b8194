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

{* MENU.PRG - main menu}
ClrScr;
AT(11,  3, 'Main menu');
{ by hand: USE &cTable }
AT(11,  5, '1. Customers'); { COLOR 'W+/B' }
AT(11,  6, '2. Orders');
mchoice = ' '
SayGet(11,  8, 'Choice:', _mchoice   , _S ,   1,   0);
ReadGets;
RETURN
