// Diagnostics and code of erroneous calls of the storage, data movement,
// arithmetic, conversion and system routines: which numbers are listed at
// which position, what code is still emitted, and that every malformed
// call lets the compilation reach its end.
#include <string>
#include <vector>

#include "tests/unit/compile_util.h"

#define GTEST_DONT_DEFINE_FAIL 1
#include <gtest/gtest.h>

namespace {

// The statement under test stands on line 9, after two blanks.
const char* HEAD =
    "program errs(output);\n"
    "type rec = record k: integer; case t: boolean of true: (m: real) end;\n"
    "  plain = record f: integer end;\n"
    "var i: integer; r: real; c: char; b: boolean; e: (red, green);\n"
    "  s: packed array [1..5] of char; a: array [1..5] of char;\n"
    "  p: ^integer; q: ^rec; pl: ^plain; sr: 1..9;\n"
    "  d: packed array [1..14] of char;\n"
    "begin\n";

const std::vector<StatementRow> ROWS = {
    // Dynamic storage.
    {"new;", {"6:8", "6:2", "6:3"}},          // no argument list at all
    {"new(i);", {"9:44"}},                    // not a pointer
    {"new(p, 1);", {"12:83"}},                // no variant part
    {"new(pl, 1);", {"13:83"}},
    {"new(q, 'ab');", {"15:84"}},             // string as tag value
    {"new(q, 1.5);", {"14:84"}},              // real as tag value
    {"new(q, 3);", {"12:44"}},                // incompatible with the tag
    {"new(q, true, 1);", {"18:83"}},          // no nested variant part
    {"new(q, false);", {}},                   // labels no variant
    {"getmem(p, r);", {"15:44"}},             // size not an integer
    {"getmem(p);", {"12:19", "12:27", "12:44"}},
    {"mark(i);", {"10:44"}},
    {"release(c);", {"13:44"}},
    {"mark(zz);", {"10:33"}},                 // undeclared: nothing more
    // Packing and moving.
    {"pack(s, 1, a);", {"10:44", "16:44"}},   // packings swapped
    {"pack(a, c, s);", {"13:44"}},            // index of the wrong type
    {"unpack(a, s, 1);", {"12:44", "15:44"}},
    {"unpack(s, a, r);", {"18:44"}},
    {"moveto(a, s, r);", {"18:44"}},          // count not an integer
    {"moveto(a, s);", {"15:19", "15:27"}},
    // Addresses, sizes, scans.
    {"p := pointert(i);", {"17:118"}},        // an extension under S
    {"i := sizeof(3);", {"16:2"}},
    {"i := sizeof i;", {"16:8", "16:3"}},
    {"i := peek i;", {"14:8", "14:3"}},       // run-time functions want "("
    {"r := random i;", {"16:8", "16:3"}},
    {"i := scanfor(i, a, 5);", {"20:52"}},    // tested after the comma
    {"i := scanfor(c, a, c);", {"24:52"}},
    {"i := stringcp(a, i);", {"22:52"}},
    {"i := stringcp a, s);", {"18:10"}},
    {"crc(i, c);", {"9:52", "12:52"}},
    // ISO functions.
    {"i := abs(c);", {"14:52"}},
    {"i := sqr(e);", {"14:52"}},
    {"i := abs c;", {"13:8", "13:52", "13:3"}},
    {"i := trunc(2);", {"16:52"}},
    {"i := round(i);", {"16:52"}},
    {"b := odd(r);", {"14:52"}},
    {"i := ord(s);", {"14:52"}},
    {"i := ord(r);", {}},                     // a real is a scalar
    {"c := chr(c);", {"14:52"}},
    {"q := succ(q);", {"15:52"}},             // a pointer is no scalar
    // Word and conversion routines.
    {"i := mask(i, r);", {"18:52"}},
    {"i := asl(i);", {"14:19", "14:27"}},
    {"i := asl(r, i);", {"14:52"}},
    {"i := lsr i, 1);", {"13:10"}},
    {"r := random(sr);", {"18:52"}},          // seed of a subrange type
    {"i := mergebyt(i, c);", {"22:52"}},
    {"splitbyt(r, i, c);", {"14:44", "20:44"}},
    {"splitrea(i, i, i);", {"14:44"}},
    {"r := stdreals(i);", {"19:52"}},
    // System routines.
    {"setjcw(b);", {"12:44"}},
    {"delay(sr);", {}},                       // loaded as an integer
    {"dater(d);", {"11:44"}},                 // 14 bytes are too few
    {"dateget(i);", {"13:44"}},
    {"timeclk(r);", {}},
    {"poke(i, r);", {"13:44"}},
    {"startint(i, i);", {"17:44"}},
    {"startint(r, b);", {"14:44"}},
    {"interrup(1);", {"14:44"}},
    {"pause(i);", {"11:44"}},
    {"i := peek(r);", {"15:52"}},
    {"i := syscall(r, s);", {"18:52"}},
    {"i := getparm(1);", {"16:5"}},           // takes no argument list
};

TEST(StdRoutineDiagnostics, Table) { EXPECT_EQ(rowMismatches(HEAD, ROWS), ""); }

// The code of an erroneous call: still emitted, except the instruction of
// abs and sqr, the faulty arguments of the shifts and of getmem, and mark
// and release of a non-pointer.
struct CodeRow {
  const char* stmt;
  const char* code;  // the instructions of line 9
};

const std::vector<CodeRow> CODEROWS = {
    {"i := abs(c);", ".LDOC 7\n.STOI 2\n"},
    {"i := trunc(2);", ".LDCI 2\n.TRC\n.STOI 2\n"},
    {"b := odd(r);", ".LDOR 6\n.ODD\n.CHKB 0,1\n.STOB 8\n"},
    {"i := asl(r, i);", ".RESI 2\n.LDOI 2\n.CSP ASL.\n.PAR 2\n.STOI 2\n"},
    {"i := umult(i, c);", ".LDOI 2\n.CSP MPA.\n.PAR 1\n.STOI 2\n"},
    {"i := mask(i, r);", ".LDOI 2\n.LDOR 6\n.MSK\n.STOI 2\n"},
    {"getmem(p, r);", ".LAO 22\n.CSP ALO.\n.PAR 2\n"},
    {"new(q, 3);", ".LAO 24\n.LDCI 7\n.CSP NEW.\n.PAR 2\n"},
    {"new(q, false);", ".LAO 24\n.LDCI 3\n.CSP NEW.\n.PAR 2\n"},
    {"mark(i);", ""},
    {"setjcw(b);", ".LDOB 8\n.CSP SJW.\n.PAR 1\n"},
    {"dater(d);", ".LAO 42\n.CSP DAT.\n.PAR 1\n"},
    {"i := sizeof(rec) + sizeof(zz);", ".LDCI 7\n.ADI\n.STOI 2\n"},
};

TEST(StdRoutineDiagnostics, CodeAfterErrors) {
  for (const CodeRow& row : CODEROWS) {
    std::string src = std::string(HEAD) + "  " + row.stmt + "\nend.\n";
    TestCompiler T(src, true);
    EXPECT_EQ(compileProgram(T), -1) << row.stmt;
    std::string code = T.code();
    size_t to = code.find(".PCL 10\n");  // the empty statement before END
    ASSERT_NE(to, std::string::npos) << row.stmt << "\n" << code;
    // No instruction at all: no line record either.
    size_t from = code.find(".PCL 9\n");
    std::string got = from == std::string::npos ? "" : code.substr(from + 7, to - from - 7);
    EXPECT_EQ(got, row.code) << row.stmt << "\n" << code;
  }
}

// Truncated and garbled calls: the run always reaches the final period or
// the end of the source, never a failure of the compiler.
TEST(StdRoutineDiagnostics, MalformedCallsEndCleanly) {
  const char* STMTS[] = {
      "new(", "new(q,", "new(q, true,", "new(q,,,", "new(3)", "getmem(", "getmem(p,",
      "dispose(q, 'a')", "mark(", "release(", "mark(p p)", "pack(", "pack(a,", "pack(a, 1,",
      "pack(a 1 s)", "unpack(", "unpack(s,", "unpack(s, a,", "unpack(i, i, i)", "moveto(",
      "moveup(a,,", "p := pointert(", "i := sizeof(", "i := sizeof(rec", "i := scanfor(",
      "i := scanwhil(c,", "i := stringcp(", "i := stringcp(a,", "crc(", "crc(c,",
      "i := abs(", "i := sqr(abs(sqr(", "i := trunc(", "b := odd(", "i := ord(",
      "c := chr(", "c := succ(", "c := pred(pred(", "i := mask(", "i := uadd(i,",
      "i := asl(", "i := umult(i,", "r := random(", "i := mergebyt(", "r := mergerea(i,",
      "splitbyt(", "splitrea(r, i,", "r := real8080(", "setjcw(", "delay(", "dater(",
      "dateset(", "cputime(", "poke(", "putport(1,", "startint(", "startpro(1,",
      "interrup(", "pause(", "i := getport(", "i := iocall(", "i := iocall(1,",
      "new(q, true, true, true, true)", "i := sizeof(sizeof)", "i := ord(ord(ord(1)))",
  };
  EXPECT_EQ(uncleanEnds(HEAD, STMTS), "");
}

}  // namespace
