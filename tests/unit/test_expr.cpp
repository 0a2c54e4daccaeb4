// Diagnostics of operands and expressions: which numbers are listed, at
// which position, for small erroneous programs; and the bounded depth of
// nested expressions.
#include <string>
#include <vector>

#include "tests/unit/compile_util.h"

#define GTEST_DONT_DEFINE_FAIL 1
#include <gtest/gtest.h>

namespace {

// The marker lines of a listing, each as "line:text" with the text after
// the 23-column prefix.
std::vector<std::string> MARKERS(const std::string& listing) {
  std::vector<std::string> out;
  for (const MarkerLine& m : MARKERLINES(listing)) out.push_back(std::to_string(m.line) + ":" + m.text);
  return out;
}

// The marker lines expected for diagnostics "line:pos:number" of one line.
std::vector<std::string> EXPECTED(int line, const std::vector<std::string>& diags) {
  if (diags.empty()) return {};
  return {std::to_string(line) + ":" + MARKER(diags)};
}

const char* HEAD =
    "program t;\n"
    "type r2 = record f, g: integer end;\n"
    "     a2 = array[1..2] of char;\n"
    "var a: array[1..10] of integer; i: integer; r: real; b: boolean; c: char;\n"
    "    rr: r2; p, q: ^r2; s: set of 0..20; st: packed array[1..10] of char;\n"
    "begin\n";

struct Row {
  const char* stmt;  // line 7, after two blanks
  std::vector<std::string> want;  // "pos:number"
};

// Each statement stands alone on line 7; nothing after the first report
// of an operand may raise a further one.
const std::vector<Row> ROWS = {
    {"i := ;", {"8:27"}},                     // no factor
    {"i := 1 i;", {"11:5"}},                  // two operands without operator
    {"i := i j;", {"11:28"}},                 // variable followed by junk
    {"i := (i + 1;", {"14:3"}},               // missing )
    {"c := char(i);", {"13:118", "15:68"}},   // transfer between sizes 2 and 1
    {"i := integer 5);", {"17:118", "17:8"}}, // transfer without (
    {"b := not 3;", {"13:61"}},
    {"i := b + 1;", {"13:60"}},
    {"i := -b;", {"10:60"}},
    {"i := 5 div 2.0;", {"17:60"}},
    {"b := b and 1;", {"15:60"}},
    {"s := [rr];", {"12:62"}},
    {"s := [1, 'a'];", {"16:63"}},
    {"s := [200];", {"13:107"}},
    {"s := [1, 2;", {"13:3"}},                // missing ]
    {"s := [1..i, 'a'];", {"19:63"}},           // a range sets the element type
    {"s := [r];", {"11:62"}},                 // a real has no ordinal
    {"b := r in [2.5, 1];", {"18:62", "21:55"}},
    {"b := 1 in i;", {"14:56"}},
    {"b := 'a' in s;", {"16:55"}},
    {"b := i = 'a';", {"15:55"}},
    {"b := p < q;", {"13:57"}},
    {"b := rr < rr;", {"15:57"}},
    {"b := a <= a;", {"14:57"}},
    {"b := st < st;", {}},                    // strings may be ordered
    {"b := s < s;", {"13:58"}},
    {"b := s >= s;", {}},
    {"b := input = input;", {"21:59"}},
    {"i := zz + 1;", {"10:33"}},              // undeclared: nothing further
    {"i := zz[1].f^;", {"10:33"}},
    {"i := -zz;", {"11:33"}},
    {"i := zz(i, 2) + 1;", {"10:33"}},      // nor after an argument list
    {"a[1] x := 2;", {"9:5"}},
    {"i x := 1;", {"6:28"}},
    {"i[1] := 2;", {"5:64"}},
    {"a[r] := 1;", {"7:65"}},
    {"a[s] := 1;", {"7:41", "7:65"}},
    {"a['x'] := 1;", {"9:65"}},
    {"a[1) := 2;", {"7:11"}},
    {"a[1 := 2;", {"9:11"}},
    {"i.f := 1;", {"5:66"}},
    {"rr. := 1;", {"9:2"}},
    {"rr.h := 1;", {"7:78"}},
    {"i^ := 1;", {"5:67"}},
    {"sqr := 1;", {"9:76"}},
    {"st[1 for 0] := 'a';", {"11:118", "14:106"}},
    {"st[1 for 'a'] := 'a';", {"11:118", "16:110"}},
    {"st[1 for 2.5] := 'a';", {"11:118", "16:110"}},  // a real length
    {"b := a2(i) = 'ab';", {"11:118", "15:109"}},
};

TEST(ExprDiagnostics, Table) {
  for (const Row& row : ROWS) {
    std::string src = std::string(HEAD) + "  " + row.stmt + "\nend.\n";
    TestCompiler T(src, true);
    EXPECT_EQ(COMPILE(T), -1) << row.stmt;
    EXPECT_EQ(MARKERS(T.listing()), EXPECTED(7, row.want)) << row.stmt << "\n" << T.listing();
  }
}

TEST(ExprDiagnostics, FunctionResultOutsideItsBody) {
  TestCompiler T(
      "program t;\n"
      "function f: integer;\n"
      "  procedure inner;\n"
      "  begin\n"
      "    f := 1\n"
      "  end;\n"
      "begin\n"
      "  f := 2\n"
      "end;\n"
      "begin\n"
      "  f := 3\n"
      "end.\n",
      true);
  EXPECT_EQ(COMPILE(T), -1);
  std::vector<std::string> want = EXPECTED(5, {"9:94"});
  want.push_back(EXPECTED(11, {"7:94"})[0]);
  EXPECT_EQ(MARKERS(T.listing()), want);
}

TEST(ExprDiagnostics, FormalFunctionResult) {
  TestCompiler T(
      "program t;\n"
      "(*$z+*)\n"
      "procedure p(function g: integer);\n"
      "begin\n"
      "  g := 1\n"
      "end;\n"
      "begin\n"
      "end.\n",
      true);
  EXPECT_EQ(COMPILE(T), -1);
  EXPECT_EQ(MARKERS(T.listing()), EXPECTED(5, {"7:77"}));
}

// An expression nested deeper than the parser's recursion bound ends the
// run with failure 202 instead of exhausting the native stack.
std::string NESTED(const std::string& open, const std::string& inner, const std::string& close, int n) {
  std::string s = "program t;\nvar i: integer; b: boolean; a: array[1..2] of integer;\nbegin\n  i := ";
  for (int k = 0; k < n; k++) {
    s += open;
    if (k % 20 == 19) s += "\n";
  }
  s += inner;
  for (int k = 0; k < n; k++) {
    s += close;
    if (k % 20 == 19) s += "\n";
  }
  return s + "\nend.\n";
}

TEST(ExprDepth, DeepNestingFails202) {
  struct Case { const char *open, *inner, *close; };
  for (Case c : {Case{"(", "1", ")"}, Case{"not ", "b", ""}, Case{"a[", "1", "]"}, Case{"-(", "1", ")"},
                 Case{"[", "1", "]"}}) {
    TestCompiler T(NESTED(c.open, c.inner, c.close, 5000), true);
    EXPECT_EQ(COMPILE(T), 202) << c.open;
  }
}

TEST(ExprDepth, ModerateNestingCompiles) {
  TestCompiler T(NESTED("(", "1", ")", 150), true);
  EXPECT_EQ(COMPILE(T), -1);
  EXPECT_EQ(MARKERS(T.listing()), std::vector<std::string>{});
}

}  // namespace
