program	p;
(* this comment runs on past the right margin *)                                #### ignored
00120450 begin

$end.
