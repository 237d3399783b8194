* TABLES.PRG - tables and variables only the run could know
USE nosuch
@ 1,1 GET custno
USE oldfmt
USE badtype
USE short
USE &cFile
USE (cName) ALIAS named
@ 2,1 GET named->custno
USE ?
USE folder
USE customer
@ 3,1 GET nosuch
@ 4,1 GET zz->custno
@ 5,1 GET &cVar
@ 6,1 GET M->nothing
mtext = TRIM(custname)
@ 7,1 GET mtext
SELECT 2
@ 8,1 GET custno
SELECT 11
SELECT nosuch
SELECT (nArea)
@ 9,1 GET custno
USE customer
SELECT 1
@ 10,1 GET custno
USE
@ 11,1 GET custno
RETURN
