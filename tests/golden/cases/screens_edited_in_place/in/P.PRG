CLEAR
@ 01,01 SAY "Title"
@ 02,01 SAY "Line two"
@ 03,01 SAY "Line three"
READ
  CLEAR
@ 05,05 SAY "Second"
READ
