* x
@ 01,01 GET NAME
