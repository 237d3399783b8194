* header
   @ 01,01 SAY "indented"
CLEAR
@ 05,10 SAY "Hello"
READ
