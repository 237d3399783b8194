* EDGES.PRG - statements read as dBASE reads them
SELECT 2
USE orders
SELECT 1
USE customer ALIAS cust
CLEAR
@ 1,1 SAY custname PICTURE "@S10 XXXXXXXXXXXXXXXXXXXX"
@ 2,1 SAY "upper" PICTURE "@!"
@ 2,10 SAY "cut here" PICTURE "XXX"
@ 2,20 SAY "soft"
    PICTURE "@!"
@ 2,30 SAY "lf"
 PICTURE "!X"
NOTE a note ;
@ 3,1 SAY "after a note"
* a comment ;
@ 3,20 SAY "after a comment"
@ 2**2,1 SAY "power"
@ 2^2,10 SAY "caret"
@ 25,0 SAY "off the screen"
@ 5,1 SAY "open
@ 20,70 TO 17,50
@ 6,1 GET orders->orderno
SELECT 2
@ 7,1 GET orderno
@ 7,20 GET cust->custno
@ 8,1 SAY "font" FONT "Arial",10 STYLE "B"
@ 9,1 PROMPT "Add"
@ 9,10 PROMPT "Quit"
@ 10,1 SAY VAL("12")
SET DEVICE TO PRINT
@ 11,1 SAY "printed"
SET DEVI TO SCREEN
@ 12,1 SAY "shown"
@ 13,1 "no SAY"
@ 14,1 GET cust->custname PICTURE "@S8"
READ
