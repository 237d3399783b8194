CLEAR
@ 01,01 SAY "Start"
USE NOPE
@ 02,01 SAY "After"
@ X,05 SAY "where"
  CLEAR
@ 03,03 say "hand"
@ 04,75 SAY "clipped text"
READ
