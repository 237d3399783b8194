* MENU.PRG - "main" menu
SELECT 1
CLEAR
@ 05,10 SAY "Name:"

x = "It's"
READ
IGNORED
