* BAD.PRG - statements dBASE would refuse
@ 1,1 SAY "a string left open
? 'another
@ 25,0 SAY "below the screen"
@ 0,80 SAY "right of it"
@ -1,0 SAY "above it"
@ 0,0,25,79 BOX "赏缓纪群"
@ 0,0 TO 24,80
@ 1 SAY "one coordinate"
@ 1,2,3 SAY "three"
@ ,5 SAY "one missing"
@ 1,1,5,5 SAY "four are for BOX"
@ 1,1 BOX "赏缓纪群"
@ 1,2 PICTURE "@!"
@ 1,1 SAY
@ 1,1 GET
@ 1,1 TO 5
STORE 1
SELECT
* Forms of @ that no call draws
@ 1,1 PROMPT "Quit"
@ 1,1 FILL TO 5,5 COLOR "R"
* Still translated after them
@ 12,10 SAY "the last line"
