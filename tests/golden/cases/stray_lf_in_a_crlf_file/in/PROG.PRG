* A
B
@ 05,10 SAY "x
y"
READ
