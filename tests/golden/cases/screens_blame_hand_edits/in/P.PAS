program P;
begin
  ClrScr;
  AT(2,2,'Hellx');
  AT(8,2,'Wxrld');
  AT(6,3,'Local de Pagamentx');
  ReadGets;
  ClrScr;
  AT(6,6,'Two');
  AT(6,8,'Cuatro');
  ReadGets;
end.
