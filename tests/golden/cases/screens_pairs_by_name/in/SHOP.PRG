CLEAR
@ 01,01 SAY "Main menu"
@ 03,01 SAY "1. Customers"
READ
PROCEDURE Cust
CLEAR
@ 01,01 SAY "Customers"
@ 05,01 SAY "Name:"
READ
RETURN
proc Orders
CLEAR
@ 01,01 SAY "Orders"
@ 05,01 SAY "Number:"
READ
RETURN
