program Hand;
var AT: Integer;
begin
  ClrScr;
  AT(11, 3, PadC(Tambo, 12));
  AT(11, 4, 'Total:');
  AT(18, 4, FormatFloat('0.00', Total));
  AT(71, 5, Trim(CustCity) + ', ' + CustState);
  AT(11, 6, #196#196' x');
  AT(11, 7, '   y');
  AT(11, 9, FormatFloat('0.00', Total));
  AT := 5;
  ReadGets;
end.
