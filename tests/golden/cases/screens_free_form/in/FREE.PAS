{
 ***
 *** FREE.PAS
 *** "Stripped" by KESTREL V01.00
 ***

 Modifications:

 1.  Modify or remove excess UI template code.
 2.  Use the necessary units (SAYGET4, DBF4, Crt ...)
 3.  Include proper Topaz data structure code.
 4.  Place With ... Do around SayGet section.

 No further modification clues.
}

{* free-form lines as old programs write them}
ClrScr;
AT( 1,  3, 'Local de Pagamento');
AT( 5,  3, 'Vencimento');
   @ 04,10 SAY 'indented'
@ 06,10 say 'lower case'
@ 8,10 SAY 'x' + ;
   'continued'
@ 10,2+3 SAY 'arithmetic'
@ ROW()+1,10 SAY 'not placed'
AT(11, 13, total PICTURE '999.99');
AT(11, 14, 'a comment'});
ReadGets;
