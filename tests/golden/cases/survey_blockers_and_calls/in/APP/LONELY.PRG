* alone
SET TALK OFF
  @ 5,10 say "hi"
RETURN
