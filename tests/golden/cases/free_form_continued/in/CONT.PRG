* CONT.PRG - statements continued with ";"
USE customer
@ 5, ;
   10 SAY "Name:" ;   && the prompt
   GET custname ;
   PICTURE "@!"
@ 1,1 TO ;
  10,40 ;
  DOUBLE
@ 2,2 SAY "a;b" && a ";" in a string ends nothing
SET TALK ;
  OFF
@ 12,1 GET nosuch ;
  PICTURE "@!"
CLEAR ;

@ 3,3 SAY "the last line is continued" ;
