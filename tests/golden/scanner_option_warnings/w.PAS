program w;
{$Q+,C5,@+} (*$X+,L-*)
var i: integer;
(*$X-,*) begin
  i := 5 {$}
end.
