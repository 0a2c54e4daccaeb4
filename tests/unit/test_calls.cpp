// Diagnostics of calls and of the standard file and text routines: which
// numbers are listed, at which position, for one erroneous call each; and
// that every malformed call still lets the compilation reach the end.
#include <string>
#include <vector>

#include "tests/unit/compile_util.h"

#define GTEST_DONT_DEFINE_FAIL 1
#include <gtest/gtest.h>

namespace {

const char* HEAD =
    "program errs(output);\n"
    "var i: integer; r: real; c: char; b: boolean; t: text; f: file of integer;\n"
    "    s: packed array [1..5] of char; p: ^integer; e: (red, green);\n"
    "    nm: packed array [1..20] of char;\n"
    "procedure p1(x: integer); begin end;\n"
    "procedure pv(var x: integer); begin end;\n"
    "function fr(x: real): real; begin fr := x end;\n"
    "begin\n";

const std::vector<StatementRow> ROWS = {
    // Declared routines.
    {"p1(1, 2);", {"8:53"}},                  // one actual too many
    {"p1;", {"5:53"}},                        // one too few
    {"pv(3);", {"8:79"}},                     // constant for a VAR parameter
    {"pv(i + 1);", {"12:79"}},                // expression for a VAR parameter
    {"p1(r);", {"8:68"}},                     // real for integer
    {"r := fr(c);", {"13:68"}},               // char for real
    {"r := fr(i);", {}},                      // integer is floated
    {"(*$P-*) close(f);", {"17:118"}},        // extension with P off
    {"(*$P-*) writeln(sin(r));", {}},         // ISO routines with P off
    {"terminat;", {}},
    {"terminat(1);", {"12:5"}},               // takes no argument list
    // Write.
    {"write;", {"8:44"}},
    {"write(t);", {"11:44"}},                 // only a file
    {"writeln(t);", {}},
    {"writeln(f, i);", {"13:108"}},           // not a text file
    {"write(i:5:2);", {"13:51"}},             // fraction for an integer
    {"write(c:2:1);", {"13:51"}},
    {"write(e);", {"11:108"}},                // enumeration
    {"write(p);", {"11:44"}},                 // pointer
    {"write(i:r);", {"13:44"}},               // real width
    {"write(i:5, r:8:c);", {"20:44"}},        // char fraction
    {"writeln(output, i:3);", {}},
    {"write(zz   );", {"11:33", "15:44"}},     // an undeclared item is no item
    {"write(r:1:zz   );", {"15:33", "19:44"}}, // nor an undeclared fraction
    // Read.
    {"read;", {"7:44"}},
    {"readln;", {}},
    {"read(t);", {"10:44"}},                  // only a file
    {"read(b);", {"10:108"}},                 // boolean
    {"read(f, i);", {"10:108"}},              // not a text file: INPUT is used
    {"read(3);", {"9:2", "9:28"}},            // not a variable
    {"b := readx(f, i);", {"16:52"}},
    {"b := readx(c);", {"16:108"}},
    // Buffer moves and opening.
    {"get(i);", {"9:44"}},
    {"get;", {"6:8", "6:2", "6:3"}},          // no argument list at all
    {"reset(input);", {"15:114"}},
    {"b := exists(input);", {"21:114"}},
    {"update(t);", {"12:44"}},                // text file
    {"reset(f, 12345);", {"11:118", "18:44"}},  // name that is not a string
    {"b := rename(f);", {"17:19", "17:27", "17:44"}},  // new name missing
    {"filename(f, nm);", {"18:44"}},          // buffer of 20 bytes
    // File state.
    {"page(i);", {"10:52"}},
    {"b := eof(i);", {"14:52"}},
    {"b := eoln(f);", {"15:52"}},             // text file required
    {"b := eoln(zz   );", {"15:33", "19:52"}},
    {"i := status;", {"14:44"}},              // argument required
    {"i := position;", {"16:44"}},
    {"i := length(i);", {"17:52"}},
    {"i := length;", {"14:8", "14:2", "14:52", "14:3"}},
    {"repositi(f, r);", {"17:44"}},
    {"repositi(f);", {"14:19", "14:27", "14:44"}},
};

TEST(CallDiagnostics, Table) { EXPECT_EQ(rowMismatches(HEAD, ROWS), ""); }

// The run-control routines take no argument list and are one CSP each.
TEST(CallDiagnostics, RunControlRoutines) {
  TestCompiler T(std::string(HEAD) + "  terminat; stoptime; debug\nend.\n", true);
  EXPECT_EQ(compileProgram(T), -1);
  EXPECT_EQ(diagnosticsOf(T.listing()), std::vector<std::string>{});
  EXPECT_NE(T.code().find(".PAR 9\n.CSP TRM.\n.PAR 0\n.CSP ETM.\n.PAR 0\n.CSP DBG.\n.PAR 0\n.LAO 376\n"),
            std::string::npos)
      << T.code();
}

// A file reached through a VAR parameter is initialised through the
// temporary that holds its address.
TEST(CallDiagnostics, FileInitThroughTemporary) {
  TestCompiler T(
      "program q;\n"
      "procedure vp(var tt: text);\n"
      "begin\n"
      "  fileinit(tt)\n"
      "end;\n"
      "begin end.\n",
      true);
  EXPECT_EQ(compileProgram(T), -1);
  EXPECT_NE(T.code().find(".PCL 4\n.LDRA 0,-10\n.STRA 0,2\n.LDCI 0\n.LDCI 1\n.LDCI 134\n.LDCI 12\n"
                          ".LCA '        '\n.MVS 8\n.LDRA 0,2\n.CSP FIN.\n.PAR 9\n.RET 2\n@4=2\n"),
            std::string::npos)
      << T.code();
}

// Truncated and garbled calls: the run always reaches the final period or
// the end of the source, never a failure of the compiler.
TEST(CallDiagnostics, MalformedCallsEndCleanly) {
  const char* STMTS[] = {
      "write(", "write(,", "write(i:", "write(i::", "writeln(t,", "read(", "read(t,",
      "readln(,)", "reset(", "reset(f,", "b := rename(", "b := exists(f,", "filename(",
      "filename(f", "fileinit(", "fileinit(i)", "b := readx(", "b := readx(t,",
      "i := length(", "repositi(", "p1(", "p1(,,,", "pv(p1)", "r := fr(fr(fr(",
      "get(f^)", "page(", "b := eof(", "b := eoln(", "i := status(", "i := position(",
      "write(1:2:3:4:5)", "write(f^)", "read(e)", "fileinit(t)", "p1(1 2 3)",
  };
  EXPECT_EQ(uncleanEnds(HEAD, STMTS), "");
}

}  // namespace
