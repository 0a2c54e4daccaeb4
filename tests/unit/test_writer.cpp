// The code-file writer: text and code-size count of every operation, and
// the instruction and run-time routine tables it reads.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "pcode/pcode.h"
#include "source/source.h"
#include "symbols/symbols.h"

// The compiler has its own FAIL.
#define GTEST_DONT_DEFINE_FAIL 1
#include <gtest/gtest.h>

namespace {

// Returns a compiler that is ready for calls to the writer without compiling any source. PARMVALUE
// is set before startRun because the FIN entry of the tables depends on it. rewriteMemory sends
// the code file to memory, where codeText reads it back.
std::unique_ptr<Compiler> writerCompiler(int parm = 0) {
  auto C = std::make_unique<Compiler>();
  C->PARMVALUE = parm;
  startRun(*C);
  openScopes(*C);
  C->PRR.rewriteMemory();
  return C;
}

// Flushes before reading, so that output still held in a buffer is part of the text compared.
std::string codeText(Compiler& C) {
  C.PRR.flush();
  return C.PRR.text();
}

// Error entries are numbered from 1 to ERRINX, so slot 0 is not read. The numbers come back in
// list order, which lets a test check both which errors were reported and how many.
std::vector<int> diagsOf(Compiler& C) {
  std::vector<int> v;
  for (int i = 1; i <= C.ERRINX; i++) v.push_back(C.ERRLIST[static_cast<size_t>(i)].NMR);
  return v;
}

// The form decides which field receives inner: host type, element type, pointed-to type or set
// base. For other forms, such as RECORDS or FILES, inner is ignored. No sizes are filled in here,
// so a test that needs one must set it itself.
STP makeType(Compiler& C, STRUCTFORM f, STP inner = nullptr) {
  STP t = newRec<STRUCTURE>(C);
  t->FORM = f;
  if (f == SUBRANGE) t->RANGETYPE = inner;
  if (f == ARRAYS) t->AELTYPE = inner;
  if (f == POINTER) t->ELTYPE = inner;
  if (f == POWER) t->ELSET = inner;
  return t;
}

// Both bounds are inclusive and are stored as given, without a check against the host or that lo
// is not above hi.
STP subrangeOf(Compiler& C, STP host, int lo, int hi) {
  STP t = makeType(C, SUBRANGE, host);
  t->MIN.IVAL = lo;
  t->MAX.IVAL = hi;
  return t;
}

// Builds an enumeration with the ordinals 0 to n-1. The constants are chained from the highest
// down, so FCONST ends at the last one. With n = 4 the chain runs 3, 2, 1, 0, and CHECKBNDS is
// expected to derive the bounds 0,3 from it. With n = 0 FCONST stays null.
STP enumOf(Compiler& C, int n) {
  STP t = makeType(C, SCALAR);
  t->SCALKIND = DECLARED;
  CTP prev = nullptr;
  for (int i = 0; i < n; i++) {
    CTP k = newRec<IDENTIFIER>(C);
    k->KLASS = KONST;
    k->IDTYPE = t;
    k->VALUES.IVAL = i;
    k->NEXT = prev;
    prev = k;
  }
  t->FCONST = prev;
  return t;
}

CSP setConst(Compiler& C, std::initializer_list<int> members) {
  CSP s = newRec<CONSTREC>(C);
  s->CCLASS = PSET;
  for (int m : members) s->PVAL.add(m);
  return s;
}

// Places the text inside a chunk from index first on. For "it's" with the default 3, the
// characters take indexes 3 to 6 and LAST is 6. An empty text gives LAST = first - 1 and length 0.
// Other start values let the tests reach the two ends of the chunk.
CSP strConst(Compiler& C, const std::string& text, int first = 3) {
  STRPT t = newRec<STRTAB>(C);
  for (size_t i = 0; i < text.size(); i++) t->CH[first + static_cast<int>(i)] = text[i];
  t->LAST = first + static_cast<int>(text.size()) - 1;
  CSP s = newRec<CONSTREC>(C);
  s->CCLASS = STRG;
  s->STRTABLE = t;
  s->STRFIRST = first;
  s->STRLEN = static_cast<int>(text.size());
  return s;
}

// The first character of digits is the sign column: a blank for positive, a minus for negative.
// That is why callers pass " 0.25" rather than "0.25", and why the negative case prints as
// .LDCR-0.25 with no blank between.
CSP realConst(Compiler& C, const char* digits) {
  CSP r = newRec<CONSTREC>(C);
  r->CCLASS = REEL;
  r->RVAL = DIGSTRING::of(digits);
  return r;
}

// One table entry: op is run on a new compiler, text is the exact output expected, and count is
// the growth of IC, not its final value.
struct Row {
  const char* what;
  std::function<void(Compiler&)> op;
  std::string text;
  int count;
};

// A new compiler for each row keeps labels, diagnostics and line records of one row from reaching
// the next. A row must finish without diagnostics, so cases that expect an error need a test of
// their own.
void runRows(const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    auto C = writerCompiler();
    // Starting at 100 rather than 0 shows that an operation adds to the counter instead of setting
    // it.
    C->IC = 100;
    r.op(*C);
    EXPECT_EQ(codeText(*C), r.text) << r.what;
    EXPECT_EQ(C->IC - 100, r.count) << r.what;
    EXPECT_TRUE(diagsOf(*C).empty()) << r.what;
  }
}

// ------------------------------------------------------------ instruction lines

TEST(Writer, PlainOperands) {
  // CHR and PAR are written but add nothing to the code size. GEN2 prints operands only for the
  // operations it knows to have them, so DUP with 7 and 8 comes out as a bare .DUP and counts only
  // its base size.
  runRows({
      {"GEN0 ADI", [](Compiler& C) { GEN0(C, ADI_); }, ".ADI\n", 1},
      {"GEN0 STP", [](Compiler& C) { GEN0(C, STP_); }, ".STP\n", 2},
      {"GEN0 CHR (size 0)", [](Compiler& C) { GEN0(C, CHR_); }, ".CHR\n", 0},
      {"GEN1 LAO", [](Compiler& C) { GEN1(C, LAO_, 5); }, ".LAO 5\n", 3},
      {"GEN1 negative", [](Compiler& C) { GEN1(C, IXA_, -12); }, ".IXA -12\n", 1},
      {"GEN1 PAR", [](Compiler& C) { GEN1(C, PAR_, 1); }, ".PAR 1\n", 0},
      {"GEN2 other op", [](Compiler& C) { GEN2(C, DUP_, 7, 8); }, ".DUP\n", 1},
  });
}

// The first argument selects the constant's type: 1 integer, 3 boolean, 4 nil, 6 character. Size
// depends on the value: 1 up to 93, 2 up to 255, 3 above that, and one more when negative, so -94
// takes 2 + 1 = 3. Characters 32 to 254 are written in quotes and the rest as LDCI with the
// number. The size of a character is taken from its code modulo 256: 256 counts as 0 and gives 1,
// while -1 counts as 255 and gives 2.
TEST(Writer, LoadConstantForms) {
  // Captures type and v by value because the returned function runs later, when the parameters of
  // this call are gone.
  auto ldc = [](int type, int v) { return [=](Compiler& C) { GEN2(C, LDC_, type, v); }; };
  runRows({
      {"int 0", ldc(1, 0), ".LDCI 0\n", 1},
      {"int 93", ldc(1, 93), ".LDCI 93\n", 1},
      {"int 94", ldc(1, 94), ".LDCI 94\n", 2},
      {"int 255", ldc(1, 255), ".LDCI 255\n", 2},
      {"int 256", ldc(1, 256), ".LDCI 256\n", 3},
      {"int 32767", ldc(1, 32767), ".LDCI 32767\n", 3},
      {"int -1", ldc(1, -1), ".LDCI -1\n", 2},
      {"int -94", ldc(1, -94), ".LDCI -94\n", 3},
      {"int -256", ldc(1, -256), ".LDCI -256\n", 4},
      {"int -32768", ldc(1, -32768), ".LDCI -32768\n", 4},
      {"boolean", ldc(3, 1), ".LDCB 1\n", 1},
      {"nil", ldc(4, 0), ".LDCN\n", 1},
      {"char A", ldc(6, 65), ".LDCC 'A'\n", 1},
      {"char blank", ldc(6, 32), ".LDCC ' '\n", 1},
      {"char quote", ldc(6, 39), ".LDCC '''\n", 1},
      {"char 93", ldc(6, 93), ".LDCC ']'\n", 1},
      {"char 94", ldc(6, 94), ".LDCC '^'\n", 2},
      {"char 254", ldc(6, 254), std::string(".LDCC '") + '\xFE' + "'\n", 2},
      {"char 255", ldc(6, 255), ".LDCI 255\n", 2},
      {"char 31", ldc(6, 31), ".LDCI 31\n", 1},
      {"char 10", ldc(6, 10), ".LDCI 10\n", 1},
      {"char 256 (code 0)", ldc(6, 256), ".LDCI 256\n", 1},
      {"char -1 (code 255)", ldc(6, -1), ".LDCI -1\n", 2},
  });
}

// LAR takes 2 for level difference 0 or 1 with a displacement from -127 to 127, and 4 otherwise.
// Level 2 is therefore long even with displacement 0. Comparisons print and count the length only
// for type M: 1 for the operation plus the size of the length as a constant, so 300 gives 1 + 3 =
// 4.
TEST(Writer, AddressesAndComparisons) {
  runRows({
      {"LAR short", [](Compiler& C) { GEN2(C, LAR_, 1, 127); }, ".LAR 1,127\n", 2},
      {"LAR -127", [](Compiler& C) { GEN2(C, LAR_, 0, -127); }, ".LAR 0,-127\n", 2},
      {"LAR long displacement", [](Compiler& C) { GEN2(C, LAR_, 1, 128); }, ".LAR 1,128\n", 4},
      {"LAR -128", [](Compiler& C) { GEN2(C, LAR_, 0, -128); }, ".LAR 0,-128\n", 4},
      {"LAR far level", [](Compiler& C) { GEN2(C, LAR_, 2, 0); }, ".LAR 2,0\n", 4},
      {"LDR via GEN2", [](Compiler& C) { GEN2(C, LDR_, 0, -10); }, ".LDR 0,-10\n", 2},
      {"LES integer", [](Compiler& C) { GEN2(C, LES_, 'I', 2); }, ".LESI\n", 1},
      {"EQU real", [](Compiler& C) { GEN2(C, EQU_, 'R', 4); }, ".EQUR\n", 1},
      {"NEQ multi-byte 4", [](Compiler& C) { GEN2(C, NEQ_, 'M', 4); }, ".NEQM 4\n", 2},
      {"GEQ multi-byte 100", [](Compiler& C) { GEN2(C, GEQ_, 'M', 100); }, ".GEQM 100\n", 3},
      {"LEQ multi-byte 300", [](Compiler& C) { GEN2(C, LEQ_, 'M', 300); }, ".LEQM 300\n", 4},
  });
}

TEST(Writer, TypeLetters) {
  auto C0 = writerCompiler();
  struct TRow {
    const char* what;
    std::function<STP(Compiler&)> type;
    std::string letter;
  } rows[] = {
      {"integer", [](Compiler& C) { return C.INTPTR; }, "I"},
      {"boolean", [](Compiler& C) { return C.BOOLPTR; }, "B"},
      {"char", [](Compiler& C) { return C.CHARPTR; }, "C"},
      {"real", [](Compiler& C) { return C.REALPTR; }, "R"},
      {"enumeration", [](Compiler& C) { return enumOf(C, 3); }, "I"},
      {"subrange of char", [](Compiler& C) { return subrangeOf(C, C.CHARPTR, 65, 90); }, "C"},
      {"subrange of enum", [](Compiler& C) { return subrangeOf(C, enumOf(C, 4), 1, 2); }, "I"},
      {"pointer", [](Compiler& C) { return makeType(C, POINTER, C.INTPTR); }, "A"},
      {"nil", [](Compiler& C) { return C.NILPTR; }, "A"},
      {"set", [](Compiler& C) { return makeType(C, POWER, C.CHARPTR); }, "S"},
      {"array", [](Compiler& C) { return makeType(C, ARRAYS, C.CHARPTR); }, "M"},
      {"record", [](Compiler& C) { return makeType(C, RECORDS); }, "M"},
      {"no type", [](Compiler&) { return STP{nullptr}; }, ""},
  };
  // One type is passed through all three typed generators, since the letter must come out the same
  // with no operand, one operand or two. A subrange takes the letter of its host, and an
  // enumeration counts as integer. A null type gives no letter and no diagnostic.
  for (const TRow& r : rows) {
    auto C = writerCompiler();
    STP t = r.type(*C);
    GEN0T(*C, STI_, t);
    GEN1T(*C, LDO_, 2, t);
    GEN2T(*C, STR_, 0, -4, t);
    EXPECT_EQ(codeText(*C), ".STI" + r.letter + "\n.LDO" + r.letter + " 2\n.STR" + r.letter + " 0,-4\n")
        << r.what;
    // The type letter does not change the size: STI adds 1, LDO 3 and STR with a short address 2.
    EXPECT_EQ(C->IC, 1 + 3 + 2) << r.what;
    EXPECT_TRUE(diagsOf(*C).empty()) << r.what;
  }
}

// These forms have no letter, so XNOTYP is reported once, yet the instruction is still written and
// counted. This differs from a null type, which passes without a report.
TEST(Writer, NoTypeLetterForFilesAndVariantParts) {
  for (STRUCTFORM f : {FILES, TAGFLD, VARIANT}) {
    auto C = writerCompiler();
    GEN1T(*C, LDO_, 4, makeType(*C, f));
    EXPECT_EQ(codeText(*C), ".LDO 4\n");
    EXPECT_EQ(C->IC, 3);
    EXPECT_EQ(diagsOf(*C), std::vector<int>{XNOTYP});
  }
}

// RES of a real counts one more than RES of other types. CHK adds the constant size of both bounds
// to its own 1: for -1 and 300 that is 1 + 2 + 3 = 6, and for 1 and 10 it is 1 + 1 + 1 = 3. CKB
// has a fixed size of 5 whatever its bounds.
TEST(Writer, ResultAndCheckExtras) {
  runRows({
      {"RES real", [](Compiler& C) { GEN1T(C, RES_, 0, C.REALPTR); }, ".RESR 0\n", 2},
      {"RES integer", [](Compiler& C) { GEN1T(C, RES_, 0, C.INTPTR); }, ".RESI 0\n", 1},
      {"LDO real has no extra", [](Compiler& C) { GEN1T(C, LDO_, 6, C.REALPTR); }, ".LDOR 6\n", 3},
      {"CHK integer bounds", [](Compiler& C) { GEN2T(C, CHK_, -1, 300, C.INTPTR); }, ".CHKI -1,300\n", 6},
      {"CHK small integer bounds", [](Compiler& C) { GEN2T(C, CHK_, 1, 10, C.INTPTR); }, ".CHKI 1,10\n", 3},
      {"CKB has no extra", [](Compiler& C) { GEN2T(C, CKB_, 1, 300, C.INTPTR); }, ".CKBI 1,300\n", 5},
  });
}

// Only the plain char check counts its bounds: 1 + 1 for 0 + 2 for 255 = 4. Subranges,
// enumerations and boolean count 1 even with wide bounds such as -300,300, so CHECKBNDS does not
// size them as GEN2T does. Types without narrower bounds to test produce neither code nor a
// diagnostic.
TEST(Writer, BoundsChecks) {
  runRows({
      {"char", [](Compiler& C) { CHECKBNDS(C, C.CHARPTR); }, ".CHKC 0,255\n", 4},
      {"subrange of integer", [](Compiler& C) { CHECKBNDS(C, subrangeOf(C, C.INTPTR, 1, 10)); }, ".CHKI 1,10\n", 1},
      {"wide subrange", [](Compiler& C) { CHECKBNDS(C, subrangeOf(C, C.INTPTR, -300, 300)); },
       ".CHKI -300,300\n", 1},
      {"subrange of char", [](Compiler& C) { CHECKBNDS(C, subrangeOf(C, C.CHARPTR, 97, 122)); },
       ".CHKC 97,122\n", 1},
      {"enumeration", [](Compiler& C) { CHECKBNDS(C, enumOf(C, 4)); }, ".CHKI 0,3\n", 1},
      {"boolean", [](Compiler& C) { CHECKBNDS(C, C.BOOLPTR); }, ".CHKB 0,1\n", 1},
      {"integer", [](Compiler& C) { CHECKBNDS(C, C.INTPTR); }, "", 0},
      {"real", [](Compiler& C) { CHECKBNDS(C, C.REALPTR); }, "", 0},
      {"no type", [](Compiler& C) { CHECKBNDS(C, nullptr); }, "", 0},
      {"pointer", [](Compiler& C) { CHECKBNDS(C, C.NILPTR); }, "", 0},
      {"array", [](Compiler& C) { CHECKBNDS(C, makeType(C, ARRAYS, C.CHARPTR)); }, "", 0},
  });
}

// A set is built from runs of neighbouring members. A single member gives LDCI and SGS, a longer
// run gives its two ends and SRS, and UNI joins every run after the first. The empty set is
// written as the range 1..0. For [94..96, 127] the size is 2+2+1 for the first run, 2+1 for the
// second and 1 for UNI, which makes 9. A string takes 2 plus its length, and a quote inside it is
// not doubled. A real takes 5 and is padded to 14 characters.
TEST(Writer, Constants) {
  runRows({
      {"set [1, 3..5, 9]", [](Compiler& C) { GENSETCONST(C, setConst(C, {1, 3, 4, 5, 9})); },
       ".LDCI 1\n.SGS\n.LDCI 3\n.LDCI 5\n.SRS\n.UNI\n.LDCI 9\n.SGS\n.UNI\n", 9},
      {"set [2, 3]", [](Compiler& C) { GENSETCONST(C, setConst(C, {2, 3})); }, ".LDCI 2\n.LDCI 3\n.SRS\n", 3},
      {"set []", [](Compiler& C) { GENSETCONST(C, setConst(C, {})); }, ".LDCI 1\n.LDCI 0\n.SRS\n", 3},
      {"set [0, 127]", [](Compiler& C) { GENSETCONST(C, setConst(C, {0, 127})); },
       ".LDCI 0\n.SGS\n.LDCI 127\n.SGS\n.UNI\n", 6},
      {"set [94..127]", [](Compiler& C) { GENSETCONST(C, setConst(C, {94, 95, 96, 127})); },
       ".LDCI 94\n.LDCI 96\n.SRS\n.LDCI 127\n.SGS\n.UNI\n", 9},
      {"real 0.25", [](Compiler& C) { GENREALCONST(C, realConst(C, " 0.25")); }, ".LDCR 0.25         \n", 5},
      {"real 3.5e-2", [](Compiler& C) { GENREALCONST(C, realConst(C, " 03.5e-2")); }, ".LDCR 03.5e-2      \n", 5},
      {"real -0.25", [](Compiler& C) { GENREALCONST(C, realConst(C, "-0.25")); }, ".LDCR-0.25         \n", 5},
      {"string with quote", [](Compiler& C) { GENLCA(C, strConst(C, "it's")); }, ".LCA 'it's'\n", 6},
      {"string at chunk start", [](Compiler& C) { GENLCA(C, strConst(C, "AB", 1)); }, ".LCA 'AB'\n", 4},
      {"string at chunk end", [](Compiler& C) { GENLCA(C, strConst(C, "XYZ", 498)); }, ".LCA 'XYZ'\n", 5},
      {"empty string", [](Compiler& C) { GENLCA(C, strConst(C, "")); }, ".LCA ''\n", 2},
  });
}

// The .PAR line after a .CSP adds no size, so a call counts 2 however many parameters it has. FJS
// counts 3 like FJP, although UJS is shorter than UJP. UGO and UGS print the label with three
// digits, the form PUTGOLABEL writes, so that jump and label match. CUP with level difference 0 is
// written as CLP but keeps the size 3 of CUP, not the 2 that the table holds for CLP.
TEST(Writer, JumpsAndCalls) {
  runRows({
      {"CSP WRI", [](Compiler& C) { GENSTP(C, WRI_); }, ".CSP WRI.\n.PAR 3\n", 2},
      {"CSP renamed MPA", [](Compiler& C) { GENSTP(C, UMU_); }, ".CSP MPA.\n.PAR 1\n", 2},
      {"CSP renamed DVA", [](Compiler& C) { GENSTP(C, UDV_); }, ".CSP DVA.\n.PAR 1\n", 2},
      {"CSP FIN", [](Compiler& C) { GENSTP(C, FIN_); }, ".CSP FIN.\n.PAR 9\n", 2},
      {"CSP unlisted", [](Compiler& C) { GENSTP(C, UAD_); }, ".CSP XXX.\n.PAR 0\n", 2},
      {"FJP", [](Compiler& C) { GENFJP(C, FJP_, 6); }, ".FJP @6\n", 3},
      {"FJS counts as FJP", [](Compiler& C) { GENFJP(C, FJS_, 6); }, ".FJS @6\n", 3},
      {"FJP after boolean", [](Compiler& C) { C.GATTR.TYPTR = C.BOOLPTR; GENFJP(C, FJP_, 8); }, ".FJP @8\n", 3},
      {"UJP", [](Compiler& C) { GENUJPXJP(C, UJP_, 12); }, ".UJP @12\n", 3},
      {"UJS", [](Compiler& C) { GENUJPXJP(C, UJS_, 5); }, ".UJS @5\n", 2},
      {"XJP", [](Compiler& C) { GENUJPXJP(C, XJP_, 7); }, ".XJP @7\n", 1},
      {"XJC", [](Compiler& C) { GENUJPXJP(C, XJC_, 7); }, ".XJC @7\n", 2},
      {"FJP by GENUJPXJP", [](Compiler& C) { GENUJPXJP(C, FJP_, 9); }, ".FJP @9\n", 3},
      {"UGO to a statement label", [](Compiler& C) { GENUJPXJP(C, UGO_, 12); }, ".UGO @012\n", 3},
      {"UGS to a statement label", [](Compiler& C) { GENUJPXJP(C, UGS_, 12); }, ".UGS @012\n", 2},
      {"CUP level difference 0 as CLP", [](Compiler& C) { GENCUPENT(C, CUP_, 0, 7); }, ".CLP 0,@7\n", 3},
      {"CUP", [](Compiler& C) { GENCUPENT(C, CUP_, 1, 7); }, ".CUP 1,@7\n", 3},
      {"ENT", [](Compiler& C) { GENCUPENT(C, ENT_, 1, 4); }, ".ENT 1,@4\n", 3},
      {"ENT level 0 stays ENT", [](Compiler& C) { GENCUPENT(C, ENT_, 0, 4); }, ".ENT 0,@4\n", 3},
      {"CGP", [](Compiler& C) { GENCGPCIP(C, CGP_, 0, ALPHA::of("INC1")); }, ".CGP 0,INC1    \n", 2},
      {"CIP", [](Compiler& C) { GENCGPCIP(C, CIP_, 2, ALPHA::of("LONGNAME")); }, ".CIP 2,LONGNAME\n", 2},
  });
}

// The type check does not depend on code being produced. With CODEON set the wrong condition is
// reported and the jump still written; with it cleared the report stays, while nothing is counted.
TEST(Writer, ConditionalJumpChecksTheConditionType) {
  auto C = writerCompiler();
  C->GATTR.TYPTR = C->INTPTR;
  GENFJP(*C, FJP_, 6);
  EXPECT_EQ(codeText(*C), ".FJP @6\n");  // still generated
  EXPECT_EQ(diagsOf(*C), std::vector<int>{XILLGLEX});
  auto D = writerCompiler();
  D->GATTR.TYPTR = D->INTPTR;
  D->CODEON = false;
  GENFJP(*D, FJP_, 6);
  EXPECT_EQ(diagsOf(*D), std::vector<int>{XILLGLEX});
  EXPECT_EQ(D->IC, 0);
}

// None of these lines changes the counter, not even MAI, whose table size is 2. Names used as
// labels lose their trailing blanks, while declarations pad them to eight characters. The segment
// name is printed to the given length, so INIT with 5 gets one blank; a length of 99 is cut to 28
// characters, here AB and 26 blanks.
TEST(Writer, LabelsDeclarationsAndEquates) {
  runRows({
      {"label", [](Compiler& C) { PUTLABEL(C, 5); }, "@5:\n", 0},
      {"statement label", [](Compiler& C) { PUTGOLABEL(C, 12); }, "@012:\n", 0},
      {"name label", [](Compiler& C) { PUTALPHALBL(C, ALPHA::of("DEMO")); }, "DEMO:\n", 0},
      {"full name label", [](Compiler& C) { PUTALPHALBL(C, ALPHA::of("ABCDEFGH")); }, "ABCDEFGH:\n", 0},
      {"PGM", [](Compiler& C) { GENALPHADECL(C, PGM_, ALPHA::of("DEMO")); }, ".PGM DEMO    \n", 0},
      {"MAI is counted by its caller", [](Compiler& C) { GENALPHADECL(C, MAI_, ALPHA::of("DEMO")); },
       ".MAI DEMO    \n", 0},
      {"PRO", [](Compiler& C) { GENALPHADECL(C, PRO_, ALPHA::of("INC1")); }, ".PRO INC1    \n", 0},
      {"FWD by label", [](Compiler& C) { GENLBLDECL(C, FWD_, 9); }, ".FWD @9\n", 0},
      {"equate", [](Compiler& C) { GENEQUATE(C, 4, 2); }, "@4=2\n", 0},
      {"negative equate", [](Compiler& C) { GENEQUATE(C, 6, -12); }, "@6=-12\n", 0},
      {"end", [](Compiler& C) { GENEND(C); }, " END\n", 0},
      {"segment", [](Compiler& C) { GENSEGMENT(C, FNTYP::of("INIT"), 5); }, ".SEG INIT \n", 0},
      {"segment, length cut to the name", [](Compiler& C) { GENSEGMENT(C, FNTYP::of("AB"), 99); },
       ".SEG AB" + std::string(26, ' ') + "\n", 0},
  });
}

// INTLABEL holds the last label given out, so GENLABEL steps it first and then returns it: from 2
// the first result is 3. It only reserves a number; writing the label is left to PUTLABEL.
TEST(Writer, GenLabelCountsOn) {
  auto C = writerCompiler();
  EXPECT_EQ(C->INTLABEL, 2);
  int a = 0, b = 0;
  GENLABEL(*C, a);
  GENLABEL(*C, b);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 4);
  C->INTLABEL = 1000;  // the @ option
  GENLABEL(*C, a);
  EXPECT_EQ(a, 1001);
  EXPECT_EQ(codeText(*C), "");
}

// ------------------------------------------------------------ line records and prefix

TEST(Writer, LineNumberRecordBeforeTheFirstInstructionOnly) {
  // A new value in LASTLINUMOUT leads to one .PCL record ahead of the next instruction. Labels and
  // declarations do not use it up: after the change to 6, .PGM is written first and the record
  // waits for the .CSP.
  auto C = writerCompiler();
  C->LASTLINUMOUT = 4;
  PUTLABEL(*C, 5);  // a label line never carries a record
  GEN2(*C, LDC_, 1, 5);
  GEN1T(*C, STO_, 2, C->INTPTR);
  GENSTP(*C, WLN_);
  C->LASTLINUMOUT = 6;
  GENALPHADECL(*C, PGM_, ALPHA::of("X"));  // nor a declaration line
  GENSTP(*C, WLN_);
  EXPECT_EQ(codeText(*C), "@5:\n.PCL 4\n.LDCI 5\n.STOI 2\n.CSP WLN.\n.PAR 1\n.PGM X       \n.PCL 6\n.CSP WLN.\n.PAR 1\n");
  // In order: 3 for the first record, 1 for LDCI, 3 for STOI, 2 for the call, then 3 for the
  // second record and 2 for the last call.
  EXPECT_EQ(C->IC, 3 + 1 + 3 + 2 + 3 + 2);
  EXPECT_EQ(C->LINUMPUT, 6);
}

TEST(Writer, CounterPrefixOfTheYOption) {
  // The prefix is the counter before the instruction is added, right-aligned in five columns. From
  // 5, the record shows 5, LDCI shows 5 + 3 = 8 and the call shows 8 + 1 = 9. Lines without code
  // of their own, such as .PAR, labels and equates, get no prefix.
  auto C = writerCompiler();
  C->OPTIONSTATE.ISON[YOPT] = true;
  C->IC = 5;
  C->LASTLINUMOUT = 4;
  GEN2(*C, LDC_, 1, 5);
  GENSTP(*C, WRI_);
  PUTLABEL(*C, 7);
  GENEQUATE(*C, 4, 2);
  // A five-digit value fills the whole column, and the blank before the operation must still be
  // there.
  C->IC = 12345;
  GEN0(*C, ADI_);
  EXPECT_EQ(codeText(*C), "    5 .PCL 4\n    8 .LDCI 5\n    9 .CSP WRI.\n.PAR 3\n@7:\n@4=2\n12345 .ADI\n");
}

// ------------------------------------------------------------ the two switches

TEST(Writer, CodeOptionOffCountsWithoutWriting) {
  // With the C option off the counter keeps moving although instructions are not written. The
  // sizes can be smaller than with it on, because some extras are added only when the line is
  // written: LDC of 300 counts 1 here instead of 3, and LAR 3,500 counts 2 instead of 4.
  auto C = writerCompiler();
  C->OPTIONSTATE.ISON[COPT] = false;
  C->LASTLINUMOUT = 4;
  GEN2(*C, LDC_, 1, 300);  // value-dependent extras only while written
  EXPECT_EQ(C->IC, 1);
  GEN2(*C, LAR_, 3, 500);
  EXPECT_EQ(C->IC, 3);
  // Here the extras do count: 1 + 1 for the bound 0 + 2 for 255 = 4, which takes the counter from
  // 3 to 7.
  GEN2T(*C, CHK_, 0, 255, C->CHARPTR);  // the check extras are counted
  EXPECT_EQ(C->IC, 7);
  GEN1T(*C, RES_, 0, C->REALPTR);
  EXPECT_EQ(C->IC, 9);
  GENLCA(*C, strConst(*C, "abc"));
  EXPECT_EQ(C->IC, 14);
  GENREALCONST(*C, realConst(*C, " 1.0"));
  EXPECT_EQ(C->IC, 19);
  GENSETCONST(*C, setConst(*C, {100}));  // LDCI 100 without its extra, SGS
  EXPECT_EQ(C->IC, 21);
  GENSTP(*C, WRI_);
  GENCUPENT(*C, CUP_, 0, 7);
  GENUJPXJP(*C, UGO_, 3);
  // The call adds 2, the CUP 3 and the UGO 3, so the counter ends at 29.
  EXPECT_EQ(C->IC, 21 + 2 + 3 + 3);
  EXPECT_EQ(C->LINUMPUT, 0);  // no record was written or counted
  PUTLABEL(*C, 1);
  PUTGOLABEL(*C, 1);
  PUTALPHALBL(*C, ALPHA::of("A"));
  GENALPHADECL(*C, PGM_, ALPHA::of("A"));
  GENLBLDECL(*C, FWD_, 1);
  EXPECT_EQ(codeText(*C), "");
  // Equates, the end line and the segment line do not depend on the C option and are written all
  // the same.
  GENEQUATE(*C, 4, 2);
  GENEND(*C);
  GENSEGMENT(*C, FNTYP::of("S"), 2);
  EXPECT_EQ(codeText(*C), "@4=2\n END\n.SEG S \n");
}

// CODEON is the stronger switch: instructions are neither written nor counted, and no line record
// appears. GENEND is silent here too, unlike with the C option off, while equates and segment
// lines still go out.
TEST(Writer, CodeOffWritesAndCountsNothing) {
  auto C = writerCompiler();
  C->CODEON = false;
  C->LASTLINUMOUT = 4;
  GEN0(*C, ADI_);
  GEN1(*C, LAO_, 1);
  GEN2(*C, LDC_, 1, 300);
  GEN0T(*C, STI_, C->INTPTR);
  GEN1T(*C, RES_, 0, C->REALPTR);
  GEN2T(*C, CHK_, 0, 255, C->CHARPTR);
  CHECKBNDS(*C, C->CHARPTR);
  GENLCA(*C, strConst(*C, "abc"));
  GENREALCONST(*C, realConst(*C, " 1.0"));
  GENSETCONST(*C, setConst(*C, {1, 2}));
  GENSTP(*C, WRI_);
  GENFJP(*C, FJP_, 1);
  GENUJPXJP(*C, UJP_, 1);
  GENCUPENT(*C, CUP_, 0, 1);
  GENCGPCIP(*C, CGP_, 0, ALPHA::of("A"));
  PUTLABEL(*C, 1);
  PUTGOLABEL(*C, 1);
  PUTALPHALBL(*C, ALPHA::of("A"));
  GENALPHADECL(*C, PGM_, ALPHA::of("A"));
  GENLBLDECL(*C, FWD_, 1);
  GENEND(*C);
  EXPECT_EQ(C->IC, 0);
  EXPECT_EQ(C->LINUMPUT, 0);
  EXPECT_EQ(codeText(*C), "");
  GENEQUATE(*C, 4, 2);
  GENSEGMENT(*C, FNTYP::of("S"), 2);
  EXPECT_EQ(codeText(*C), "@4=2\n.SEG S \n");
}

// ------------------------------------------------------------ bad input

TEST(Writer, CounterNeverPassesSixteenBits) {
  // The counter stops at 32767. LAO takes 32764 exactly to that limit without an error. The STP
  // after it would need 32769, so the counter stays where it is and XINTOVF is reported.
  auto C = writerCompiler();
  C->IC = 32764;
  GEN1(*C, LAO_, 1);  // ends at 32767: still fits
  EXPECT_EQ(C->IC, 32767);
  EXPECT_EQ(C->TOTALERR, 0);
  GEN0(*C, STP_);
  EXPECT_EQ(C->IC, 32767);
  EXPECT_EQ(diagsOf(*C), std::vector<int>{XINTOVF});
  // One report for the body, with the C option off as well.
  GEN0(*C, STP_);
  // Turning the C option off leads through the path that only counts, which must respect the same
  // limit and must not report a second time.
  C->OPTIONSTATE.ISON[COPT] = false;
  GEN1(*C, LAO_, 1);
  EXPECT_EQ(C->IC, 32767);
  EXPECT_EQ(C->TOTALERR, 1);
}

// Each value outside the 16-bit range gives its own XINTOVF, whether it is an operand, a negative
// constant or the right side of an equate.
TEST(Writer, ValuesBeyondSixteenBitsAreRefused) {
  auto C = writerCompiler();
  GEN1(*C, LAO_, 40000);
  GEN2(*C, LDC_, 1, -40000);
  GENEQUATE(*C, 4, 70000);
  EXPECT_EQ(diagsOf(*C), (std::vector<int>{XINTOVF, XINTOVF, XINTOVF}));
  // At the highest label number GENLABEL reports an error and leaves INTLABEL unchanged instead of
  // stepping it to 32768.
  C->INTLABEL = 32767;
  int lab = 0;
  GENLABEL(*C, lab);
  EXPECT_EQ(C->INTLABEL, 32767);
  EXPECT_EQ(C->TOTALERR, 4);
}

TEST(Writer, OperationsOutsideTheTablesEndTheRun) {
  // Operation and routine numbers are used as indexes into the name and size tables, so a number
  // outside them must end the run with RunFailure 201 instead of reading past the table.
  std::vector<std::function<void(Compiler&)>> ops = {
      [](Compiler& C) { GEN0(C, XXX_); },
      [](Compiler& C) { GEN1(C, static_cast<PCODE>(200), 0); },
      [](Compiler& C) { GEN2T(C, static_cast<PCODE>(98), 0, 0, nullptr); },
      [](Compiler& C) { GENALPHADECL(C, static_cast<PCODE>(255), ALPHA::of("A")); },
      [](Compiler& C) { GENSTP(C, PPP_); },
      [](Compiler& C) { GENSTP(C, static_cast<STDPROC>(250)); },
      [](Compiler& C) {
        CSP s = strConst(C, "ABC");
        // Three characters from 499 would need index 501. The row that starts at 498 in the
        // Constants test ends at 500 and is accepted, so this is the first start that fails for
        // this length.
        s->STRFIRST = 499;  // would run off the chunk
        GENLCA(C, s);
      },
  };
  for (auto& op : ops) {
    auto C = writerCompiler();
    try {
      op(*C);
      // Reached only when the operation returns normally, which would mean that the bad number was
      // accepted.
      ADD_FAILURE() << "no failure";
    } catch (const RunFailure& f) {
      EXPECT_EQ(f.code, 201);
    }
    // The counter must still be 0, so the refusal has to come before any size is added.
    EXPECT_EQ(C->IC, 0);
  }
}

// A null constant gives the same code as an empty one: the string is '' with size 2, the set is
// the range 1..0, and the real is 14 blanks at the usual size 5. None of them is reported as an
// error.
TEST(Writer, MissingConstantsAreEmpty) {
  runRows({
      {"string", [](Compiler& C) { GENLCA(C, nullptr); }, ".LCA ''\n", 2},
      {"empty string without a chunk", [](Compiler& C) { GENLCA(C, newRec<CONSTREC>(C)); }, ".LCA ''\n", 2},
      {"set", [](Compiler& C) { GENSETCONST(C, nullptr); }, ".LDCI 1\n.LDCI 0\n.SRS\n", 3},
      {"real", [](Compiler& C) { GENREALCONST(C, nullptr); }, ".LDCR              \n", 5},
  });
}

// ------------------------------------------------------------ tables

TEST(Tables, Instructions) {
  auto C = writerCompiler();
  struct TRow {
    PCODE op;
    const char* mn;
    int size;
  } rows[] = {
      {LDC_, "LDC", 1}, {PCL_, "PCL", 3}, {CSP_, "CSP", 2}, {END_, "END", 0}, {PRO_, "PRO", 9},
      {CKB_, "CKB", 5}, {CHR_, "CHR", 0}, {ORD_, "ORD", 0}, {CXP_, "CXP", 1}, {MAI_, "MAI", 2},
      {XJT_, "XJT", 3}, {STP_, "STP", 2}, {CLP_, "CLP", 2}, {CUP_, "CUP", 3}, {LES_, "LES", 1},
      {TJS_, "TJS", 2}, {DDP_, "DDP", 1},
  };
  for (const TRow& r : rows) {
    EXPECT_EQ(C->MN[r.op], MNEM::of(r.mn)) << r.mn;
    EXPECT_EQ(C->CDX[r.op], r.size) << r.mn;
  }
  // The rows above check only some operations by name. The sum covers the rest, so a changed size
  // in an entry without a row shows up here unless another change cancels it.
  int total = 0;
  for (int op = LDC_; op <= STP_; op++) {
    EXPECT_NE(C->MN[static_cast<size_t>(op)], MNEM::of("")) << op;
    total += C->CDX[static_cast<size_t>(op)];
  }
  EXPECT_EQ(total, 144);  // the sum of the base sizes
}

TEST(Tables, RunTimeRoutines) {
  auto C = writerCompiler();
  const STDPROC unlisted[] = {RDB_, RRR,   WWW,   UPK_, GMM_, RND, TRC,  SQR__, ABS_, ORD__,
                              ODD__, CHR__, PRED_, SUCC_, MSK, EOF__, LLN_, SIZ_, UAD_, USB_};
  std::vector<bool> isunlisted(STDPROCCOUNT, false);
  // Marks the expected gaps by routine number, so the loop below can check both directions: a
  // listed routine must have a name, and an unlisted one must read XXX.
  for (STDPROC p : unlisted) isunlisted[p] = true;
  for (int p = GET_; p <= SQT_; p++) {
    const bool xxx = C->SNA[static_cast<size_t>(p)] == MNEM::of("XXX");
    EXPECT_EQ(xxx, isunlisted[static_cast<size_t>(p)]) << p;
    if (xxx) {
      // GENSTP prints this number after .PAR, so an unlisted routine comes out as .PAR 0. The
      // reverse does not hold: PAK and PNT have names and also 0 parameters.
      EXPECT_EQ(C->PDX[static_cast<size_t>(p)], 0) << p;
    }
  }
  struct PRow {
    STDPROC p;
    const char* mn;
    int parms;
  } rows[] = {
      {UMU_, "MPA", 1}, {UDV_, "DVA", 1}, {RES__, "RES", 2}, {MVL, "MVL", 3}, {MVR, "MVR", 3},
      {WRR_, "WRR", 5}, {WRS_, "WRS", 4}, {SPR_, "SPR", 4}, {PAK_, "PAK", 0}, {GET_, "GET", 1},
      {SQT_, "SQT", 2}, {RXR_, "RXR", 2}, {SKW_, "SKW", 3}, {FIN_, "FIN", 9}, {PNT_, "PNT", 0},
  };
  for (const PRow& r : rows) {
    EXPECT_EQ(C->SNA[r.p], MNEM::of(r.mn)) << r.mn;
    EXPECT_EQ(C->PDX[r.p], r.parms) << r.mn;
  }
  int total = 0;
  for (int p = GET_; p <= SQT_; p++) total += C->PDX[static_cast<size_t>(p)];
  // The terms are grouped by parameter count, for example 43 routines with 2, and the single 9 is
  // FIN. The total is 162 with the default target; a routine added or changed in the table needs
  // its group adjusted here.
  EXPECT_EQ(total, 0 * 10 + 1 * 27 + 2 * 43 + 3 * 9 + 4 * 2 + 5 * 1 + 9);
}

TEST(Tables, OnlyFileInitDependsOnTheTarget) {
  auto B = writerCompiler(0);
  auto W = writerCompiler(8);
  EXPECT_EQ(B->PDX[FIN_], 9);
  EXPECT_EQ(W->PDX[FIN_], 13);
  // Evens out the one expected difference, 13 against 9, so that the whole tables can be compared
  // and a second difference between the targets would fail.
  W->PDX[FIN_] = B->PDX[FIN_];
  EXPECT_EQ(B->MN, W->MN);
  EXPECT_EQ(B->CDX, W->CDX);
  EXPECT_EQ(B->SNA, W->SNA);
  EXPECT_EQ(B->PDX, W->PDX);
}

// Calls the two set-up routines directly instead of startRun, so that the heap can be measured
// just before and after INITTABLES. An equal chunk count shows that whatever it took from the heap
// was given back.
TEST(Tables, InitTablesFillsEverythingAndFreesItsScratch) {
  Compiler C;
  INITSCALARS(C);
  const size_t before = C.HEAP.chunkCount();
  INITTABLES(C);
  EXPECT_EQ(C.HEAP.chunkCount(), before);
  EXPECT_EQ(C.MN[CSP_], MNEM::of("CSP"));
  EXPECT_EQ(C.SNA[UMU_], MNEM::of("MPA"));
  EXPECT_EQ(C.PDX[FIN_], 9);
  EXPECT_EQ(C.CHARTP['A'], LETTER);  // the scanner's tables are filled too
}

}  // namespace
