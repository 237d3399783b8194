program Orders;
procedure Help;
begin
  ClrScr; AT(1, 1, 'Help screen added by hand'); ReadGets
end;

begin
  ClrScr;
  if Ready then AT(2, 2, 'Orders') else WriteLn;
  for I := 1 to 1 do
    AT(2,
       4, { split over two lines }
       'Total:');
  ReadGets;
  begin clrscr; at(6, 6, 'Done'); readgets end;
  AT(1, 1);
end.
