program indexextreme(output);
{ The one integer below an array's lowest index, itself the lowest integer. }
var
  bottom: array[-32767..-32760] of integer;
  i: integer;
begin
  i := -32767;
  bottom[i] := 1;
  writeln(bottom[i]: 1);
  i := i - 1;
  bottom[i] := 2;
  writeln('not reached')
end.
