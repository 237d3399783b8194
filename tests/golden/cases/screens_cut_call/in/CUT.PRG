CLEAR
@ 05,10 SAY "Long text Long text"
@ 06,10 SAY "Correct"
READ
