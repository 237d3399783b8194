STORE SPACE(10) TO mname
CLEAR
@ 05,10 SAY mlabel GET mname
READ
