@ 05,10 SAY "Name:"
@  5,10 SAY "Name:"
@ 00,00 SAY "x"
@ 24,79 SAY "x"
@ 99,99 SAY x
@ 05,10 SAY
@ 05,10 SAY x PICTURE "@!"
@ 05,10 SAY "Name" GET name
@ -1,+5 SAY x
@ AB,1A SAY x
@ 5,10 SAY "x"
@ 05,10 say "x"
@ 02,05,10,60 BOX "ÚÄ¿³ÙÄÀ³ "
@ 02,05,10,60 BOX "ÉÍ»º¼ÍÈº "
@ 02,05,10,60 BOX "         "
@ 02,05,10,60 BOX "xyz"
@ 02,05,10,60 BOX
*05,10 SAY "x"
@ AB,05,10,60 BOX "Ú
