program trec;
(*$T+*)
procedure p;
type r = record
       a: integer;
       case tag: boolean of
         true: (b: char);
         false: (c, d: integer)
     end;
var v: r;
begin
end;
(*$T-*)
begin
end.
