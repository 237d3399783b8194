* CARRY.PRG - what the calls cannot carry
USE customer EXCLUSIVE
@ 1,1 SAY total PICTURE "999.99"
@ 2,1 SAY "x" COLOR "W+/B"
@ 3,1 SAY "(555)" PICTURE "(999)"
@ 4,1 GET custno RANGE 1,99999 VALID custno > 0
@ 5,1 GET custname WHEN .T. MESSAGE "the name"
@ 6,1 SAY "Name:" PICTURE "@R" GET custname
@ 7,1 TO 9,9 DOUBLE COLOR "R/W"
@ 10,1,12,9 BOX "…Õª∫ºÕ»∫∞"
@ 13,1 CLEAR TO 14,9 COLOR "N"
READ SAVE
* Places only the run knows
@ ROW()+1, 5 SAY "next row"
@ nTop,nLeft TO nTop+2,79
@ ROW(),0
* Frames no Box style draws
@ 1,1,5,5 BOX cFrame
@ 1,1,5,5 BOX "’Õ∏≥æÕ‘≥"
@ 1,1,5,5 BOX ""
* Longer than a line
@ 5,10 SAY "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
@ 5,10 SAY "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
* cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
? "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy" && zzzzzzz
