{
 ***
 *** CONST.PAS
 *** "Stripped" by KESTREL V01.00
 ***

 Modifications:

 1.  Modify or remove excess UI template code.
 2.  Use the necessary units (SAYGET4, DBF4, Crt ...)
 3.  Include proper Topaz data structure code.
 4.  Place With ... Do around SayGet section.

 No further modification clues.
}

{* constant expressions, worked out on both sides}
ClrScr;
AT(56,  4, CHR(219)+SPACE(21)+CHR(219));
AT(56,  5, CHR(219)+REPLICATE('-',21)+CHR(219));
AT(11,  6, ('in brackets'));
AT(11,  7, 'joined' + ' and ' + ('joined'));
AT(11,  8, REPL('=',3)+SPAC(2)+CHR(65));
ReadGets;
