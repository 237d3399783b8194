* AREAS.PRG - work areas, aliases and memory variables
SELECT 1
USE customer INDEX custno ALIAS cust
SELECT 2
USE orders
@ 1,1 GET orderno
@ 2,1 GET total PICTURE "999999.99"
@ 3,1 GET notes
@ 4,1 GET rate
@ 5,1 GET shipped
@ 6,1 GET cust->custname
@ 7,1 GET A->balance
sele cust
@ 8,1 GET custname
@ 9,1 GET orders -> orderno
SELECT b
@ 10,1 GET orderno
SELECT 0
USE customer ALIAS again
@ 11,1 GET again->city
select 1
STORE 0 TO mcount, mtotal
mprice = 12.50
mname = SPACE(30)
mdate = CTOD("")
mflag = .T.
mcode = "AB"
@ 12,1 GET mcount
@ 13,1 GET mprice
@ 14,1 GET m->mtotal PICTURE "9999.99"
@ 15,1 GET mname
@ 16,1 GET mdate
@ 17,1 GET mflag
@ 18,1 SAY "Code:" GET mcode
* A field of the current table comes before a variable of its name
custname = SPACE(5)
@ 19,1 GET custname
@ 20,1 GET M->custname
READ
