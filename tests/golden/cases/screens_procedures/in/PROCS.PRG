CLEAR
@ 01,01 SAY "Main"
READ
CLEAR GETS
clear all
PROCEDURE Calc
@ 03,03 SAY "Calculator"
  CLS
@ 04,04 SAY "after CLS"
RETURN
FUNCTION Pwd
clear screen
@ 05,05 SAY "Password:"
RETURN
