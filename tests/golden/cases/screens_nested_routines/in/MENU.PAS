program Menu;

procedure Cust;
var i: Integer;

  function Twice(x: Integer): Integer;
  begin
    Twice := 2 * x;
  end;

begin
  ClrScr;
  AT(3, 3, 'Customers');
  AT(3, 4, 'Name:');
  ReadGets;
end;

begin
  AT(2, 2, 'Main menu');
  AT(2, 4, '1. Customers');
  ReadGets;
  Cust;
end.
