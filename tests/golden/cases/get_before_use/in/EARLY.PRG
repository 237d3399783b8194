* no table yet
@ 05,10 GET CUSTNAME
