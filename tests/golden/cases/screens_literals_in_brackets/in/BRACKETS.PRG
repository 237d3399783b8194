* literals in brackets are literals
CLEAR
@ 1,1,5,10 BOX ("ÚÄ¿³ÙÄÀ³")
@ 2,2 SAY ("abc")
@ 3,2 SAY total PICT ("999")
@ 4,2 SAY ("a" + ["b"]) + (('c'))
READ
