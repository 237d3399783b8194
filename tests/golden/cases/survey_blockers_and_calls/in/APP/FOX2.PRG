* also
USE FOXT
RETURN
