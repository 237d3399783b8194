* expressions as they are written again by hand
CLEAR
@ 02,10 SAY PADC(TAMBO,12)
@ 03,10 SAY "Total:"
@ 03,17 SAY STR(total,7,2)
@ 04,70 SAY TRIM(customer->city) + ", " + customer->state
@ 05,10 SAY CHR(196)+CHR(196)+" x"
@ 06,10 SAY SPACE(3)+"y"
@ 08,10 SAY total PICTURE "9999.99"
AT = 5
READ
