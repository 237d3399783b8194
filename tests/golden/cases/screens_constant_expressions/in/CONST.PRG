* constant expressions, worked out on both sides
CLEAR
@ 03,55 SAY CHR(219)+SPACE(21)+CHR(219)
@ 04,55 SAY CHR(219)+REPLICATE("-",21)+CHR(219)
@ 05,10 SAY ("in brackets")
@ 06,10 SAY "joined" + ' and ' + ("joined")
@ 07,10 SAY REPL("=",3)+SPAC(2)+CHR(65)
READ
