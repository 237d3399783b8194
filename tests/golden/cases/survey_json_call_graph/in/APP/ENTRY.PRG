* entry
RETURN
