? "@ 5,5 SAY"
* @ 1,1 SAY "x"
x = 1 && @ 2,2 SAY "y"
NOTE @ 3,3 SAY "z"
TEXT
@ 4,4 SAY "q"
  USE customer
  CLEAR
  READ
ENDTEXT
   && @ 6,6 SAY "w"
WAIT "@ 7,7 GET x"
mvar = "CLEAR"
ACCEPT "READ" TO mreply
notes = 1
CLEAR = 1
USERNAME = "x"
READY = .T.
DO menu WITH "@ 8,8 SAY"
* After them, a statement is one again
@ 9,9 SAY "drawn"
