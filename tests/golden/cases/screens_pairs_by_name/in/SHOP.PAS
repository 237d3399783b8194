program Shop;

procedure Orders;
begin
  ClrScr;
  AT(Col, 2, 'Wait');
  ReadGets;
  ClrScr;
  AT(2, 2, 'Pedidos');
  AT(2, 6, 'Numero:');
  ReadGets;
end;

procedure Cust;
begin
  ClrScr;
  AT(2, 2, 'Customers');
  AT(2, 6, 'Name:');
  ReadGets;
end;

begin
  ClrScr;
  AT(2, 2, 'Main menu');
  AT(2, 4, '1. Customers');
  ReadGets;
end.
