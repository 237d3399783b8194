CLEAR
@ 02,02,08,30 BOX "ÚÄ¿³ÙÄÀ³°"
@ 10,02 TO 14,30 DOUBLE
@ 16,02 TO 16,30
@ 03,03 CLEAR TO 04,10
@ 20,00 SAY "row cleared from column 5"
@ 20,05
READ
