CLEAR
@ 1,1 SAY "Hello World"
@ 2,5   SAY "Local de Pagamento"
READ
  CLEAR
@ 05,05 SAY "Two"
@ 07,05 SAY "Four"
READ
