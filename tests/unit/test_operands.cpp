// LOAD, STORE and LOADADDRESS: the code and diagnostic of every kind of
// operand, including the accesses no source construct produces.
#include <string>
#include <vector>

#include "tests/unit/fixture.h"

// This must stand before the gtest include: it keeps gtest from defining its short FAIL macro, so
// that name stays free for other declarations. The long form GTEST_FAIL is still there.
#define GTEST_DONT_DEFINE_FAIL 1
#include <gtest/gtest.h>

namespace {

enum class Op { LOADV, LOADA, STOREV };

// One operand, the operation applied to it and the full outcome. An empty code together with error
// false means the operation must do nothing and say nothing.
struct Row {
  const char* what;
  Op op;
  ATTRKIND kind;
  VACCESS access;
  // DRCT rows are addressed by vlevel and dplmt, INDRCT rows by idplmt.
  int vlevel, dplmt, idplmt;
  int type;  // 0 integer, 1 boolean, 2 char, 3 nil, 4 real, 5 set, 6 string, 7 none
  int ival;
  const char* code;
  bool error;  // XLDEXPR expected
};

// Levels are read against C.LEVEL, which the test sets to 3: a variable of level 2 is one level
// out, hence .LDRI 1,10, while level 1 gives the global form .LDOI 10. An INXD operand is refused
// with XLDEXPR, but with type 7 the same operand passes silently, so one mistake in a source is
// not reported twice.
const std::vector<Row> ROWS = {
    {"bool constant", Op::LOADV, CST, DRCT, 0, 0, 0, 1, 1, ".LDCB 1\n", false},
    {"char constant", Op::LOADV, CST, DRCT, 0, 0, 0, 2, 65, ".LDCC 'A'\n", false},
    {"int constant", Op::LOADV, CST, DRCT, 0, 0, 0, 0, 7, ".LDCI 7\n", false},
    {"nil", Op::LOADV, CST, DRCT, 0, 0, 0, 3, 0, ".LDCN\n", false},
    {"real constant", Op::LOADV, CST, DRCT, 0, 0, 0, 4, 0, ".LDCR 01.5         \n", false},
    {"set constant", Op::LOADV, CST, DRCT, 0, 0, 0, 5, 0, ".LDCI 2\n.SGS\n", false},
    {"global", Op::LOADV, VARBL, DRCT, 1, 10, 0, 0, 0, ".LDOI 10\n", false},
    {"predeclared", Op::LOADV, VARBL, DRCT, 0, -10, 0, 2, 0, ".LDOC -10\n", false},
    {"outer local", Op::LOADV, VARBL, DRCT, 2, 10, 0, 0, 0, ".LDRI 1,10\n", false},
    {"indirect", Op::LOADV, VARBL, INDRCT, 0, 0, 4, 0, 0, ".LDII 4\n", false},
    {"indexed", Op::LOADV, VARBL, INXD, 0, 0, 0, 0, 0, "", true},
    {"expression", Op::LOADV, EXPR, DRCT, 0, 0, 0, 0, 0, "", false},
    {"erroneous", Op::LOADV, VARBL, DRCT, 1, 10, 0, 7, 0, "", false},
    {"store global", Op::STOREV, VARBL, DRCT, 1, 10, 0, 0, 0, ".STOI 10\n", false},
    {"store outer", Op::STOREV, VARBL, DRCT, 2, 10, 0, 4, 0, ".STRR 1,10\n", false},
    {"store indirect", Op::STOREV, VARBL, INDRCT, 0, 0, 0, 1, 0, ".STIB\n", false},
    {"store offset", Op::STOREV, VARBL, INDRCT, 0, 0, 2, 0, 0, "", true},
    {"store indexed", Op::STOREV, VARBL, INXD, 0, 0, 0, 0, 0, "", true},
    {"store erroneous", Op::STOREV, VARBL, INXD, 0, 0, 0, 7, 0, "", false},
    {"address of string", Op::LOADA, CST, DRCT, 0, 0, 0, 6, 0, ".LCA 'ab'\n", false},
    {"address of int", Op::LOADA, CST, DRCT, 0, 0, 0, 0, 3, "", true},
    {"address of global", Op::LOADA, VARBL, DRCT, 1, 10, 0, 0, 0, ".LAO 10\n", false},
    {"address of outer", Op::LOADA, VARBL, DRCT, 2, 10, 0, 0, 0, ".LAR 1,10\n", false},
    {"address plus offset", Op::LOADA, VARBL, INDRCT, 0, 0, 4, 0, 0, ".INCA 4\n", false},
    {"address on stack", Op::LOADA, VARBL, INDRCT, 0, 0, 0, 0, 0, "", false},
    {"address indexed", Op::LOADA, VARBL, INXD, 0, 0, 0, 0, 0, "", true},
    {"address of value", Op::LOADA, EXPR, DRCT, 0, 0, 0, 0, 0, "", true},
    {"address erroneous", Op::LOADA, EXPR, DRCT, 0, 0, 0, 7, 0, "", false},
};

STP typeOf(Compiler& C, int t) {
  switch (t) {
    case 0: return C.INTPTR;
    case 1: return C.BOOLPTR;
    case 2: return C.CHARPTR;
    case 3: return C.NILPTR;
    case 4: return C.REALPTR;
    case 5: {
      // A set type is built afresh for the row's own compiler. SIZE has to be filled in by hand,
      // as no declaration has computed it.
      STP s = newRec<STRUCTURE>(C);
      s->FORM = POWER;
      s->ELSET = C.INTPTR;
      s->SIZE = C.SETSIZE;
      return s;
    }
    // The length 2 matches the constant "ab" that the test inserts for type 6.
    case 6: return STRTYPE(C, 2);
    default: return nullptr;
  }
}

TEST(Operands, LoadStoreAddress) {
  for (const Row& r : ROWS) {
    // A new compiler for each row keeps code and diagnostics of earlier rows out of the
    // comparison.
    TestCompiler T("", true);
    Compiler& C = T.C;
    C.LEVEL = 3;
    ATTR A;
    A.TYPTR = typeOf(C, r.type);
    A.KIND = r.kind;
    A.ACCESS = r.access;
    A.VLEVEL = r.vlevel;
    A.DPLMT = r.dplmt;
    A.IDPLMT = r.idplmt;
    A.CVAL.IVAL = r.ival;
    if (r.type == 4) {
      CSP K = newRec<CONSTREC>(C);
      K->CCLASS = REEL;
      K->RVAL = DIGSTRING::of(" 01.5");
      A.CVAL.VALP = K;
    } else if (r.type == 5) {
      CSP K = newRec<CONSTREC>(C);
      K->CCLASS = PSET;
      // The single member 2 is what yields .LDCI 2 followed by .SGS.
      K->PVAL.add(2);
      A.CVAL.VALP = K;
    } else if (r.type == 6) {
      CSP K = newRec<CONSTREC>(C);
      STRINSERT(C, K, "ab", 2);
      A.CVAL.VALP = K;
    }
    // LOAD and LOADADDRESS take their operand from GATTR, while STORE is handed its target. A
    // stays as the record of the operand before the call.
    C.GATTR = A;
    if (r.op == Op::LOADV) LOAD(C);
    else if (r.op == Op::LOADA) LOADADDRESS(C);
    else STORE(C, A);
    EXPECT_EQ(T.code(), r.code) << r.what;
    std::vector<int> diags;
    for (int i = 1; i <= C.ERRINX; i++) diags.push_back(C.ERRLIST[static_cast<size_t>(i)].NMR);
    // The whole list is compared, so a second or a different diagnostic fails the row too.
    EXPECT_EQ(diags, r.error ? std::vector<int>{XLDEXPR} : std::vector<int>{}) << r.what;
    // The operand's state afterwards.
    if (A.TYPTR == nullptr) {
      EXPECT_EQ(C.GATTR.KIND, A.KIND) << r.what;
    } else if (r.op == Op::LOADV) {
      // This holds for the refused indexed row as well: after the error the operand still counts
      // as loaded.
      EXPECT_EQ(C.GATTR.KIND, EXPR) << r.what;
    } else if (r.op == Op::LOADA) {
      EXPECT_EQ(C.GATTR.KIND, VARBL) << r.what;
      EXPECT_EQ(C.GATTR.ACCESS, INDRCT) << r.what;
      EXPECT_EQ(C.GATTR.IDPLMT, 0) << r.what;
    }
  }
}

}  // namespace
