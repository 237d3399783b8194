CLEAR
@ 01,01 SAY "Orders"
@ 03,01 SAY "Total:"
READ
CLEAR
@ 05,05 SAY "Done"
READ
