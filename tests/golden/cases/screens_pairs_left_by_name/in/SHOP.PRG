CLEAR
@ 1,1 SAY "Hello"
READ
DO Entry
PROCEDURE Entry
CLEAR
@ 2,2 SAY "Customers"
READ
RETURN
PROCEDURE Slip
CLEAR
@ 1,1 SAY "first slip"
READ
RETURN
PROCEDURE Slip
CLEAR
@ 1,1 SAY "second slip"
READ
RETURN
