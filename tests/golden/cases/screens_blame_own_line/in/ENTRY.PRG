CLEAR
@ 01,01 SAY "Order entry"
   CLEAR
@ 03,01 SAY "Customer:"
@ 04,01 SAY "Item:"
* a note
READ
