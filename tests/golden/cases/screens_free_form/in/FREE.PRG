* free-form lines as old programs write them
CLEAR
@ 2,5   SAY "Local de Pagamento"
@ 2,54  SAY "Vencimento"
   @ 04,10 SAY "indented"
@ 06,10 say "lower case"
@ 8,10 SAY "x" + ;
   "continued"
@ 10,2+3 SAY "arithmetic"
@ ROW()+1,10 SAY "not placed"
@ 12,10 SAY total PICTURE "999.99"
*13,10 SAY "a comment"
READ
