* a
