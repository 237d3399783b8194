CLEAR
@ 01,01 SAY "Main"
READ
PROC Calc
@ 03,03 SAY "Calculator"
RETURN
func Pwd
@ 05,05 SAY "Password:"
RETURN
Procedu Third
@ 07,07 SAY "Third"
RETURN
