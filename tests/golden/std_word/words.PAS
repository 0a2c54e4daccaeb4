program words;
var i, j: integer; x: real; seed: integer;
begin
  i := mask(i, 255); i := uadd(i, j); i := usub(i, 1);
  i := asl(i, 2); i := asr(i, 1); i := lsl(j, 3); i := lsr(j, 4);
  i := ucompare(i, j); i := umult(i, j); i := udiv(i, 3);
  x := random(seed); i := mergebyt(i, j); x := mergerea(i, j);
  splitbyt(i, i, j); splitrea(x, i, j);
  x := stdreals(x); x := real8080(x);
  x := myrealst(x) + myreal80(x)
end.
