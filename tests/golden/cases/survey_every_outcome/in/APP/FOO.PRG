* prg
