* MENU.PRG - main menu of the customer file
* Generated from the UI screen template MENU.FRM
*
SET TALK OFF
SELECT 1
CLEAR
@ 01,10,20,69 BOX "ÉÍ»º¼ÍÈº "
@ 03,20,05,59 BOX "ÚÄ¿³ÙÄÀ³ "
@ 04,28 SAY "Customer file - main menu"
@ 07,25 SAY "1. Enter new customers"
@ 08,25 SAY "2. Change a customer"
@ 09,25 SAY "3. Print the customer list"
@ 10,25 SAY "0. Quit"
STORE " " TO choice
@ 13,25 SAY "Your choice:" GET choice PICTURE "9"
READ
DO CASE
   CASE choice = "1"
      DO CUSTENT
   CASE choice = "0"
      QUIT
ENDCASE
RETURN
