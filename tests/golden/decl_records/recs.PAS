program recs;
type pnode = ^node;
  node = record
    key: integer;
    next: pnode;
    case tag: boolean of
      true: (r: real; c: char);
      false: (i, j: integer)
  end;
  kind = (one, two, three);
  v = record case kind of
      one, two: (b: boolean);
      three: ()
  end;
  lost = ^missing;
  lost2 = ^nowhere;
var n: node; w: v;
begin end.
