@ 1,1 SAY "Main menu"
@ 3,1 SAY "1. Customers"
READ
DO Cust
PROCEDURE Cust
CLEAR
@ 2,2 SAY "Customers"
@ 3,2 SAY "Name:"
READ
RETURN
