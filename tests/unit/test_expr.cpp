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
std::vector<std::string> markersOf(const std::string& listing) {
  std::vector<std::string> out;
  for (const MarkerLine& m : markerLines(listing)) out.push_back(std::to_string(m.line) + ":" + m.text);
  return out;
}

// The marker line expected under source line LINE ("": none).
std::vector<std::string> expectedLines(int line, const std::string& marker) {
  if (marker.empty()) return {};
  return {std::to_string(line) + ":" + marker};
}

const char* HEAD =
    "program t;\n"
    "type r2 = record f, g: integer end;\n"
    "     a2 = array[1..2] of char;\n"
    "var a: array[1..10] of integer; i: integer; r: real; b: boolean; c: char;\n"
    "    rr: r2; p, q: ^r2; s: set of 0..20; st: packed array[1..10] of char;\n"
    "begin\n";

// The marker line is written under the statement as the listing shows it:
// the statement stands after two blanks, so its text starts in column 3.
struct Row {
  const char* stmt;    // line 7, after two blanks
  const char* marker;  // the marker line after its prefix
};

// Each statement stands alone on line 7; nothing after the first report
// of an operand may raise a further one.
// clang-format off
const std::vector<Row> ROWS = {
    {  "i := ;",  // no factor
     "       ^27"},
    {  "i := 1 i;",  // two operands without operator
     "          ^5"},
    {  "i := i j;",  // variable followed by junk
     "          ^28"},
    {  "i := (i + 1;",  // missing )
     "             ^3"},
    {  "c := char(i);",  // transfer between sizes 2 and 1
     "            ^118^68"},
    {  "i := integer 5);",  // transfer without (
     "                ^118,8"},
    {  "b := not 3;",
     "            ^61"},
    {  "i := b + 1;",
     "            ^60"},
    {  "i := -b;",
     "         ^60"},
    {  "i := 5 div 2.0;",
     "                ^60"},
    {  "b := b and 1;",
     "              ^60"},
    {  "s := [rr];",
     "           ^62"},
    {  "s := [1, 'a'];",
     "               ^63"},
    {  "s := [200];",
     "            ^107"},
    {  "s := [1, 2;",  // missing ]
     "            ^3"},
    {  "s := [1..i, 'a'];",  // a range sets the element type
     "                  ^63"},
    {  "s := [r];",  // a real has no ordinal
     "          ^62"},
    {  "b := r in [2.5, 1];",
     "                 ^62^55"},
    {  "b := 1 in i;",
     "             ^56"},
    {  "b := 'a' in s;",
     "               ^55"},
    {  "b := i = 'a';",
     "              ^55"},
    {  "b := p < q;",
     "            ^57"},
    {  "b := rr < rr;",
     "              ^57"},
    {  "b := a <= a;",
     "             ^57"},
    {  "b := st < st;",  // strings may be ordered
     ""},
    {  "b := s < s;",
     "            ^58"},
    {  "b := s >= s;",
     ""},
    {  "b := input = input;",
     "                    ^59"},
    {  "i := zz + 1;",  // undeclared: nothing further
     "         ^33"},
    {  "i := zz[1].f^;",
     "         ^33"},
    {  "i := -zz;",
     "          ^33"},
    {  "i := zz(i, 2) + 1;",  // nor after an argument list
     "         ^33"},
    {  "a[1] x := 2;",
     "        ^5"},
    {  "i x := 1;",
     "     ^28"},
    {  "i[1] := 2;",
     "    ^64"},
    {  "a[r] := 1;",
     "      ^65"},
    {  "a[s] := 1;",
     "      ^41,65"},
    {  "a['x'] := 1;",
     "        ^65"},
    {  "a[1) := 2;",
     "      ^11"},
    {  "a[1 := 2;",
     "        ^11"},
    {  "i.f := 1;",
     "    ^66"},
    {  "rr. := 1;",
     "        ^2"},
    {  "rr.h := 1;",
     "      ^78"},
    {  "i^ := 1;",
     "    ^67"},
    {  "sqr := 1;",
     "        ^76"},
    {  "st[1 for 0] := 'a';",
     "          ^118^106"},
    {  "st[1 for 'a'] := 'a';",
     "          ^118 ^110"},
    {  "st[1 for 2.5] := 'a';",  // a real length
     "          ^118 ^110"},
    {  "b := a2(i) = 'ab';",
     "          ^118^109"},
};
// clang-format on

TEST(ExprDiagnostics, Table) {
  for (const Row& row : ROWS) {
    std::string src = std::string(HEAD) + "  " + row.stmt + "\nend.\n";
    TestCompiler T(src, true);
    EXPECT_EQ(compileProgram(T), -1) << row.stmt;
    EXPECT_EQ(markersOf(T.listing()), expectedLines(7, row.marker)) << row.stmt << "\n" << T.listing();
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
  EXPECT_EQ(compileProgram(T), -1);
  const std::vector<std::string> want = {"5:        ^94", "11:      ^94"};
  EXPECT_EQ(markersOf(T.listing()), want);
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
  EXPECT_EQ(compileProgram(T), -1);
  EXPECT_EQ(markersOf(T.listing()), expectedLines(5, "      ^77"));
}

// An expression nested deeper than the parser's recursion bound ends the
// run with failure 202 instead of exhausting the native stack.
std::string nested(const std::string& open, const std::string& inner, const std::string& close, int n) {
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
    TestCompiler T(nested(c.open, c.inner, c.close, 5000), true);
    EXPECT_EQ(compileProgram(T), 202) << c.open;
  }
}

TEST(ExprDepth, ModerateNestingCompiles) {
  TestCompiler T(nested("(", "1", ")", 150), true);
  EXPECT_EQ(compileProgram(T), -1);
  EXPECT_EQ(markersOf(T.listing()), std::vector<std::string>{});
}

}  // namespace
