* CUSTENT.PRG - enter a new customer
* Generated from the UI screen template CUSTENT.FRM
* Table: CUSTOMER.DBF, indexed on CUSTNO
*
SET TALK OFF
SELECT 1
USE CUSTOMER INDEX CUSTNO
APPEND BLANK
CLEAR
@ 01,05,21,74 BOX "ÉÍ»º¼ÍÈº "
@ 02,29 SAY "Enter a new customer"
@ 04,08,15,71 BOX "ÚÄ¿³ÙÄÀ³ "
@ 06,12 SAY "Customer no.:"
@ 06,30 GET CUSTNO PICTURE "99999"
@ 07,12 SAY "Name:"
@ 07,30 GET CUSTNAME PICTURE "@!"
@ 08,12 SAY "City:"
@ 08,30 GET CITY
@ 10,12 SAY "Credit limit:"
@ 10,30 GET CREDIT PICTURE "9999999"
@ 11,12 SAY "Balance:"
@ 11,30 GET BALANCE PICTURE "9999999.99"
@ 12,12 SAY "Customer since:"
@ 12,30 GET SINCE
@ 13,12 SAY "Active (Y/N):"
@ 13,30 GET ACTIVE PICTURE "Y"
@ 18,08,18,71 BOX "         "
@ 18,12 SAY "PgDn saves the customer, Esc leaves without saving"
READ
CLOSE DATABASES
RETURN
