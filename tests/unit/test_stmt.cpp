// Statements and the case statement: diagnostics with their caret
// positions, a code file complete in form after errors, deep nesting, long
// label lists; the symbol-table listing of a deep identifier tree.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <set>
#include <string>

#include "compile_util.h"

namespace {

// Every diagnostic of the console's marker lines as "pos:number", pos
// being the scanner position the caret was printed for.
std::string markersOf(const std::string& console) {
  std::string out;
  size_t at = 0;
  while (at < console.size()) {
    size_t end = console.find('\n', at);
    if (end == std::string::npos) end = console.size();
    std::string line = console.substr(at, end - at);
    at = end + 1;
    if (line.compare(0, MARKPREFIX.size(), MARKPREFIX) != 0) continue;
    int pos = 0;
    for (size_t i = MARKPREFIX.size(); i < line.size();) {
      if (line[i] == '^') {
        pos = static_cast<int>(i) + 1 - 23;
        i++;
      } else if (isdigit(static_cast<unsigned char>(line[i]))) {
        size_t j = i;
        while (j < line.size() && isdigit(static_cast<unsigned char>(line[j]))) j++;
        if (!out.empty()) out += ' ';
        out += std::to_string(pos) + ":" + line.substr(i, j - i);
        i = j;
      } else {
        i++;
      }
    }
  }
  return out;
}

// The labels that instructions refer to but that the code file never
// defines (as "@n:" or "@n=", statement labels as "@0n:").
std::string undefinedLabels(const std::string& code) {
  std::set<std::string> defined, used;
  std::regex DEF(R"(^(@0?\d+)[:=])");
  std::regex USE(R"(@0?\d+)");
  size_t at = 0;
  while (at < code.size()) {
    size_t end = code.find('\n', at);
    if (end == std::string::npos) end = code.size();
    std::string line = code.substr(at, end - at);
    at = end + 1;
    std::smatch m;
    if (std::regex_search(line, m, DEF)) {
      defined.insert(m[1]);
    } else if (!line.empty() && line[0] == '.') {
      for (std::sregex_iterator i(line.begin(), line.end(), USE), e; i != e; ++i)
        used.insert(i->str());
    }
  }
  std::string out;
  for (const std::string& u : used)
    if (!defined.count(u)) out += u + " ";
  return out;
}

struct DiagCase {
  const char* source;
  const char* markers;
};

// Positions worked out by hand: the scanner stands on the character after
// the symbol it has just delivered (a column past the end of "end" is the
// period).  Lines stay within the margin of 80 columns.
const DiagCase DIAGS[] = {
    // Missing keywords.
    {"program p; var b: boolean; begin if b begin end end.", "44:23"},
    {"program p; var b: boolean; begin while b begin end end.", "47:25"},
    {"program p; begin repeat end.", "28:24"},
    {"program p; var i: integer; begin for i := 1 do end.", "47:26"},
    {"program p; var i: integer; begin for i := 1 to 2 begin end end.", "55:25"},
    // Statements one after another without a semicolon: the end test of
    // the statement, and in a repeat also the repeat's own test.
    {"program p; begin repeat begin end begin end until true end.", "40:5 40:13"},
    {"program p; begin begin end begin end end.", "33:5"},
    {"program p; begin ) end.", "19:5"},
    // Assignments.
    {"program p; var i: integer; begin i end.", "39:22"},
    {"program p; var i: integer; r: real; begin i := r end.", "53:55"},
    {"program p; var r: real; i: integer; begin r := i end.", ""},
    {"program p; var f, g: text; begin f := g end.", "44:72"},
    // Conditions that are not boolean, constant or not.
    {"program p; begin if 1 then end.", "31:70"},
    {"program p; var i: integer; begin if i then end.", "47:70"},
    {"program p; var i: integer; begin while i do end.", "44:70"},
    {"program p; var i: integer; begin repeat until i end.", "52:70"},
    // For statements.
    {"program p; var i: integer; procedure q; begin for i := 1 to 2 do end; begin end.", "52:29"},
    {"program p; procedure q(var i: integer); begin for i := 1 to 2 do end; begin end.", "52:80"},
    {"program p; var r: real; begin for r := 1 to 2 do end.", "36:69"},
    {"program p; var i: integer; begin for i := 'a' to 2 do end.", "49:71"},
    // With.
    {"program p; var i: integer; begin with i do end.", "43:66"},
    // Labels and gotos.
    {"program p; begin goto 5 end.", "24:90"},
    {"program p; label 5; procedure q; begin goto 5 end; begin 5: end.", "46:90"},
    {"program p; label 5; begin 5: begin 5: end end.", "37:88"},
    {"program p; begin 7: end.", "19:90"},
    {"program p; label 5; begin 5 end.", "32:4"},
    {"program p; begin goto end.", "26:14"},
    // Labels placed and reached inside a with statement.
    {"program p; label 5, 6; var r: record f: integer end;\n"
     "begin with r do begin 5: goto 6 end; 6: goto 5 end.", ""},
    // Case statements.
    {"program p; var c: char; begin case c of 1: end end.", "43:73"},
    {"program p; var i: integer; begin case i of 1, 1: end end.", "49:81"},
    {"program p; var r: real; begin case r of 1: end end.", "40:70"},
    {"(*$S-*) program p; var i: integer; begin case i of otherwise: end end.", "62:5"},
    {"program p; var i: integer; begin case i of 1 end end.", "49:4"},
    {"program p; var i: integer; begin case i of 0: ; 1000: end end.", "58:82"},
    {"(*$S-*) program p; var i: integer;\nbegin case i of otherwise i := 1; i := 2 end end.", ""},
};

TEST(Statements, DiagnosticsAndPositions) {
  for (const DiagCase& D : DIAGS) {
    TestCompiler T(D.source, true);
    EXPECT_EQ(compileProgram(T), -1) << D.source;
    EXPECT_EQ(markersOf(T.console()), D.markers) << D.source;
    EXPECT_EQ(undefinedLabels(T.code()), "") << D.source << "\n" << T.code();
  }
}

// Nested thousands deep: failure 202, never a crash.
TEST(Statements, DeepNestingIsRefused) {
  const int N = 5000;
  struct Shape {
    std::string open, close;
    int status;
  };
  // Nested with statements fill the display first: each one beyond it
  // reports XIDNESTS, and the error limit ends the run.
  const Shape SHAPES[] = {
      {"begin ", " end", 202},
      {"if b then ", "", 202},
      {"while b do ", "", 202},
      {"repeat ", " until b", 202},
      {"for i := 1 to 2 do ", "", 202},
      {"with r do ", "", 2},
      {"case i of 1: ", " end", 202},
  };
  for (const Shape& S : SHAPES) {
    std::string src = "program p; var b: boolean; i: integer; r: record f: integer end;\nbegin\n";
    for (int k = 0; k < N; k++) src += S.open + (k % 4 == 3 ? "\n" : "");
    src += "i := 1";
    for (int k = 0; k < N; k++) src += S.close + (k % 4 == 3 ? "\n" : "");
    src += "\nend.\n";
    TestCompiler T(src, true);
    EXPECT_EQ(compileProgram(T), S.status) << S.open << T.console().substr(0, 1500);
  }
}

// A few hundred levels are nothing special.
TEST(Statements, ModerateNestingCompiles) {
  std::string src = "program p; var i: integer;\nbegin\n";
  for (int k = 0; k < 200; k++) src += "if i = 1 then begin\n";
  src += "i := 2\n";
  for (int k = 0; k < 200; k++) src += "end\n";
  src += "end.\n";
  TestCompiler T(src, true);
  EXPECT_EQ(compileProgram(T), -1);
  EXPECT_EQ(markersOf(T.console()), "");
  EXPECT_EQ(undefinedLabels(T.code()), "");
}

// Sixty thousand labels in descending order (each one would go to the end
// of a sorted list) take no noticeable time; the range is too wide for a
// table, so the statement ends with XCASESIZ and a well-formed code file.
TEST(CaseStatement, LongDescendingLabelList) {
  std::string src = "program p; var i: integer;\nbegin\ncase i of\n";
  int n = 0;
  for (int v = 30000; v >= -30000; v--) {
    src += std::to_string(v) + ",";
    if (++n % 10 == 0) src += "\n";
  }
  src += "30001: i := 1\nend\nend.\n";
  auto start = std::chrono::steady_clock::now();
  TestCompiler T(src, true);
  EXPECT_EQ(compileProgram(T), -1);
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(secs, 20.0);
  std::string m = markersOf(T.console());
  EXPECT_NE(m.find(":82"), std::string::npos) << m;
  EXPECT_EQ(undefinedLabels(T.code()), "");
}

// A value given twice selects the arm where it was given first.
TEST(CaseStatement, DuplicateLabelTakesFirstArm) {
  TestCompiler T("program p; var i: integer; begin case i of 1: i := 1; 1, 2: i := 2 end end.", true);
  EXPECT_EQ(compileProgram(T), -1);
  EXPECT_EQ(markersOf(T.console()), "57:81");
  std::string code = T.code();
  // Arms are labels 7 and 8; the table is for 1..2.
  EXPECT_NE(code.find(".XJC @7\n.XJC @8\n"), std::string::npos) << code;
}

// Labels in any order give the table in ascending order; holes and the
// range test lead to the else target (labels: dispatch 5, end 6, arms 7
// to 9, else 10, table 11).
TEST(CaseStatement, LabelsInAnyOrder) {
  TestCompiler T("program p; var i: integer;\nbegin case i of 3: i := 3; 1: i := 1; 5: i := 5 end end.", true);
  EXPECT_EQ(compileProgram(T), -1);
  EXPECT_EQ(markersOf(T.console()), "");
  std::string code = T.code();
  EXPECT_NE(code.find("@10:\n.CER\n.UJP @6\n@5:\n.CKBI 1,5\n.FJS @10\n.LDCI 1\n.SBI\n.XJP @11\n@11:\n"
                      ".XJC @8\n.XJC @10\n.XJC @7\n.XJC @10\n.XJC @9\n@6:\n"),
            std::string::npos)
      << code;
}

// The listing of a scope whose tree degenerates into a long chain: names
// declared in ascending order.
TEST(SymbolTables, DeepTreeIsListed) {
  const int N = 8000;
  std::string src = "program p;\n(*$T+*)\nprocedure q;\nvar\n";
  for (int k = 0; k < N; k++) {
    char name[16];
    std::snprintf(name, sizeof name, "V%07d", k);
    src += name;
    src += (k + 1 < N) ? ",\n" : ": char;\n";
  }
  src += "begin end;\n(*$T-*)\nbegin end.\n";
  TestCompiler T(src, true);
  EXPECT_EQ(compileProgram(T), -1);
  std::string l = T.listing();
  size_t head = l.find("LOCAL TABLE for PROCEDURE Q       \n");
  ASSERT_NE(head, std::string::npos);
  // One line per variable, and the char descriptor once.
  size_t lines = 0, descr = 0;
  for (size_t at = head; (at = l.find("  VARIABLE    ACTUAL", at)) != std::string::npos; at++) lines++;
  for (size_t at = head; (at = l.find("    SCALAR  STANDARD", at)) != std::string::npos; at++) descr++;
  EXPECT_EQ(lines, static_cast<size_t>(N));
  EXPECT_EQ(descr, 1u);
  // Name order: the first and the last variable.
  EXPECT_LT(l.find("V0000000"), l.find("V0007999"));
}

// With the listing off, no table is written.
TEST(SymbolTables, NothingWithListingOff) {
  TestCompiler T("program p;\n(*$T+,L-*)\nprocedure q;\nvar v: integer;\nbegin end;\nbegin end.\n", true);
  EXPECT_EQ(compileProgram(T), -1);
  EXPECT_EQ(T.listing().find("TABLE"), std::string::npos);
}

// Every descriptor is printed once per printout, and its mark cleared, so
// a second printout lists the shared standard types again.
TEST(SymbolTables, MarksAreClearedByEachPrintout) {
  TestCompiler T(
      "program p;\n(*$T+*)\nprocedure q;\nvar v, w: integer;\nbegin end;\n"
      "procedure r;\nvar x: integer;\nbegin end;\n(*$T-*)\nbegin end.\n",
      true);
  EXPECT_EQ(compileProgram(T), -1);
  std::string l = T.listing();
  size_t n = 0;
  for (size_t at = 0; (at = l.find("         1         2    SCALAR  STANDARD\n", at)) != std::string::npos; at++) n++;
  EXPECT_EQ(n, 2u) << l;
}

}  // namespace
