program deepnest(output);
{ Routines nested nine deep, each reaching the variables of every
  enclosing level and calling back out to the outermost one. }
var
  trail: integer;

procedure p1(k: integer);
var v1: integer;
  procedure note(x: integer);
  begin
    trail := trail + x
  end;
  procedure p2;
  var v2: integer;
    procedure p3;
    var v3: integer;
      procedure p4;
      var v4: integer;
        procedure p5;
        var v5: integer;
          procedure p6;
          var v6: integer;
            procedure p7;
            var v7: integer;
              procedure p8;
              var v8: integer;
                procedure p9;
                var v9: integer;
                begin
                  v9 := v8 + 9;
                  note(v1 + v9);
                  note(v9)
                end;
              begin
                v8 := v7 + 8;
                p9;
                note(v8)
              end;
            begin
              v7 := v6 + 7;
              p8;
              note(v7)
            end;
          begin
            v6 := v5 + 6;
            p7;
            note(v6)
          end;
        begin
          v5 := v4 + 5;
          p6;
          note(v5)
        end;
      begin
        v4 := v3 + 4;
        p5;
        note(v4)
      end;
    begin
      v3 := v2 + 3;
      p4;
      note(v3)
    end;
  begin
    v2 := v1 + 2;
    p3;
    note(v2)
  end;
begin
  v1 := k;
  p2;
  note(v1)
end;

begin
  trail := 0;
  p1(100);
  writeln(trail: 1)
end.
