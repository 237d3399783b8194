CLEAR
@ 05,10 SAY "Customer's name"
READ
