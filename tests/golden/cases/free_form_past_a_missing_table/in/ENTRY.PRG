* ENTRY.PRG - enter a new order
SET TALK OFF
SELECT 1
USE orders INDEX orderno
APPEND BLANK
CLEAR
@ 1,5,20,74 BOX "…Õª∫ºÕ»∫ "
@ 3,10 SAY "Order no.:" GET orderno
@ 4,10 SAY "Total:"
@ 4,30 GET total PICTURE "999999.99"
USE customer
@ 6,10 SAY "Customer:"
@ 6,30 GET custname
READ
CLOSE DATABASES
RETURN
