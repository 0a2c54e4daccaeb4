00010000 program p;
00020000 { comment
40000000 still comment
00030000 }
begin
end.
