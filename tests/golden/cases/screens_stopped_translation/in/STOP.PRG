CLEAR
@ 01,01 SAY "Start"
READ
CLEAR
@ 02,02 SAY "Before"
USE NOPE
@ 05,10 GET X
@ 06,10 SAY "After"
READ
CLEAR
@ 03,03 SAY "Later"
READ
