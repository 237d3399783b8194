* unused
RETURN
