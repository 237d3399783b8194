* SCREEN.PRG - each screen statement free form translates
NOTE  any indentation and case, keywords cut to four letters
SET TALK OFF
CLEAR
   cls
	Clear Screen
CLEA
* Clears that leave the screen as it is
CLEAR GETS
clear all
CLEAR MEMORY
CLEAR TYPEAHEAD
CLEAR FIELDS
USE customer
@ 1,5 SAY "Double quotes"
   @ 2,5 say 'Single quotes'
	@ 3,5 SAY [Brackets, "and" quotes]
@ 4,5 SAY "It's doubled"
@ 2+3, 10*2 SAY "Arithmetic"
@ 2**2+2,3^2 SAY "Powers"
@ 7,5 SAY "upper case" PICTURE "@!"
@ 8,5 SAY "abcdef" PICT "XXX"
@ 9,5 SAY "Total: " + STR(12)
@ 10,5 GET custno
@ 11,5 GET CUSTNAME PICTURE "@!"
@ 12,5 GET balance PICTURE "9999999.99"
@ 13,5 GET since
@ 14,5 GET ACTIVE
@ 15,5 SAY "City:" GET city
@ 0,0,24,79 BOX "ÉÍ»º¼ÍÈº "
@ 16,2,20,40 BOX 'ÚÄ¿³ÙÄÀ³'
@ 21,2,21,78 BOX "         "
@ 16,42 TO 20,77
@ 16,42 to 20,77 DOUBLE
@ 17,43 CLEAR TO 19,76
@ 22,0 CLEAR
@ 23,0
READ
RETURN
