USE customer
@ 02,03 GET NOFIELD
