* MENU.PRG - main menu
CLEAR
@ 2,10 SAY "Main menu"
USE &cTable
@ 4,10 SAY "1. Customers" COLOR "W+/B"
@ 5,10 SAY "2. Orders"
mchoice = " "
@ 7,10 SAY "Choice:" GET mchoice
READ
RETURN
