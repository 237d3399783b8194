program Shop;

procedure slip;
begin
  ClrScr;
  AT(2, 2, 'second slip');
  ReadGets;
end;

procedure Slip;
begin
  ClrScr;
  AT(2, 2, 'first slip');
  ReadGets;
end;

begin
  ClrScr;
  AT(3, 3, 'Customers');
  ReadGets;
  ClrScr;
  AT(2, 2, 'Hello');
  ReadGets;
end.
