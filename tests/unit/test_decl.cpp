// Declarations: diagnostics with their caret positions, truncated sources,
// deep nesting and the per-routine heap release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compile_util.h"

namespace {

// The marker lines of the console, one per source line with diagnostics.
std::string markersOf(const std::string& console) {
  std::string out;
  size_t at = 0;
  while (at < console.size()) {
    size_t end = console.find('\n', at);
    if (end == std::string::npos) end = console.size();
    if (console.compare(at, MARKPREFIX.size(), MARKPREFIX) == 0) out += console.substr(at, end - at) + "\n";
    at = end + 1;
  }
  return out;
}

// The console's marker lines for the given texts (each after the marker
// prefix), lines separated by "|".
std::string expectedMarkers(const std::string& want) {
  std::string out;
  size_t at = 0;
  while (at <= want.size()) {
    size_t end = want.find('|', at);
    if (end == std::string::npos) end = want.size();
    if (end > at) out += MARKPREFIX + want.substr(at, end - at) + "\n";
    at = end + 1;
  }
  return out;
}

struct DiagCase {
  const char* source;
  const char* markers;
};

// Each source with the marker line it must raise (after the prefix), so
// that the caret stands under its column; counted by hand: the caret
// stands one column after the symbol that was current when the diagnostic
// was raised.
// clang-format off
const DiagCase DIAGS[] = {
    // Heading and block.
    {"program; begin end.",
     "        ^2    ^13,13"},
    {"program p(a b); begin end.",
     "             ^19,3^13,17"},
    {"program p(a; begin end.",
     "            ^19,3 ^13"},
    {"begin end.",
     "     ^113,118"},
    {"program p; begin end; begin end.",
     "                     ^5    ^20"},
    {"program p; const a = 1; type t = integer; const b = 2; begin end.",
     "                                               ^118"},
    {"(*$H+*) program p; const a = 1; type t = integer; const b = 2; begin end.",
     ""},
    {"{$H+}program p; procedure q; begin end; var i: integer; begin end.",
     ""},
    {"{$H+}program p; procedure q; procedure r; begin end;\nvar i: integer; begin end; begin end.",
     "   ^17"},
    {"program p; if true then; end.",
     "             ^17,16"},
    {"program p; procedure q; begin procedure r; begin end; begin end.",
     "                                       ^12,5,13"},
    // Label, constant, type and variable parts.
    {"program p; label x; begin end.",
     "                  ^14,5"},
    {"program p; const = 1; begin end.",
     "                  ^2"},
    {"program p; const a 1; begin end.",
     "                    ^15"},
    {"program p; var i: integer begin end.",
     "                               ^13"},
    {"program p; var i integer; begin end.",
     "                        ^5^4,9"},
    // Constants.
    {"program p; const a = ; begin end.",
     "                      ^21"},
    {"program p; const a = -; begin end.",
     "                       ^35"},
    {"program p; const c = 'x'; d = -c; begin end.",
     "                                ^34"},
    {"program p; const r = 2.5; s = -r; t = +r; i = -maxint; begin end.",
     ""},
    // A sign before an undeclared name, or before a constant whose type
    // is erroneous, is still refused.
    {"program p; const d = -x; begin end.",
     "                       ^33,34"},
    {"program p; const c = x; d = +c; begin end.",
     "                      ^33     ^34"},
    // Simple types.
    {"program p; type t = set of undefined; begin end.",
     "                                    ^1"},
    {"program p; type t = (a, , b); begin end.",
     "                         ^2"},
    {"program p; type t = 1..'z'; begin end.",
     "                           ^36"},
    {"program p; type t = 1.0..2.0; begin end.",
     "                             ^38"},
    {"program p; type t = 10..1; begin end.",
     "                          ^31"},
    {"program p; type t = 'z'..'a'; begin end.",
     ""},
    {"program p; type c = (r, g); t = g..r; begin end.",
     "                                     ^31"},
    // Structured types.
    {"program p; var v: packed integer; begin end.",
     "                                ^9"},
    {"program p; type t = array (1..2) of char; begin end.",
     "                           ^10  ^11"},
    {"program p; type r = record end; t = array [r] of char; begin end.",
     "                                             ^41"},
    {"program p; var a: array [integer] of char; begin end.",
     "                                 ^75"},
    {"program p; var s: set 1..2; begin end.",
     "                        ^7"},
    {"program p; type r = record a: integer; begin end.",
     "                                            ^12,13"},
    {"program p; type s = set of real; begin end.",
     "                                ^42"},
    {"program p; type s = set of integer; begin end.",
     "                                   ^92"},
    {"program p; type s = set of 0..128; begin end.",
     "                                  ^92"},
    {"program p; type s = set of 0..127; c = set of char; begin end.",
     ""},
    {"program p; type r = record end; s = set of r; begin end.",
     "                                             ^43"},
    {"program p; type f = file of text; begin end.",
     "                                 ^37"},
    {"program p; type r = record ; a: integer end; begin end.",
     "                            ^18"},
    {"program p; type r = record case text of 1: () end; begin end.",
     "                                       ^39^40"},
    {"program p; type r = record case boolean of true: (); true: () end; begin end.",
     "                                                          ^95"},
    // Sizes beyond 16 bits are refused.
    {"program p; var a: array [1..20000] of integer; begin end.",
     "                                              ^100"},
    {"program p; var a: array [1..16000] of integer;\nb: array [1..400] of integer; begin end.",
     "                             ^100"},
    // Routine headings.
    {"program p; procedure ; begin end; begin end.",
     "                      ^2"},
    {"program p; var x: integer; procedure x; begin end; begin end.",
     "                                      ^85,30"},
    {"program p; procedure q(x: integer); forward;\nprocedure q(x: integer); begin end; begin end.",
     "            ^46^30"},
    {"program p; function f: integer; forward;\nfunction f: integer; begin end; begin end.",
     "                   ^49"},
    {"program p; function f: text; begin end; begin end.",
     "                           ^47"},
    {"program p; function f; begin end; begin end.",
     "                      ^50"},
    {"program p; function f: undefined; begin end; begin end.",
     "                                ^9"},
    {"program p; procedure q; forward; procedure q; forward; begin end.",
     "                                                     ^86"},
    {"program p; procedure q(f: text); begin end; begin end.",
     "                              ^48"},
    {"program p; procedure q(procedure r); begin end; begin end.",
     "                                ^108"},
    {"{$Z+}program p;\nprocedure q(procedure r; function f(x: integer): integer);\nbegin end; begin end.",
     ""},
    {"program p; procedure q(1); begin end; begin end.",
     "                        ^6"},
    {"program p; procedure q(x integer); begin end; begin end.",
     "                                ^6^4"},
    {"program p; procedure q(x: integer; begin end; begin end.",
     "                                        ^3,13"},
    {"program p; procedure q; begin end; x begin end.",
     "                                    ^5"},
};
// clang-format on

TEST(Declarations, DiagnosticsAndCarets) {
  for (const DiagCase& D : DIAGS) {
    TestCompiler T(D.source, true);
    EXPECT_EQ(compileProgram(T), -1) << D.source;
    EXPECT_EQ(markersOf(T.console()), expectedMarkers(D.markers)) << D.source;
  }
}

// Every prefix of a valid program ends either at a period it reached or
// with the end-of-file line; never a crash or a hang.
TEST(Declarations, TruncatedSourcesEndCleanly) {
  const char* PROGRAMS[] = {
      "program t(output, f);\nlabel 9;\nconst n = 10; m = -n; r = -2.5; s = 'abc';\n"
      "type color = (red, green); pc = ^cell; cell = record k: integer; nx: pc;\n"
      "case b: boolean of true: (r: real); false: (c: char) end;\n"
      "var f: text; a: array [1..n, color] of char; st: set of color;\n"
      "procedure q(a, b: integer; var c: real); forward;\n"
      "function g(x: integer): integer; var y: integer; begin end;\n"
      "procedure q; var h: file of integer; begin end;\n"
      "procedure e(var u: undefined); intrinsic;\nbegin end.\n",
      "program u; procedure a; procedure b; begin end; begin end; .\n",
  };
  for (const char* P : PROGRAMS) {
    const std::string SRC = P;
    for (size_t n = 0; n < SRC.size(); n++) {
      TestCompiler T(SRC.substr(0, n), true);
      const int status = compileProgram(T);
      if (status == -1) {
        EXPECT_EQ(T.C.SY, PERIOD) << n;
      } else {
        EXPECT_EQ(status, 2) << n;
        const std::string out = T.console();
        const std::string EOFLINE = "*** EOF encountered ***\n";
        ASSERT_GE(out.size(), EOFLINE.size()) << n;
        EXPECT_EQ(out.substr(out.size() - EOFLINE.size()), EOFLINE) << n;
      }
    }
  }
}

// Nesting that would exhaust the native stack ends the run cleanly: routines
// and records report every level beyond the limits and reach the error
// limit; without it, and for arrays, which report nothing, failure 202.
TEST(Declarations, DeepNestingFailsCleanly) {
  std::string procs = "program p;";
  for (int i = 0; i < 3000; i++) procs += "\nprocedure a" + std::to_string(i) + ";";
  std::string recs = "program p; type t =";
  for (int i = 0; i < 3000; i++) recs += "\nrecord a" + std::to_string(i) + ":";
  std::string arrays = "program p; var v:";
  for (int i = 0; i < 3000; i++) arrays += "\narray [1..2] of";
  for (const std::string& S : {procs, recs}) {
    TestCompiler T(S + "\n", true);
    EXPECT_EQ(compileProgram(T), 2);
    EXPECT_NE(T.console().find("ABORT on errorcount="), std::string::npos);
    TestCompiler U(S + "\n", true);
    U.C.ERRORMAX = MAXINT;
    EXPECT_EQ(compileProgram(U), 202);
  }
  TestCompiler T(arrays + "\n", true);
  EXPECT_EQ(compileProgram(T), 202);
}

// Levels and display entries are limited; parsing goes on beyond them.
TEST(Declarations, NestingLimits) {
  std::string src = "program p;\n";
  for (int i = 0; i < 12; i++) src += "procedure a;\n";
  for (int i = 0; i < 12; i++) src += "begin end;\n";
  src += "begin end.\n";
  TestCompiler T(src, true);
  EXPECT_EQ(compileProgram(T), -1);
  // Levels 2..10 are routines; the 10th, 11th and 12th nesting report.
  EXPECT_EQ(markersOf(T.console()), expectedMarkers("           ^102|           ^102|           ^102"));
  EXPECT_EQ(T.C.LEVEL, 1);
  EXPECT_EQ(T.C.TOP, 1);

  std::string recs = "program p; type t =\n";
  for (int i = 0; i < 21; i++) recs += "record a:\n";
  recs += "integer\n";
  for (int i = 0; i < 21; i++) recs += "end;\n";
  recs += "begin end.\n";
  TestCompiler R(recs, true);
  EXPECT_EQ(compileProgram(R), -1);
  // Display entries 2..20 hold 19 records; the last two report, and their
  // fields, entered into the 19th record's scope, clash with the fields
  // already there: once for the 20th, twice for the 21st.
  EXPECT_EQ(R.C.TOTALERR, 5);
}

// A finished routine's records go back to the heap; its entry and
// parameters stay usable.
TEST(Declarations, RoutineBlocksReleaseTheirHeap) {
  std::string src = "program p;\n";
  for (int r = 0; r < 100; r++) {
    src += "procedure r" + std::to_string(r) + "(a: integer);\nvar";
    for (int v = 0; v < 400; v++) src += (v % 10 ? " v" : "\n v") + std::to_string(v) + ",";
    src += " w: integer;\nbegin end;\n";
  }
  src += "begin end.\n";
  TestCompiler T(src, true);
  EXPECT_EQ(compileProgram(T), -1);
  EXPECT_EQ(T.C.TOTALERR, 0);
  EXPECT_LT(T.C.HEAP.chunkCount(), 6u);
  T.C.ID = ALPHA::of("R99");
  CTP R = nullptr;
  SEARCHID(T.C, SETOFIDS{PROC}, R);
  ASSERT_NE(R, nullptr);
  ASSERT_NE(R->NEXT, nullptr);
  EXPECT_EQ(R->NEXT->NAME, ALPHA::of("A"));
  EXPECT_EQ(R->NEXT->VADDR, -10);
  EXPECT_EQ(R->FIRSTFP, -12);
}

// A forward routine's parameters are visible again in its body, and the
// body's locals hang nothing on them that outlives the block.
TEST(Declarations, ForwardParametersSurviveTheBody) {
  TestCompiler T(
      "program p; procedure q(x, y: integer); forward;\n"
      "procedure q; var a, b, c, z: integer;\nbegin x := y end; begin end.",
      true);
  EXPECT_EQ(compileProgram(T), -1);
  EXPECT_EQ(T.C.TOTALERR, 0);
  T.C.ID = ALPHA::of("Q");
  CTP Q = nullptr;
  SEARCHID(T.C, SETOFIDS{PROC}, Q);
  ASSERT_NE(Q, nullptr);
  for (CTP P = Q->NEXT; P; P = P->NEXT) {
    EXPECT_EQ(P->LLINK == nullptr || P->LLINK == Q->NEXT || P->LLINK == Q->NEXT->NEXT, true);
    EXPECT_EQ(P->RLINK == nullptr || P->RLINK == Q->NEXT || P->RLINK == Q->NEXT->NEXT, true);
  }
}

// A missing routine name works on a copy of the placeholder, which stays
// as it was.
TEST(Declarations, PlaceholderIsNotChanged) {
  TestCompiler T("program p; function (a: integer): integer; begin end; begin end.", true);
  EXPECT_EQ(compileProgram(T), -1);
  EXPECT_EQ(T.C.UFCTPTR->NEXT, nullptr);
  EXPECT_EQ(T.C.UFCTPTR->IDTYPE, nullptr);
  EXPECT_EQ(T.C.UFCTPTR->PFNAME, 2);
}

TEST(Declarations, Compatibility) {
  TestCompiler T("", true);
  Compiler& C = T.C;
  auto arr = [&](STP inx, STP el, int size, bool packed) {
    STP a = newRec<STRUCTURE>(C);
    a->FORM = ARRAYS;
    a->INXTYPE = inx;
    a->AELTYPE = el;
    a->SIZE = size;
    a->PKDARRAY = packed;
    return a;
  };
  auto sub = [&](STP host, int lo, int hi) {
    STP s = newRec<STRUCTURE>(C);
    s->FORM = SUBRANGE;
    s->RANGETYPE = host;
    s->MIN.IVAL = lo;
    s->MAX.IVAL = hi;
    s->SIZE = C.INTSIZE;
    return s;
  };
  STP s110 = sub(C.INTPTR, 1, 10), s110b = sub(C.INTPTR, 1, 10), s19 = sub(C.INTPTR, 1, 9);
  EXPECT_TRUE(COMPTYPES(C, s110, C.INTPTR));
  EXPECT_TRUE(COMPTYPES(C, C.INTPTR, s110));
  EXPECT_FALSE(COMPTYPES(C, C.INTPTR, C.CHARPTR));
  EXPECT_TRUE(COMPTYPES(C, nullptr, C.CHARPTR));
  EXPECT_TRUE(COMPTYPES(C, arr(s110, C.CHARPTR, 10, true), arr(s110b, C.CHARPTR, 10, false)));
  EXPECT_FALSE(COMPTYPES(C, arr(s110, C.CHARPTR, 10, true), arr(s19, C.CHARPTR, 9, true)));
  EXPECT_TRUE(COMPTYPES(C, STRTYPE(C, 10), arr(s110, C.CHARPTR, 10, true)));
  EXPECT_TRUE(ISSTRING(C, STRTYPE(C, 3)));
  EXPECT_FALSE(ISSTRING(C, arr(s110, C.INTPTR, 20, false)));
  STP r1 = newRec<STRUCTURE>(C), r2 = newRec<STRUCTURE>(C);
  r1->FORM = r2->FORM = RECORDS;
  EXPECT_FALSE(COMPTYPES(C, r1, r2));
  EXPECT_TRUE(COMPTYPES(C, r1, r1));
  // A long chain of dimensions is compared without deep recursion.
  STP a = C.CHARPTR, b = C.CHARPTR;
  for (int i = 0; i < 100000; i++) {
    a = arr(s110, a, 10, false);
    b = arr(s110b, b, 10, false);
  }
  EXPECT_TRUE(COMPTYPES(C, a, b));
  EXPECT_TRUE(EQUALBOUNDS(C, s110, s110b));
  EXPECT_FALSE(EQUALBOUNDS(C, s110, s19));
}

}  // namespace

namespace {

struct SizeCase {
  const char* options;
  const char* type;
  int size;    // LC after the one variable
  int errors;
};

// Byte machine: LC starts at 0 and every alignment is 1.
const SizeCase SIZES[] = {
    {"", "integer", 2, 0},
    {"", "char", 1, 0},
    {"", "boolean", 1, 0},
    {"", "real", 4, 0},
    {"", "^integer", 2, 0},
    {"", "set of char", 16, 0},
    {"", "'a'..'z'", 1, 0},
    {"", "1..10", 2, 0},
    {"", "(a, b, c)", 2, 0},
    {"", "array [1..10] of real", 40, 0},
    {"", "packed array [1..2, 1..3] of char", 6, 0},
    {"", "array [boolean] of integer", 4, 0},
    {"", "array [char] of char", 256, 0},
    {"", "record a: char; b: integer end", 3, 0},
    {"", "record case b: boolean of true: (r: real); false: (c: char) end", 5, 0},
    {"", "record case boolean of true: (r: real); false: (c: char) end", 4, 0},
    {"", "file of integer", 182, 0},
    {"", "text", 186, 0},
    {"{$B-}", "file of integer", 54, 0},
    {"{$B100}", "file of integer", 154, 0},
    {"{$B-}", "text", 186, 0},
    {"", "file of packed array [1..80] of char", 260, 0},
    {"", "array [1..16383] of integer", 32766, 0},
    // Too large for 16 bits: the type is refused, the variable takes 1.
    {"", "array [1..16384] of integer", 1, 1},
    {"", "array [-32767..32767] of char", 1, 1},
    {"", "record a: array [1..16000] of integer; b: array [1..400] of integer end", 1, 1},
    {"", "file of array [1..32767] of char", 1, 1},
    // A type of 32767 fits, but a frame of that size does not.
    {"", "array [1..32767] of char", 0, 1},
};

TEST(Declarations, TypeSizes) {
  for (const SizeCase& S : SIZES) {
    const std::string src = std::string(S.options) + "program p;\nvar v: " + S.type + ";\nbegin end.";
    TestCompiler T(src, true);
    EXPECT_EQ(compileProgram(T), -1) << S.type;
    EXPECT_EQ(T.C.LC, S.size) << S.options << S.type;
    EXPECT_EQ(T.C.TOTALERR, S.errors) << S.options << S.type;
  }
}

// A type of negative size (an index range given upside down) must not
// carry the location counter out of 16 bits, however often it is used.
TEST(Declarations, NegativeSizesStayInSixteenBits) {
  const char* TYPE = "program p; type t = array [32767..1] of char;\n";
  {
    // b takes 0 down to -32765; a would end at -65530 and is refused.
    TestCompiler T(std::string(TYPE) + "var a, b: t; begin end.", true);
    EXPECT_EQ(compileProgram(T), -1);
    EXPECT_EQ(T.C.TOTALERR, 2);
    EXPECT_EQ(T.C.LC, -32765);
    EXPECT_EQ(T.code().find("=-65"), std::string::npos);
  }
  {
    // A parameter area cannot shrink below its start.
    TestCompiler T(std::string(TYPE) + "procedure q(a, b: t); begin end; begin end.", true);
    EXPECT_EQ(compileProgram(T), -1);
    EXPECT_EQ(T.C.TOTALERR, 2);
    EXPECT_NE(T.code().find(".RET 0\n"), std::string::npos);
  }
}

// The parameter frame of procedure q(a, b: integer; var c: real).
TEST(Declarations, ParameterAddresses) {
  const char* SRC = "program p; procedure q(a, b: integer; var c: real); begin end;\nbegin end.";
  TestCompiler T(SRC, true);
  EXPECT_EQ(compileProgram(T), -1);
  T.C.ID = ALPHA::of("Q");
  CTP Q = nullptr;
  SEARCHID(T.C, SETOFIDS{PROC}, Q);
  ASSERT_NE(Q, nullptr);
  EXPECT_EQ(Q->FIRSTFP, -16);
  std::vector<int> addrs;
  for (CTP P = Q->NEXT; P; P = P->NEXT) addrs.push_back(P->VADDR);
  EXPECT_EQ(addrs, (std::vector<int>{-14, -12, -10}));
  EXPECT_EQ(Q->NEXT->NEXT->NEXT->VKIND, FORMAL);
  EXPECT_NE(T.code().find(".RET 6\n"), std::string::npos);
}

}  // namespace
