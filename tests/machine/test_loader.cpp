// The assembler: line forms, and the message every malformed code file
// gives.
#include <gtest/gtest.h>

#include "machine_util.h"

namespace {

// Feeds the assembler small code files built as strings and checks what it accepts, warns about or
// rejects. Rejections arrive as a LoadError holding file, line and text, which loadErrorMessage
// turns into the printed message. Accepted programs are run, and a test sees their effect through
// the globals they store, so a typical body loads a value and stores it at offset 2 or 4. The
// expected line numbers rely on the wrapper here putting five lines before the body, which makes
// the first body line number 6.
std::string withBody(const std::string& body) { return mainProgram(body); }

// The line is where the loader reports the fault, which is 0 when the fault belongs to no single
// line, as with an empty file.
struct BadCase {
  std::string text;
  long line;
  const char* message;
};

TEST(MachineLoader, MalformedCodeFiles) {
  // A million characters without a line end: the message must quote only the start of the line,
  // followed by dots.
  std::string longLine(1000000, 'A');
  const BadCase cases[] = {
      {withBody(".FOO\n"), 6, "unknown instruction .FOO"},
      {withBody(".UJP @9\n"), 6, "undefined label @9"},
      {withBody("@5:\n.LDCI 1\n@5:\n.DEL\n"), 8, "duplicate label @5 (first at line 6)"},
      {withBody(".UGO @07\n"), 6, "undefined label @07"},
      {withBody(".UJP @4\n"), 6, "label @4 is a value, not a position"},
      {".PGM T       \n.MAI T       \nT:\n@4:\n.ENT 1,@4\n.STP\n END\n", 5, "label @4 is a position, not a frame size"},
      {withBody("@5:\n.CLP 0,@5\n"), 7, "label @5 is not the entry of a routine"},
      {withBody(".LDCI 0\n.XJP @5\n@5:\n"), 7, "jump table @5 has no entries"},
      {".PGM T       \n.PRO P       \n@3:\n.ENT 1,@4\n@9:\n.RET 0\n@4=0\n.MAI T       \nT:\n.ENT 1,@5\n"
       ".UJP @9\n.STP\n@5=0\n END\n",
       11, "jump to a label outside routine T"},
      {".PGM T       \n.PRO P       \n@3:\n.ENT 1,@4\n.RET 3\n@4=0\n END\n", 5, "word-target code is not supported (odd parameter size in RET 3)"},
      {".PGM T       \n.PRO P       \n@3:\n.ENT 1,@4\n.RET 2\n.RET 4\n@4=0\n END\n", 6,
       "RET 4 disagrees with RET 2 of routine P"},
      {withBody(".LDOA -12\n.CSP WLN.\n.DEL\n"), 7, "missing .PAR after .CSP"},
      {withBody(".LDOA -12\n.CSP ZZZ.\n.PAR 1\n"), 7, "unknown run-time routine ZZZ"},
      {withBody(".CSP PAK.\n.PAR 0\n"), 6, "run-time routine PAK is never called by compiled code"},
      {withBody(".PAR 1\n"), 6, ".PAR without a call"},
      {withBody(".LDCN\n.CXP\n.PAR 0\n"), 8, ".PAR without a call"},
      {std::string("\x01\x02\xff\n", 4), 1, "unrecognised line '\\x01\\x02\\xFF'"},
      {longLine, 1, "unrecognised line 'AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA...'"},
      {".PGM T       \n.MAI T       \nT:\n.ENT 1,@4\n.LDC", 5, "missing type letter after LDC"},
      {".PGM T       \n.MAI T       \nT:\n.ENT 1,@4\n", 4, "routine T does not end with RET or STP"},
      {withBody(".LCA 'abc\n"), 6, "unterminated string constant"},
      {withBody(".LDO 2\n"), 6, "missing type letter after LDO"},
      {withBody(".LDOQ 2\n"), 6, "bad type letter Q after LDO"},
      {withBody(".DDP\n"), 6, "instruction DDP is never written by the compiler"},
      {withBody(".LDCC 'ab'\n"), 6, "bad character constant"},
      {withBody(".LDCI 40000\n"), 6, "integer constant out of range: 40000"},
      {withBody(".LDCI 99999999999999999999\n"), 6, "integer constant out of range: 99999999999999999999"},
      {withBody(".LDCI\n"), 6, "missing operand after LDC"},
      {withBody(".LDCI 1 2\n"), 6, "unexpected text '2'"},
      {withBody(".LDCR 01.2.3       \n"), 6, "bad real constant '01.2.3'"},
      {".PGM T       \n.MAI T       \nT:\n.ENT 2,@4\n.STP\n@4=0\n END\n", 4, "ENT level out of range: 2"},
      {".PGM T       \n.MAI T       \nX:\n", 3, "name label X: does not match T"},
      {".PGM T       \n.MAI T       \n.ENT 1,@4\n", 3, "missing entry label T:"},
      {".PGM T       \n.LDCI 1\n", 2, "instruction outside a routine body"},
      {withBody("") + "@9:\n", 9, "text after the END line"},
      {".PGM T       \n.PGM U       \n", 2, "second .PGM in one file"},
      {"", 0, "no main program (.MAI) in the loaded code"},
      {withBody("@9=x\n"), 6, "missing equate value"},
      {withBody("@x:\n"), 6, "missing label number"},
      // word-target markers
      {withBody(".LDOA -6\n"), 6, "word-target code is not supported"},
      {withBody(".RESR 2\n"), 6, "word-target code is not supported"},
      {withBody(".CSP FIN.\n.PAR 13\n"), 7, "word-target code is not supported"},
  };
  for (const BadCase& c : cases) {
    // Cut to 200 characters because one of the cases is a million long.
    SCOPED_TRACE(c.text.substr(0, 200));
    // No case expects -1, so a line number that was never filled in cannot pass as a match.
    long line = -1;
    EXPECT_EQ(loadError(c.text, &line), c.message);
    EXPECT_EQ(line, c.line);
  }
  // A line of 0 leaves the number and its colon out of the message.
  EXPECT_EQ(loadErrorMessage(LoadError{"p.TIC", 57, "undefined label @9"}), "brixrun: p.TIC:57: undefined label @9");
  EXPECT_EQ(loadErrorMessage(LoadError{"p.TIC", 0, "no instructions"}), "brixrun: p.TIC: no instructions");
}

TEST(MachineLoader, AnyBytesNeverCrash) {
  // Every prefix of a real file, and the file with each byte changed.
  std::string text = withBody(".LDCI 1\n.LDCI 2\n.ADI\n.STOI 2\n.LCA 'x'\n.DEL\n.LDCR 01.5         \n.TRC\n.STOI 4\n");
  // The bound is inclusive, so both the empty file and the whole text are tried. Prefixes are
  // assembled but not run.
  for (size_t n = 0; n <= text.size(); n++) {
    Program p;
    // A LoadError is an acceptable outcome here; an exception of another type would escape and
    // fail the test.
    try {
      assemble({CodeFile{"t.TIC", text.substr(0, n)}}, p);
    } catch (const LoadError&) {
    }
  }
  // Each position takes eight values in turn, among them NUL, tab, CR, Ctrl-Z, the quote and @,
  // which matter to line and token scanning.
  for (size_t i = 0; i < text.size(); i++)
    for (int b : {0, 9, 13, 26, 39, 48, 64, 255}) {
      std::string t = text;
      t[i] = static_cast<char>(b);
      try {
        // Unlike the prefixes, a changed file that still loads is also executed. The result is
        // dropped, since a run-time error is as acceptable as a normal stop.
        runCode(t);
      } catch (const LoadError&) {
      }
    }
}

TEST(MachineLoader, LineForms) {
  // Y prefixes, CR LF line ends, comments, a segment line, blanks at the
  // ends of names, and Ctrl-Z at the start of a line ending the file.
  std::string text =
      "; a comment\r\n.SEG INIT \r\n.PGM T       \r\n.MAI T       \r\nT:  \r\n    0 .ENT 1,@4\r\n    3 .PCL 1\r\n"
      "    6 .LDCI 5\r\n    7 .STOI 2\r\n   10 .STP\r\n@4=2\r\n END\r\n\x1a garbage\n";
  RunResult r = runCode(text);
  EXPECT_EQ(r.status, 0) << r.err;
  // The 5 comes from .LDCI 5 and .STOI 2, so the numbers before the instructions did not disturb
  // them.
  EXPECT_EQ(r.global(2), 5);
  // A missing END (C- on the main body) is only a warning.
  r = runCode(".PGM T       \n.MAI T       \nT:\n.ENT 1,@4\n.STP\n@4=0\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.m->prog.warnings, std::vector<std::string>{"brixrun: t.TIC: warning: no END line"});
  // A routine announced but never given a body.
  r = runCode(".PGM T       \n.FWD Q       \n" + withBody("").substr(14));
  EXPECT_EQ(r.m->prog.warnings, std::vector<std::string>{"brixrun: t.TIC:2: warning: routine Q has no body"});
}

// The bytes of the string constant whose address is the global at 2.
std::string poolString(const RunResult& r, size_t n) {
  // The cast keeps the address in 0..65535 before it indexes memory. The caller gives the length,
  // so NUL bytes can be compared too.
  uint16_t a = static_cast<uint16_t>(r.global(2));
  return std::string(reinterpret_cast<const char*>(r.m->mem + a), n);
}

TEST(MachineLoader, StringConstants) {
  // The quote inside the constant is not doubled, yet it does not end it.
  RunResult r = runCode(withBody(".LCA 'it's'\n.STOA 2\n"));
  EXPECT_EQ(poolString(r, 5), std::string("it's\0", 5));
  // The length leaves out the closing NUL: 4 for it's, although five bytes are compared above.
  EXPECT_EQ(r.m->mem[r.global(2) - 1], 4);  // the length byte
  // line ends inside the constant, LF and CR LF, are part of it
  r = runCode(withBody(".LCA 'a\nb\r\nc'\n.STOA 2\n"));
  // Seven bytes: a, LF, b, CR, LF, c and the NUL. The CR is kept, although at the end of an
  // ordinary line it is ignored.
  EXPECT_EQ(poolString(r, 7), std::string("a\nb\r\nc\0", 7));
  r = runCode(withBody(".LCA ''\n.STOA 2\n"));
  // An empty constant still has an address, and a NUL is stored there.
  EXPECT_EQ(poolString(r, 1), std::string("\0", 1));
  // a constant that is a quote, and equal constants sharing one entry
  r = runCode(withBody(".LDCC '''\n.STOC 4\n.LCA 'ab'\n.LCA 'ab'\n.EQUA\n.STOB 6\n"));
  EXPECT_EQ(r.bytes(4)[0], '\'');
  // .EQUA compares the two addresses, not the characters, so 1 shows that both .LCA lines gave the
  // same entry.
  EXPECT_EQ(r.bytes(6)[0], 1);
}

TEST(MachineLoader, StructuredTypeTransferStopsWhenRun) {
  RunResult r = runCode(withBody(".LDOM 4\n"));
  // Loading succeeds with one warning; the error comes only when the instruction is reached, so a
  // program that never executes it can still run.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.firstLine(), "Run-time error 1: Invalid DOS function code (type transfer of a structured value (.LDOM) is not supported)");
  EXPECT_EQ(r.m->prog.warnings.size(), 1u);
}

}  // namespace

namespace {

TEST(MachineLoader, CodeFilesThatCannotBeRead) {
  // Joins the message and the error's status into one string, so each check covers both. A path
  // that could be read gives "read", which matches neither expectation.
  auto status = [](const std::string& path) {
    try {
      readCodeFile(path);
    } catch (const LoadError& e) {
      return loadErrorMessage(e) + " " + std::to_string(e.status);
    }
    return std::string("read");
  };
  EXPECT_EQ(status("/nonexistent-brixrun-test.TIC"), "brixrun: /nonexistent-brixrun-test.TIC: File not found 2");
  // A directory is reported as access denied, not as missing.
  EXPECT_EQ(status("/"), "brixrun: /: File access denied 5");
}

}  // namespace
