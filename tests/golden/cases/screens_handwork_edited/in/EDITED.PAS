program Handwork;
{ finished by hand: the order screen
  AT(1, 1, 'commented out') }
begin
  ClrScr;
  Box(1, 1, 80, 5, DoubleLine, '');
  AT(3, 3, 'Order:'); SayGet(11, 3, '', _ORDERNO, _LI, 6, 0);
  AT(3, 4, 'Indented');
  ReadGets;
  ClrScr;
  AT(11, 11, 'Done.');
  ReadGets;
end.
