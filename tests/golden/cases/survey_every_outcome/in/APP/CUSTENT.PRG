* customer entry
SELECT 1
USE CUSTOMER
CLEAR
@ 02,10 SAY "Customer"
@ 04,10 GET CUSTNAME
@ 01,00,10,79 BOX "…Õª∫ºÕ»∫"
READ
RETURN
