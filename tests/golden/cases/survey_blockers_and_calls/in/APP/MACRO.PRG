USE &DBF1
@ 1,1 SAY "x"
