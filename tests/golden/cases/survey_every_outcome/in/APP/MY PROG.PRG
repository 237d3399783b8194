* a blank in its name
