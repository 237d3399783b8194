* HANDWORK.PRG - what is left to finish by hand
USE NOTHERE
CLEAR
@ 00,00,04,79 BOX "ÚÄ¿³ÙÄÀ³ "
@ 02,02 SAY "Order:"
@ 02,10 GET ORDERNO
   @ 03,02 SAY "indented"
@ 3,30 SAY "free-form"
@ 06,00 TO 10,40 DOUBLE
@ 06,02 SAY total PICTURE "999.99"
@ 24,70 SAY "runs past the edge"
READ
CLEAR
@ 10,10 SAY "Done."
READ
