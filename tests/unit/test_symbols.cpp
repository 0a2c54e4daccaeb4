// Scopes, predeclared names, target sizes, alignment and bounds.
#include <algorithm>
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

// Checks the compiler's symbol table from declaring and finding names to printing the tables. The
// tests build a Compiler with newCompiler, hang hand-made records into the trees under DISPLAY
// with ENTERID, and then compare search results, the level left in DISX and the diagnostics in
// ERRLIST. The layout tests run the same checks for two targets, a byte machine and, with the
// PARM_X bit set, a word machine, because sizes and addresses differ between them. The listing
// tests print a prepared scope into memory and compare the text with rows assembled from the same
// records, so serial numbers need not be known beforehand.
constexpr int PARM_I = 4, PARM_X = 8, PARM_E = 128;

// A compiler set up as the driver does before the first symbol: level 0
// holds the predeclared names, level 1 is the (empty) program scope.
std::unique_ptr<Compiler> newCompiler(int parm = 0) {
  // PARMVALUE has to be in place before startRun, because the target sizes depend on it and the
  // predeclared descriptors are built with those sizes.
  auto C = std::make_unique<Compiler>();
  C->PARMVALUE = parm;
  startRun(*C);
  openScopes(*C);
  return C;
}

// ERRLIST is filled from index 1, and ERRINX is the index of its latest entry, so the loop
// includes ERRINX itself. The numbers come out in list order, which lets a test compare a sequence
// such as XIDCLASS, XUNDECL.
std::vector<int> diagsOf(Compiler& C) {
  std::vector<int> v;
  for (int i = 1; i <= C.ERRINX; i++) v.push_back(C.ERRLIST[static_cast<size_t>(i)].NMR);
  return v;
}

// Old entries stay in ERRLIST, but with ERRINX at 0 diagsOf no longer reads them. Tests call this
// after a setup that itself reports something, such as a deliberate duplicate.
void clearDiags(Compiler& C) {
  C.ERRINX = 0;
  C.TOTALERR = 0;
  C.WARNCOUNT = 0;
}

// SEARCHID takes the name from C.ID, not from an argument, so ID keeps this name after the call.
// The level of the hit is left in C.DISX.
CTP lookUp(Compiler& C, const char* name, SETOFIDS cls) {
  C.ID = ALPHA::of(name);
  CTP r = nullptr;
  SEARCHID(C, cls, r);
  return r;
}

// The record is in no tree until ENTERID is called. Class-dependent fields such as VKIND,
// PFDECKIND or VALUES are left for the caller to fill in where a test depends on them.
CTP makeId(Compiler& C, const char* name, IDCLASS k, STP t = nullptr) {
  CTP p = newRec<IDENTIFIER>(C);
  p->NAME = ALPHA::of(name);
  p->KLASS = k;
  p->IDTYPE = t;
  return p;
}

// Opens a block level as a routine declaration does.
void openLevel(Compiler& C) {
  // LEVEL and TOP advance together for a block. The WITH test moves TOP alone, since a WITH opens
  // a display entry but no new block level. The slot is overwritten so that no names of an earlier
  // scope remain in it.
  C.LEVEL++;
  C.TOP++;
  C.DISPLAY[static_cast<size_t>(C.TOP)] = DISPREC{};
}

// Visits left subtree, node, right subtree, so names come out ascending. An equal name hangs to
// the right of the first and therefore follows it.
void inOrder(CTP p, std::vector<std::string>& out) {
  if (!p) return;
  inOrder(p->LLINK, out);
  out.push_back(p->NAME.str());
  inOrder(p->RLINK, out);
}

const SETOFIDS ALLCLASSES{TYPES, KONST, VARS, FIELD, PROC, FUNC};

// ------------------------------------------------------------ scopes

TEST(Scopes, InnerDeclarationHidesOuter) {
  auto C = newCompiler();
  CTP outer = makeId(*C, "X", VARS, C->INTPTR);
  ENTERID(*C, outer);
  openLevel(*C);
  CTP inner = makeId(*C, "X", VARS, C->CHARPTR);
  ENTERID(*C, inner);
  EXPECT_EQ(lookUp(*C, "X", {VARS}), inner);
  // Levels count from 0 for the predeclared names, so the scope opened on top of the program scope
  // is display entry 2.
  EXPECT_EQ(C->DISX, 2);
  EXPECT_TRUE(diagsOf(*C).empty());
}

TEST(Scopes, ClassMismatchReportedThenFoundBelow) {
  auto C = newCompiler();
  CTP type = makeId(*C, "T", TYPES, C->INTPTR);
  ENTERID(*C, type);
  openLevel(*C);
  ENTERID(*C, makeId(*C, "T", VARS, C->INTPTR));
  // The variable T on level 2 has the wrong class and costs one XIDCLASS, but the search goes on
  // down and finds the type on level 1.
  EXPECT_EQ(lookUp(*C, "T", {TYPES}), type);
  EXPECT_EQ(C->DISX, 1);
  EXPECT_EQ(diagsOf(*C), std::vector<int>{XIDCLASS});
}

TEST(Scopes, ClassMismatchOncePerEntryMet) {
  auto C = newCompiler();
  CTP type = makeId(*C, "T", TYPES);
  ENTERID(*C, type);
  openLevel(*C);
  ENTERID(*C, makeId(*C, "T", VARS));
  ENTERID(*C, makeId(*C, "T", KONST));  // a duplicate in the same scope
  // Drops the XMULDEF that entering the second T has caused, so that just the reports of the
  // search are compared.
  clearDiags(*C);
  EXPECT_EQ(lookUp(*C, "T", {TYPES}), type);
  EXPECT_EQ(diagsOf(*C), (std::vector<int>{XIDCLASS, XIDCLASS}));
}

TEST(Scopes, LaterDuplicateOfWantedClassFoundInSameLevel) {
  auto C = newCompiler();
  ENTERID(*C, makeId(*C, "T", VARS));
  CTP second = makeId(*C, "T", TYPES);
  ENTERID(*C, second);
  clearDiags(*C);
  // Both records are called T in one tree. The variable is met first and reported, then the search
  // continues to its right, where the duplicate type hangs, before any lower level is tried.
  EXPECT_EQ(lookUp(*C, "T", {TYPES}), second);
  EXPECT_EQ(C->DISX, 1);
  EXPECT_EQ(diagsOf(*C), std::vector<int>{XIDCLASS});
}

TEST(Scopes, MismatchWithoutMatchEndsUndeclared) {
  auto C = newCompiler();
  ENTERID(*C, makeId(*C, "T", VARS));
  // Two reports arise in turn: XIDCLASS when the variable is met, then XUNDECL when level 0 has
  // been passed without a type T. The caller still gets a usable record, the placeholder for
  // types.
  EXPECT_EQ(lookUp(*C, "T", {TYPES}), C->UTYPPTR);
  EXPECT_EQ(diagsOf(*C), (std::vector<int>{XIDCLASS, XUNDECL}));
}

TEST(Scopes, DuplicateReportedAndFirstFound) {
  auto C = newCompiler();
  CTP first = makeId(*C, "X", VARS);
  CTP second = makeId(*C, "X", VARS);
  ENTERID(*C, first);
  ENTERID(*C, second);
  EXPECT_EQ(diagsOf(*C), std::vector<int>{XMULDEF});
  EXPECT_EQ(C->TOTALERR, 1);
  EXPECT_EQ(first->RLINK, second);  // kept, to the right of the first
  EXPECT_EQ(lookUp(*C, "X", {VARS}), first);
}

TEST(Scopes, NilRefusedAboveLevelZero) {
  auto C = newCompiler();
  CTP nilvar = makeId(*C, "NIL", VARS, C->INTPTR);
  ENTERID(*C, nilvar);
  EXPECT_EQ(diagsOf(*C), std::vector<int>{XNILRSVD});
  // Refusal means that the tree is untouched: the program scope is still empty and the record has
  // gained no links.
  EXPECT_EQ(C->DISPLAY[1].FNAME, nullptr);
  EXPECT_EQ(nilvar->LLINK, nullptr);
  EXPECT_EQ(nilvar->RLINK, nullptr);
  // Searching for all classes would turn up the variable first if it had been entered after all.
  // Finding the constant on level 0 proves that it was not.
  CTP found = lookUp(*C, "NIL", ALLCLASSES);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->KLASS, KONST);
  EXPECT_EQ(found->IDTYPE, C->NILPTR);
  EXPECT_EQ(C->DISX, 0);
}

TEST(Scopes, StandardFileRedeclaredWarnsAndHides) {
  for (const char* name : {"INPUT", "OUTPUT"}) {
    auto C = newCompiler();
    CTP mine = makeId(*C, name, VARS, C->INTPTR);
    ENTERID(*C, mine);
    // A warning raises WARNCOUNT and leaves TOTALERR at 0, yet it takes a place in ERRLIST like an
    // error. The name is entered all the same and hides the predeclared file.
    EXPECT_EQ(diagsOf(*C), std::vector<int>{WSTDFIL}) << name;
    EXPECT_EQ(C->WARNCOUNT, 1);
    EXPECT_EQ(C->TOTALERR, 0);
    EXPECT_EQ(lookUp(*C, name, {VARS}), mine);
  }
}

TEST(Scopes, UndeclaredNamesGetTheirPlaceholder) {
  auto C = newCompiler();
  // Where several classes are allowed, the rows fix which placeholder wins: TYPES goes before the
  // rest, VARS before FIELD, FIELD before KONST, and PROC before FUNC. So {FIELD, KONST} gives
  // UFLDPTR.
  struct Row {
    SETOFIDS cls;
    CTP want;
  } rows[] = {
      {{VARS, FIELD}, C->UVARPTR},
      {{KONST}, C->UCSTPTR},
      {{FUNC}, C->UFCTPTR},
      {{PROC}, C->UPRCPTR},
      {{FIELD}, C->UFLDPTR},
      {{TYPES}, C->UTYPPTR},
      {{FIELD, KONST}, C->UFLDPTR},
      {{PROC, FUNC}, C->UPRCPTR},
      {ALLCLASSES, C->UTYPPTR},
  };
  for (const Row& r : rows) {
    clearDiags(*C);
    // A value that no search here would produce, so that the 0 expected below must have been
    // stored by SEARCHID.
    C->DISX = 5;
    EXPECT_EQ(lookUp(*C, "NOWHERE", r.cls), r.want);
    EXPECT_EQ(C->DISX, 0);
    EXPECT_EQ(diagsOf(*C), std::vector<int>{XUNDECL});
  }
}

TEST(Scopes, SilentSearchReportsNothing) {
  auto C = newCompiler();
  ENTERID(*C, makeId(*C, "T", VARS));
  // With PRTERR off a failed search gives nullptr instead of a placeholder, so a caller that
  // searches silently must test the result before using it.
  C->PRTERR = false;
  EXPECT_EQ(lookUp(*C, "NOWHERE", {VARS}), nullptr);
  EXPECT_EQ(C->DISX, 0);
  EXPECT_EQ(lookUp(*C, "T", {TYPES}), nullptr);  // mismatch, silently
  EXPECT_TRUE(diagsOf(*C).empty());
  EXPECT_EQ(C->TOTALERR, 0);
}

TEST(Scopes, WithLevelFieldFoundBeforeVariable) {
  auto C = newCompiler();
  ENTERID(*C, makeId(*C, "F", VARS));
  // The field tree of a record, opened as a WITH level.
  CTP field = makeId(*C, "F", FIELD);
  // TOP moves without LEVEL. The field is made the root of entry 2 directly, and CREC in OCCUR
  // marks the entry as a record's fields rather than a block.
  C->TOP = 2;
  C->DISPLAY[2] = DISPREC{};
  C->DISPLAY[2].FNAME = field;
  C->DISPLAY[2].OCCUR = CREC;
  EXPECT_EQ(lookUp(*C, "F", {VARS, FIELD}), field);
  EXPECT_EQ(C->DISX, 2);
}

TEST(Scopes, SearchSectionLooksInOneTreeWithoutClasses) {
  auto C = newCompiler();
  // M becomes the root, C and T its children, and A and E hang below C. The search for E thus has
  // to go left at M and right at C, not just look at the root.
  for (const char* n : {"M", "C", "T", "A", "E"}) ENTERID(*C, makeId(*C, n, FIELD));
  CTP root = C->DISPLAY[1].FNAME;
  CTP hit = nullptr;
  C->ID = ALPHA::of("E");
  SEARCHSECTION(*C, root, hit);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->NAME, ALPHA::of("E"));
  C->ID = ALPHA::of("INTEGER");  // only in level 0
  // The variable still holds the record of E from the search before, so nullptr here shows that a
  // miss clears the result instead of leaving it alone.
  SEARCHSECTION(*C, root, hit);
  EXPECT_EQ(hit, nullptr);
  SEARCHSECTION(*C, nullptr, hit);
  EXPECT_EQ(hit, nullptr);
  EXPECT_TRUE(diagsOf(*C).empty());
}

TEST(Scopes, TreeInOrderIsByCharacterCode) {
  auto C = newCompiler();
  // Names are compared as eight characters padded with blanks. A blank sorts below a digit, so B
  // comes before B1, and the second M is kept as a duplicate next to the first.
  for (const char* n : {"M", "B1", "Z", "B", "A9", "M"}) ENTERID(*C, makeId(*C, n, VARS));
  std::vector<std::string> names;
  inOrder(C->DISPLAY[1].FNAME, names);
  EXPECT_EQ(names, (std::vector<std::string>{"A9      ", "B       ", "B1      ", "M       ", "M       ",
                                             "Z       "}));
}

TEST(Scopes, EnteringTheSameRecordTwiceKeepsTheTree) {
  auto C = newCompiler();
  CTP a = makeId(*C, "A", VARS);
  CTP m = makeId(*C, "M", VARS);
  CTP z = makeId(*C, "Z", VARS);
  ENTERID(*C, m);
  ENTERID(*C, a);
  ENTERID(*C, z);
  // M is already the root. If it were treated as an ordinary duplicate, the way would lead right
  // to Z and then hang M below its own child, closing a cycle on which every later tree walk could
  // run forever. Its links to A and Z must survive as well.
  ENTERID(*C, m);
  EXPECT_EQ(C->DISPLAY[1].FNAME, m);
  EXPECT_EQ(m->LLINK, a);
  EXPECT_EQ(m->RLINK, z);
}

// ------------------------------------------------------------ predeclared names

struct StdRow {
  // The name is written in the at most eight letters that ALPHA keeps, so longer routine names
  // appear cut off.
  const char* name;
  IDCLASS klass;
  STDPROC key;
};

// The expected key of each standard routine, procedures first and functions after them. A routine
// added to the predeclared names needs a row here, and the total in
// LevelZeroHoldsExactlyThePredeclaredNames has to grow with it.
const StdRow STDROUTINES[] = {
    {"GET", PROC, GET_}, {"PUT", PROC, PUT_}, {"RESET", PROC, RES__}, {"REWRITE", PROC, REW_},
    {"READ", PROC, RRR}, {"WRITE", PROC, WWW}, {"PACK", PROC, PAK_}, {"UNPACK", PROC, UPK_},
    {"NEW", PROC, NEW_}, {"DISPOSE", PROC, DIS_}, {"GETMEM", PROC, GMM_}, {"RELEASE", PROC, RST_},
    {"READLN", PROC, RLN_}, {"WRITELN", PROC, WLN_}, {"MARK", PROC, SAV_}, {"PAGE", PROC, PAG_},
    {"OVERPRIN", PROC, OVP_}, {"PROMPT", PROC, PRM_}, {"REPOSITI", PROC, RPO_}, {"CLOSE", PROC, CLO_},
    {"TERMINAT", PROC, TRM_}, {"UPDATE", PROC, UPD_}, {"APPENDTO", PROC, APD_}, {"PURGE", PROC, PUR_},
    {"NEXTPOSI", PROC, NPO_}, {"FILENAME", PROC, FNM_}, {"SETJCW", PROC, SJW_}, {"DATER", PROC, DAT_},
    {"SPLITBYT", PROC, SPB_}, {"SPLITREA", PROC, SPR_}, {"PUTPORT", PROC, PPT_}, {"POKE", PROC, POK_},
    {"DATEGET", PROC, DGT_}, {"DATESET", PROC, DTS_}, {"TIMESET", PROC, TMS_}, {"INTERRUP", PROC, IRR_},
    {"TIMECLK", PROC, TCK_}, {"CPUTIME", PROC, CCK_}, {"STARTINT", PROC, ITV_}, {"ALLOCATE", PROC, ALO_},
    {"PAUSE", PROC, PWS_}, {"STOPTIME", PROC, ETM_}, {"FILEINIT", PROC, FIN_}, {"MOVETO", PROC, MVL},
    {"MOVEUP", PROC, MVR}, {"STARTPRO", PROC, BPF_}, {"CRC", PROC, CRC_}, {"DELAY", PROC, DLY_},
    {"DEBUG", PROC, DBG_},
    {"RENAME", FUNC, RNM_}, {"ROUND", FUNC, RND}, {"ABS", FUNC, ABS_}, {"SQR", FUNC, SQR__},
    {"TRUNC", FUNC, TRC}, {"ODD", FUNC, ODD__}, {"ORD", FUNC, ORD__}, {"CHR", FUNC, CHR__},
    {"PRED", FUNC, PRED_}, {"SUCC", FUNC, SUCC_}, {"EOF", FUNC, EOF__}, {"EOLN", FUNC, ELN_},
    {"STATUS", FUNC, STA_}, {"LENGTH", FUNC, LLN_}, {"POSITION", FUNC, FPO_}, {"READX", FUNC, RXI_},
    {"EXISTS", FUNC, EXI_}, {"GETPARM", FUNC, GPM_}, {"SIZEOF", FUNC, SIZ_}, {"ASL", FUNC, ASL_},
    {"ASR", FUNC, ASR_}, {"LSL", FUNC, LSL_}, {"LSR", FUNC, LSR_}, {"MERGEBYT", FUNC, MGB_},
    {"MERGEREA", FUNC, MGR_}, {"STDREALS", FUNC, SDR_}, {"REAL8080", FUNC, R80_}, {"MYREALST", FUNC, MRS_},
    {"MYREAL80", FUNC, MR8_}, {"GETPORT", FUNC, GPT_}, {"PEEK", FUNC, PEK_}, {"GETJCW", FUNC, GJW_},
    {"SYSCALL", FUNC, SYS_}, {"IOCALL", FUNC, IOC_}, {"POINTERT", FUNC, PNT_}, {"SCANFOR", FUNC, SKF_},
    {"SCANWHIL", FUNC, SKW_}, {"RANDOM", FUNC, RAN_}, {"MASK", FUNC, MSK}, {"STRINGCP", FUNC, SCP_},
    {"UCOMPARE", FUNC, UCP_}, {"UMULT", FUNC, UMU_}, {"UDIV", FUNC, UDV_}, {"UADD", FUNC, UAD_},
    {"USUB", FUNC, USB_},
};

TEST(Predeclared, StandardRoutinesAndKeys) {
  auto C = newCompiler();
  for (const StdRow& r : STDROUTINES) {
    // Both classes are allowed so that a routine entered under the wrong one is still found and
    // fails on KLASS. A missing name would give the procedure placeholder, not nullptr; PFDECKIND
    // exposes that, since the placeholder is DECLARED and these routines are STANDARD.
    CTP p = lookUp(*C, r.name, {PROC, FUNC});
    ASSERT_NE(p, nullptr) << r.name;
    EXPECT_EQ(p->KLASS, r.klass) << r.name;
    EXPECT_EQ(p->PFDECKIND, STANDARD) << r.name;
    EXPECT_EQ(p->KEY, r.key) << r.name;
    EXPECT_EQ(p->IDTYPE, nullptr) << r.name;
    EXPECT_EQ(C->DISX, 0);
  }
  EXPECT_TRUE(diagsOf(*C).empty());
}

TEST(Predeclared, LongNamesByTheirFirstEightLetters) {
  auto C = newCompiler();
  // All three spellings shrink to REPOSITI, so they must lead to the same record. The consequence
  // for users is that names differing only from the ninth letter on are one name.
  for (const char* spelling : {"REPOSITION", "REPOSITI", "REPOSITIONING"}) {
    CTP p = lookUp(*C, spelling, {PROC});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->KEY, RPO_) << spelling;
  }
  EXPECT_EQ(lookUp(*C, "UNDEFINED", {TYPES}), C->UNDEFPTR);
  EXPECT_TRUE(diagsOf(*C).empty());
}

TEST(Predeclared, RenameIsAFunction) {
  auto C = newCompiler();
  // Asking for a procedure meets the function first, which gives XIDCLASS, and then nothing else,
  // which gives XUNDECL and the procedure placeholder.
  EXPECT_EQ(lookUp(*C, "RENAME", {PROC}), C->UPRCPTR);
  EXPECT_EQ(diagsOf(*C), (std::vector<int>{XIDCLASS, XUNDECL}));
}

TEST(Predeclared, TypesAndConstants) {
  auto C = newCompiler();
  struct Row {
    const char* name;
    STP type;
  } types[] = {{"INTEGER", C->INTPTR}, {"REAL", C->REALPTR}, {"CHAR", C->CHARPTR},
               {"BOOLEAN", C->BOOLPTR}, {"TEXT", C->TEXTPTR}, {"UNDEFINE", nullptr}};
  for (const Row& r : types) {
    CTP p = lookUp(*C, r.name, {TYPES});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->KLASS, TYPES) << r.name;
    EXPECT_EQ(p->IDTYPE, r.type) << r.name;
  }
  EXPECT_EQ(C->UNDEFPTR->IDTYPE, nullptr);
  EXPECT_EQ(C->UNDEFPTR->NAME, ALPHA::of("UNDEFINE"));

  CTP maxint = lookUp(*C, "MAXINT", {KONST});
  EXPECT_EQ(maxint->IDTYPE, C->INTPTR);
  // 32767 is the largest 16-bit signed integer. The value is the same for both targets, as it does
  // not follow from INTSIZE.
  EXPECT_EQ(maxint->VALUES.IVAL, 32767);
  CTP t = lookUp(*C, "TRUE", {KONST});
  CTP f = lookUp(*C, "FALSE", {KONST});
  EXPECT_EQ(t->VALUES.IVAL, 1);
  EXPECT_EQ(f->VALUES.IVAL, 0);
  EXPECT_EQ(t->IDTYPE, C->BOOLPTR);
  EXPECT_EQ(f->IDTYPE, C->BOOLPTR);
  // Constants of an enumeration are chained from the last to the first: FCONST points to TRUE with
  // value 1, whose NEXT is FALSE with value 0. The upper bound can thus be read from FCONST
  // without walking the chain.
  EXPECT_EQ(t->NEXT, f);
  EXPECT_EQ(C->BOOLPTR->FCONST, t);
  CTP nil = lookUp(*C, "NIL", {KONST});
  EXPECT_EQ(nil->IDTYPE, C->NILPTR);
  EXPECT_EQ(nil->VALUES.IVAL, 0);
  EXPECT_TRUE(diagsOf(*C).empty());
}

TEST(Predeclared, StandardDescriptors) {
  for (int parm : {0, PARM_X}) {
    auto C = newCompiler(parm);
    // True for the machine that counts in words, where an integer takes 1 unit instead of 2 and a
    // real 2 instead of 4.
    const bool word = parm != 0;
    struct Row {
      STP t;
      STRUCTFORM form;
      int size;
      DECLKIND kind;
    } rows[] = {
        {C->INTPTR, SCALAR, word ? 1 : 2, STANDARD},  {C->REALPTR, SCALAR, word ? 2 : 4, STANDARD},
        {C->CHARPTR, SCALAR, 1, STANDARD},           {C->BOOLPTR, SCALAR, 1, DECLARED},
        {C->PARMPTR, SCALAR, word ? 1 : 2, STANDARD},
    };
    for (const Row& r : rows) {
      EXPECT_EQ(r.t->FORM, r.form);
      EXPECT_EQ(r.t->SIZE, r.size);
      EXPECT_EQ(r.t->SCALKIND, r.kind);
    }
    EXPECT_EQ(C->NILPTR->FORM, POINTER);
    EXPECT_EQ(C->NILPTR->SIZE, word ? 1 : 2);
    EXPECT_EQ(C->NILPTR->ELTYPE, nullptr);
    EXPECT_EQ(C->TEXTPTR->FORM, FILES);
    // The size of a text file is its control block plus its line buffer: 52 + 134 = 186 in bytes
    // and 21 + 67 = 88 in words, the FILECBSIZE and TEXTBUFSIZE checked under Layout.
    EXPECT_EQ(C->TEXTPTR->SIZE, word ? 88 : 186);
    EXPECT_EQ(C->TEXTPTR->FILTYPE, C->CHARPTR);
    EXPECT_EQ(C->INTPTR->FCONST, nullptr);
  }
}

TEST(Predeclared, ProgramFilesBelowTheFrame) {
  for (int parm : {0, PARM_X}) {
    auto C = newCompiler(parm);
    const bool word = parm != 0;
    CTP in = lookUp(*C, "INPUT", {VARS});
    CTP out = lookUp(*C, "OUTPUT", {VARS});
    EXPECT_EQ(in, C->INPTR);
    EXPECT_EQ(out, C->OUTPTR);
    // The addresses agree with SMSIZE and PTRSIZE of each target: INPUT lies at -10 and OUTPUT one
    // pointer of 2 lower at -12, or at -5 and -6 where a pointer takes 1.
    EXPECT_EQ(in->VADDR, word ? -5 : -10);
    EXPECT_EQ(out->VADDR, word ? -6 : -12);
    for (CTP p : {in, out}) {
      EXPECT_EQ(p->IDTYPE, C->TEXTPTR);
      EXPECT_EQ(p->VKIND, FORMAL);
      EXPECT_EQ(p->VLEV, 1);
    }
    EXPECT_TRUE(diagsOf(*C).empty());  // no warning at level 0
  }
}

TEST(Predeclared, RealFunctionsAreExternalWithOneSharedParameter) {
  auto C = newCompiler();
  struct Row {
    const char* name;
    STDPROC key;
  } rows[] = {{"ARCTAN", ATN_}, {"COS", COS_}, {"EXP", EXP_}, {"LN", LOG_}, {"SIN", SIN_}, {"SQRT", SQT_}};
  CTP parm = nullptr;
  for (const Row& r : rows) {
    CTP f = lookUp(*C, r.name, {FUNC});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->KLASS, FUNC) << r.name;
    EXPECT_EQ(f->IDTYPE, C->REALPTR);
    EXPECT_EQ(f->PFDECKIND, DECLARED);
    EXPECT_EQ(f->PFLEV, 0);
    // For these functions PFNAME carries the routine's key as a number, not a generated label.
    // They are DECLARED and external, so KEY is not what identifies them.
    EXPECT_EQ(f->PFNAME, static_cast<int>(r.key)) << r.name;
    EXPECT_EQ(f->PFKIND, ACTUAL);
    EXPECT_FALSE(f->FORWDECL);
    EXPECT_TRUE(f->EXTERN);
    EXPECT_FALSE(f->INTRINSIC);
    ASSERT_NE(f->NEXT, nullptr);
    // The first function supplies the record that the others are compared with. As the parameter
    // is shared, changing it through one function would change it for all six.
    if (parm == nullptr) parm = f->NEXT;
    EXPECT_EQ(f->NEXT, parm) << r.name;
  }
  EXPECT_EQ(parm->KLASS, VARS);
  EXPECT_EQ(parm->NAME, ALPHA::of(""));
  EXPECT_EQ(parm->IDTYPE, C->REALPTR);
  EXPECT_EQ(parm->VKIND, ACTUAL);
  EXPECT_EQ(parm->VLEV, 1);
  EXPECT_EQ(parm->VADDR, 0);
  EXPECT_EQ(parm->NEXT, nullptr);
  // The parameter is in no tree.
  EXPECT_EQ(lookUp(*C, "", {VARS}), C->UVARPTR);
}

TEST(Predeclared, LevelZeroHoldsExactlyThePredeclaredNames) {
  auto C = newCompiler();
  std::vector<std::string> names;
  inOrder(C->DISPLAY[0].FNAME, names);
  // 6 types, 4 constants, 2 files, 49 procedures, 45 functions, 6 real functions.
  EXPECT_EQ(names.size(), 112u);
  // Sorted order is checked first because adjacent_find sees only neighbouring equals. Once the
  // names are sorted, any duplicate must be a neighbour, so the next check covers the whole level.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST(Predeclared, PlaceholdersAndTheFirstProgramLabel) {
  auto C = newCompiler();
  struct Row {
    CTP p;
    IDCLASS k;
  } rows[] = {{C->UTYPPTR, TYPES}, {C->UCSTPTR, KONST}, {C->UVARPTR, VARS},
              {C->UFLDPTR, FIELD}, {C->UPRCPTR, PROC},  {C->UFCTPTR, FUNC}};
  for (const Row& r : rows) {
    ASSERT_NE(r.p, nullptr);
    EXPECT_EQ(r.p->KLASS, r.k);
    EXPECT_EQ(r.p->NAME, ALPHA::of(""));
    EXPECT_EQ(r.p->IDTYPE, nullptr);
    EXPECT_EQ(r.p->NEXT, nullptr);
  }
  EXPECT_EQ(C->UCSTPTR->VALUES.IVAL, 0);
  EXPECT_EQ(C->UVARPTR->VKIND, ACTUAL);
  EXPECT_EQ(C->UVARPTR->VLEV, 0);
  EXPECT_EQ(C->UVARPTR->VADDR, 0);
  EXPECT_EQ(C->UFLDPTR->FLDADDR, 0);
  for (CTP p : {C->UPRCPTR, C->UFCTPTR}) {
    EXPECT_EQ(p->PFDECKIND, DECLARED);
    EXPECT_EQ(p->PFKIND, ACTUAL);
    EXPECT_FALSE(p->FORWDECL);
    EXPECT_FALSE(p->EXTERN);
    EXPECT_EQ(p->PFLEV, 0);
  }
  // The two routine placeholders have used up labels 1 and 2. The first label generated afterwards
  // is therefore 3, and another label drawn during setup would shift the numbering of the whole
  // program.
  EXPECT_EQ(C->UPRCPTR->PFNAME, 1);
  EXPECT_EQ(C->UFCTPTR->PFNAME, 2);
  int lab = 0;
  GENLABEL(*C, lab);
  EXPECT_EQ(lab, 3);
}

// ------------------------------------------------------------ target layout

TEST(Layout, SizesOfBothTargets) {
  struct Row {
    const char* what;
    // A pointer to member lets one table row name a field that is then read from both compilers.
    int Compiler::*field;
    int byteval, wordval;
  } rows[] = {
      {"CHARSIZE", &Compiler::CHARSIZE, 1, 1},       {"BOOLSIZE", &Compiler::BOOLSIZE, 1, 1},
      {"INTSIZE", &Compiler::INTSIZE, 2, 1},         {"REALSIZE", &Compiler::REALSIZE, 4, 2},
      {"PTRSIZE", &Compiler::PTRSIZE, 2, 1},         {"SETSIZE", &Compiler::SETSIZE, 16, 8},
      {"FILECBSIZE", &Compiler::FILECBSIZE, 52, 21}, {"TEXTBUFSIZE", &Compiler::TEXTBUFSIZE, 134, 67},
      {"IOBUFFSIZE", &Compiler::IOBUFFSIZE, 128, 0}, {"PARMSIZE", &Compiler::PARMSIZE, 2, 1},
      {"STACKELSIZE", &Compiler::STACKELSIZE, 2, 1}, {"SMSIZE", &Compiler::SMSIZE, 10, 5},
      {"LCAFTERMARKSTACK", &Compiler::LCAFTERMARKSTACK, 0, 1},
      {"INTAL", &Compiler::INTAL, 1, 1},             {"REALAL", &Compiler::REALAL, 1, 1},
      {"CHARAL", &Compiler::CHARAL, 1, 1},           {"BOOLAL", &Compiler::BOOLAL, 1, 1},
      {"ADRAL", &Compiler::ADRAL, 1, 1},             {"SETAL", &Compiler::SETAL, 1, 1},
      {"FILEAL", &Compiler::FILEAL, 1, 1},           {"RECAL", &Compiler::RECAL, 1, 1},
      {"PARMAL", &Compiler::PARMAL, 2, 2},           {"LC", &Compiler::LC, 0, 1},
  };
  // The two compilers exist side by side, so the sizes must belong to each object; state shared
  // between them would let the second setup spoil the first one's values.
  auto B = newCompiler(0);
  auto W = newCompiler(PARM_X);
  for (const Row& r : rows) {
    EXPECT_EQ((*B).*r.field, r.byteval) << r.what;
    EXPECT_EQ((*W).*r.field, r.wordval) << r.what << " with /X";
  }
  EXPECT_TRUE(B->BYTEMACHINE);
  EXPECT_TRUE(B->STACKDOWN);
  EXPECT_FALSE(W->BYTEMACHINE);
  EXPECT_FALSE(W->STACKDOWN);
}

TEST(Layout, SwitchesFromTheCommandLine) {
  struct Row {
    int parm;
    bool signal, bytemachine, echo;
  } rows[] = {
      {0, true, true, false},
      {PARM_I, false, true, false},
      {PARM_X, true, false, false},
      {PARM_E, true, true, true},
      {PARM_I + PARM_X + PARM_E, false, false, true},
      {1 + 2 + 16 + 32 + 64, true, true, false},  // other bits do nothing
  };
  for (const Row& r : rows) {
    // A bare Compiler without startRun or openScopes: the switches are read from PARMVALUE by
    // INITSCALARS alone. PARM_I turns SIGNALERROR off and PARM_X turns BYTEMACHINE off, whereas
    // PARM_E turns ECHOOUT on.
    Compiler C;
    C.PARMVALUE = r.parm;
    INITSCALARS(C);
    EXPECT_EQ(C.SIGNALERROR, r.signal) << r.parm;
    EXPECT_EQ(C.BYTEMACHINE, r.bytemachine) << r.parm;
    EXPECT_EQ(C.ECHOOUT, r.echo) << r.parm;
  }
}

TEST(Layout, OtherStartValues) {
  Compiler C;
  // These fields are spoiled on purpose, so that the expectations below prove that INITSCALARS
  // sets them and does not rely on a freshly built object.
  C.IC = 7;
  C.INTLABEL = 9;
  C.TOTALERR = 3;
  C.CODEON = false;
  C.PRTERR = false;
  C.DP = false;
  C.CH = 'x';
  INITSCALARS(C);
  EXPECT_EQ(C.IC, 0);
  EXPECT_EQ(C.INTLABEL, 0);
  EXPECT_EQ(C.TOTALERR, 0);
  EXPECT_EQ(C.ERRORMAX, 50);
  EXPECT_TRUE(C.CODEON);
  EXPECT_TRUE(C.PRTERR);
  EXPECT_TRUE(C.DP);
  EXPECT_TRUE(C.SEGOK);
  EXPECT_EQ(C.CH, ' ');
  // 32767 divided by 10 with the remainder dropped.
  EXPECT_EQ(C.MXINT10, 3276);
  EXPECT_EQ(C.LOWCVT, -32);
  EXPECT_EQ(C.BLANKID, LONGID::of("          "));
  EXPECT_EQ(C.BLANKNAME, ALPHA::of("        "));
  // The option defaults are in force.
  EXPECT_TRUE(C.ISON(COPT));
  EXPECT_TRUE(C.ISON(NOPT));
  EXPECT_FALSE(C.ISON(YOPT));
}

// Just the form is set. The caller adds the fields that belong to that form, such as RANGETYPE for
// a subrange or AELTYPE for an array.
STP makeType(Compiler& C, STRUCTFORM f) {
  STP t = newRec<STRUCTURE>(C);
  t->FORM = f;
  return t;
}

TEST(Layout, Align) {
  for (int parm : {0, PARM_X}) {
    auto C = newCompiler(parm);
    // An array takes its alignment from its element type and a subrange from its range type, so
    // both inherit the 2 of PARMPTR: 5 becomes 6 and 7 becomes 8. The other types in the rows have
    // alignment 1 and leave the address as it is.
    STP parmarray = makeType(*C, ARRAYS);
    parmarray->AELTYPE = C->PARMPTR;
    STP parmrange = makeType(*C, SUBRANGE);
    parmrange->RANGETYPE = C->PARMPTR;
    STP rec = makeType(*C, RECORDS);
    struct Row {
      STP t;
      int in, out;
    } rows[] = {
        {C->INTPTR, 3, 3},   {C->INTPTR, 0, 0},   {C->REALPTR, 5, 5}, {C->CHARPTR, 1, 1},
        {nullptr, 3, 3},     {rec, 7, 7},         {C->TEXTPTR, 9, 9}, {C->NILPTR, 1, 1},
        {C->PARMPTR, 0, 0},  {C->PARMPTR, 1, 2},  {C->PARMPTR, 2, 2}, {C->PARMPTR, 3, 4},
        {C->PARMPTR, 4, 4},  {parmarray, 5, 6},   {parmrange, 7, 8},  {C->PARMPTR, 32766, 32766},
        // below zero the truncating remainder rounds towards zero
        {C->PARMPTR, -1, 0}, {C->PARMPTR, -2, 0}, {C->PARMPTR, -3, -2}, {C->PARMPTR, -4, -2},
    };
    for (const Row& r : rows) {
      // ALIGN changes its argument in place, so it works on a copy and the row keeps the input for
      // the failure message.
      int flc = r.in;
      ALIGN(*C, r.t, flc);
      EXPECT_EQ(flc, r.out) << r.in << " /X " << parm;
    }
    EXPECT_TRUE(diagsOf(*C).empty());
  }
}

TEST(Layout, AlignOfVariantPartsAndOverflow) {
  auto C = newCompiler();
  for (STRUCTFORM f : {TAGFLD, VARIANT}) {
    clearDiags(*C);
    int flc = 3;
    // A tag field or variant part has no alignment of its own. Asking for one is an internal
    // error, reported as XSPAR145, and the address passes through unchanged.
    ALIGN(*C, makeType(*C, f), flc);
    EXPECT_EQ(flc, 3);
    EXPECT_EQ(diagsOf(*C), std::vector<int>{XSPAR145});
  }
  clearDiags(*C);
  // Rounding up would give 32768, beyond the largest integer of 32767. ALIGN reports XINTOVF and
  // leaves the address alone, so the caller never sees a wrapped value.
  int flc = 32767;  // the next multiple of 2 does not fit
  ALIGN(*C, C->PARMPTR, flc);
  EXPECT_EQ(flc, 32767);
  EXPECT_EQ(diagsOf(*C), std::vector<int>{XINTOVF});
}

TEST(Layout, GetBounds) {
  auto C = newCompiler();
  STP range = makeType(*C, SUBRANGE);
  range->RANGETYPE = C->INTPTR;
  range->MIN.IVAL = 5;
  range->MAX.IVAL = 9;
  // An enumeration of four constants: FCONST is the last one.
  STP enumt = makeType(*C, SCALAR);
  enumt->SCALKIND = DECLARED;
  CTP prev = nullptr;
  // Each constant points back to the one made before it, so after the loop prev is the constant
  // with value 3 and NEXT leads down to 0. The shared name does no harm, as none of them is
  // entered in a tree.
  for (int i = 0; i < 4; i++) {
    CTP k = makeId(*C, "E", KONST, enumt);
    k->VALUES.IVAL = i;
    k->NEXT = prev;
    prev = k;
  }
  enumt->FCONST = prev;
  STP ptr = makeType(*C, POINTER);
  struct Row {
    STP t;
    int lo, hi;
  } rows[] = {{C->BOOLPTR, 0, 1}, {C->CHARPTR, 0, 255}, {range, 5, 9}, {enumt, 0, 3},
              {C->INTPTR, 0, 0},  {C->REALPTR, 0, 0},   {nullptr, 0, 0}, {ptr, 0, 0}};
  for (const Row& r : rows) {
    // Starting from -7 shows that GETBOUNDS stores both results even for types without usable
    // bounds. Integer, real, pointer and a null type all give 0 and 0, so a caller cannot tell
    // them from a range 0..0 by the result.
    int lo = -7, hi = -7;
    GETBOUNDS(*C, r.t, lo, hi);
    EXPECT_EQ(lo, r.lo);
    EXPECT_EQ(hi, r.hi);
  }
}

// ------------------------------------------------------------ symbol-table listing

// V right-aligned in WIDTH columns.
std::string rightJustified(const std::string& v, int width) {
  // A value wider than the field is kept whole, as in 123 for a width of 2. The comparison comes
  // before the subtraction because the sizes are unsigned and a negative difference would become a
  // huge count.
  return std::string(v.size() < static_cast<size_t>(width) ? static_cast<size_t>(width) - v.size() : 0, ' ') + v;
}
std::string rightJustified(long v, int width) { return rightJustified(std::to_string(v), width); }
// Records are shown by SERIAL, and a null pointer as 0. Serial 42 gives eight blanks and 42.
std::string id10(CTP p) { return rightJustified(p == nullptr ? 0 : p->SERIAL, 10); }
std::string id10(STP p) { return rightJustified(p == nullptr ? 0 : p->SERIAL, 10); }

std::string listingOf(Compiler& C) {
  // Flushing first brings output that is still held back into the text.
  C.PASCLIST.flush();
  return C.PASCLIST.text();
}

// The digits begin with a place for the sign, blank for a positive number, as in " 1.5".
CSP realBody(Compiler& C, const char* digits) {
  CSP r = newRec<CONSTREC>(C);
  r->CCLASS = REEL;
  r->RVAL = DIGSTRING::of(digits);
  return r;
}

// One routine's scope with an entry of every class and a descriptor of
// every form that the rows of the listing distinguish.
struct TableScope {
  CTP WHO;  // the routine whose table is printed
  STP STR, ISTR, RSUB, ISUB, SETT, FT, PT, ENUMT, OUTER;
  CTP A, B, CS, D, E, F, G, H, I, J, K, X0, Z;

  explicit TableScope(Compiler& C) {
    // Z and its descriptor belong to level 1, so they must be entered before openLevel. A table of
    // one routine must leave them out, while the listing of all levels shows them in the global
    // part.
    Z = makeId(C, "Z", TYPES, OUTER = makeType(C, SUBRANGE));  // level 1 only
    OUTER->RANGETYPE = C.INTPTR;
    ENTERID(C, Z);
    openLevel(C);
    WHO = makeId(C, "WHO", FUNC, C.REALPTR);
    WHO->PFDECKIND = DECLARED;
    // The header of a function's table is derived from this address: the result lies below it by
    // the size of the result type.
    WHO->FIRSTFP = -6;

    A = makeId(C, "A", KONST, C.REALPTR);
    A->VALUES.VALP = realBody(C, " 1.5");
    B = makeId(C, "B", KONST, C.REALPTR);  // no body
    STR = makeType(C, ARRAYS);
    STR->SIZE = 3;
    STR->AELTYPE = C.CHARPTR;
    STR->INXTYPE = ISTR = makeType(C, SUBRANGE);
    ISTR->SIZE = 2;
    ISTR->RANGETYPE = C.INTPTR;
    ISTR->MIN.IVAL = 1;
    ISTR->MAX.IVAL = 3;
    CS = makeId(C, "C", KONST, STR);
    CS->VALUES.VALP = newRec<CONSTREC>(C);
    STRINSERT(C, CS->VALUES.VALP, "xyz", 3);
    // No type at all, so its row must show 0 in the type column and no value.
    D = makeId(C, "D", KONST);
    E = makeId(C, "E", KONST, C.INTPTR);
    E->VALUES.IVAL = -5;
    F = makeId(C, "F", FUNC, C.REALPTR);  // a function parameter
    F->PFDECKIND = DECLARED;
    F->PFKIND = FORMAL;
    F->PFLEV = 2;
    F->PFNAME = -12;
    G = makeId(C, "G", PROC);
    G->PFDECKIND = DECLARED;
    G->PFKIND = ACTUAL;
    G->PFLEV = 1;
    G->PFNAME = 7;
    // All flags are set together so that the row has to print each suffix and keep their order.
    G->FORWDECL = G->EXTERN = G->INTRINSIC = true;
    RSUB = makeType(C, SUBRANGE);
    RSUB->SIZE = 4;
    RSUB->RANGETYPE = C.REALPTR;
    RSUB->MIN.VALP = realBody(C, " 1.0");
    RSUB->MAX.VALP = realBody(C, " 2.0");
    H = makeId(C, "H", TYPES, RSUB);
    // Used by both the set and the file type below. Its own row may appear just once, under I,
    // which comes first by name; J's file row then merely refers to its serial.
    ISUB = makeType(C, SUBRANGE);
    ISUB->SIZE = 2;
    ISUB->RANGETYPE = C.INTPTR;
    ISUB->MIN.IVAL = 1;
    ISUB->MAX.IVAL = 10;
    SETT = makeType(C, POWER);
    SETT->SIZE = 16;
    SETT->ELSET = ISUB;
    I = makeId(C, "I", VARS, SETT);
    I->VKIND = ACTUAL;
    I->VLEV = 2;
    I->VADDR = -4;
    FT = makeType(C, FILES);
    FT->SIZE = 20;
    FT->FILTYPE = ISUB;
    J = makeId(C, "J", VARS, FT);
    J->VKIND = FORMAL;
    J->VLEV = 2;
    J->VADDR = 6;
    ENUMT = makeType(C, SCALAR);
    ENUMT->SIZE = 1;
    ENUMT->SCALKIND = DECLARED;
    // Reachable through the enumeration's FCONST but not by name, so the listing must never give
    // it a row of its own.
    X0 = makeId(C, "X0", KONST, ENUMT);  // in no tree
    ENUMT->FCONST = X0;
    PT = makeType(C, POINTER);
    PT->SIZE = 2;
    PT->ELTYPE = ENUMT;
    K = makeId(C, "K", TYPES, PT);
    // Entered out of name order: the listing is in name order all the same.
    for (CTP p : {H, A, K, CS, E, B, I, D, G, F, J}) ENTERID(C, p);
  }

  // Looks at the descriptors that the scope leads to, the standard ones included. Printing marks
  // them on the way, and the marks must be gone afterwards, or they would affect the next table
  // printed.
  bool anyMarked(Compiler& C) const {
    for (STP t : {STR, ISTR, RSUB, ISUB, SETT, FT, PT, ENUMT, OUTER, C.REALPTR, C.INTPTR, C.CHARPTR})
      if (t->MARKED) return true;
    return false;
  }
};

// The lines of the scope above, traced from the row layout of the listing.
std::string scopeLines(Compiler& C, const TableScope& S) {
  const std::string SCALARSTD = "    SCALAR  STANDARD";
  std::string t;
  t += "\n" + id10(S.A) + "  A       " + id10(C.REALPTR) + "  CONSTANT" + "  1.5          ";
  // A descriptor's row follows the first identifier that uses it. B, F and the bounds type of H
  // refer to REAL too, but by then it has been printed and is not repeated.
  t += "\n" + id10(C.REALPTR) + rightJustified(4, 10) + SCALARSTD;
  t += "\n" + id10(S.B) + "  B       " + id10(C.REALPTR) + "  CONSTANT";
  // Of the string constant the row shows the first character alone, here x out of xyz.
  t += "\n" + id10(S.CS) + "  C       " + id10(S.STR) + "  CONSTANT" + "   x";
  // The element type first, then the index type with what it leads to.
  t += "\n" + id10(S.STR) + rightJustified(3, 10) + "     ARRAY" + id10(C.CHARPTR) + id10(S.ISTR);
  t += "\n" + id10(C.CHARPTR) + rightJustified(1, 10) + SCALARSTD;
  t += "\n" + id10(S.ISTR) + rightJustified(2, 10) + "  SUBRANGE" + id10(C.INTPTR) + rightJustified(1, 10) + rightJustified(3, 10);
  t += "\n" + id10(C.INTPTR) + rightJustified(2, 10) + SCALARSTD;
  t += "\n" + id10(S.D) + "  D       " + rightJustified(0, 10) + "  CONSTANT";
  t += "\n" + id10(S.E) + "  E       " + id10(C.INTPTR) + "  CONSTANT" + rightJustified(-5, 10);
  // A formal routine gets two extra numbers after its kind, both 0 here because the fields behind
  // them were not set.
  t += "\n" + id10(S.F) + "  F       " + id10(C.REALPTR) + "  FUNCTION  DECLARED   2   -12 FORMAL   0 0";
  t += "\n" + id10(S.G) + "  G       " + rightJustified(0, 10) + " PROCEDURE  DECLARED   1     7 ACTUAL" +
       ",FORWARD,EXTERN,INTRINSIC";
  t += "\n" + id10(S.H) + "  H       " + id10(S.RSUB) + "      TYPE";
  // The bounds of a real subrange are printed as digit strings from the constant bodies, whereas
  // an integer subrange such as ISUB prints numbers in ten columns.
  t += "\n" + id10(S.RSUB) + rightJustified(4, 10) + "  SUBRANGE" + id10(C.REALPTR) + " 1.0          " + " 2.0          ";
  t += "\n" + id10(S.I) + "  I       " + id10(S.SETT) + "  VARIABLE    ACTUAL   2        -4";
  t += "\n" + id10(S.SETT) + rightJustified(16, 10) + "       SET" + id10(S.ISUB);
  t += "\n" + id10(S.ISUB) + rightJustified(2, 10) + "  SUBRANGE" + id10(C.INTPTR) + rightJustified(1, 10) + rightJustified(10, 10);
  t += "\n" + id10(S.J) + "  J       " + id10(S.FT) + "  VARIABLE    FORMAL   2         6";
  t += "\n" + id10(S.FT) + rightJustified(20, 10) + "      FILE" + id10(S.ISUB);
  t += "\n" + id10(S.K) + "  K       " + id10(S.PT) + "      TYPE";
  // The pointer row names its target by serial and stops there. The target's own row is added by
  // the caller that has switched PTROPT on.
  t += "\n" + id10(S.PT) + rightJustified(2, 10) + "   POINTER" + id10(S.ENUMT);
  return t;
}

TEST(TableListing, RoutineScopeEveryRow) {
  auto C = newCompiler();
  // The listing must be directed to memory before anything is printed, since listingOf reads it
  // back from there.
  C->PASCLIST.rewriteMemory();
  TableScope S(*C);
  PRINTTABLES(*C, S.WHO);
  // The result lies below the first parameter: -6 - 4.
  EXPECT_EQ(listingOf(*C), "\nLOCAL TABLE for FUNCTION WHO     " + rightJustified(-10, 10) + scopeLines(*C, S) + "\n\n");
  EXPECT_FALSE(S.anyMarked(*C));
  EXPECT_TRUE(diagsOf(*C).empty());
}

TEST(TableListing, PointerTargetsOnlyWithTheCaretOption) {
  auto C = newCompiler();
  C->PASCLIST.rewriteMemory();
  // With this option the targets of pointers are described too. They come after all identifiers of
  // the level, so the row of ENUMT stands last, not below PT.
  C->OPTIONSTATE.ISON[PTROPT] = true;
  TableScope S(*C);
  S.WHO->IDTYPE = nullptr;  // a function without a type: nothing subtracted
  PRINTTABLES(*C, S.WHO);
  EXPECT_EQ(listingOf(*C), "\nLOCAL TABLE for FUNCTION WHO     " + rightJustified(-6, 10) + scopeLines(*C, S) + "\n" +
                             id10(S.ENUMT) + rightJustified(1, 10) + "    SCALAR  DECLARED" + id10(S.X0) + "\n\n");
  EXPECT_FALSE(S.anyMarked(*C));
}

TEST(TableListing, NothingWhileTheListingIsOff) {
  auto C = newCompiler();
  C->PASCLIST.rewriteMemory();
  C->OPTIONSTATE.ISON[LOPT] = false;
  TableScope S(*C);
  PRINTTABLES(*C, S.WHO);
  // The call for all levels has to respect the listing switch just as the call for one routine
  // does.
  PRINTTABLES(*C, nullptr);
  EXPECT_EQ(listingOf(*C), "");
  EXPECT_FALSE(S.anyMarked(*C));
}

TEST(TableListing, ProcedureHeaderAndAllLevels) {
  auto C = newCompiler();
  C->PASCLIST.rewriteMemory();
  TableScope S(*C);
  // P is not entered anywhere; PRINTTABLES takes just the heading from it and prints the scope
  // that is currently on top.
  CTP P = makeId(*C, "PROCNAME", PROC);
  P->PFDECKIND = DECLARED;
  PRINTTABLES(*C, P);
  std::string one = listingOf(*C);
  // The 36 characters run from the leading line break to the one after the name. That line break
  // directly behind PROCNAME shows that a procedure, having no result, gets no address in its
  // heading.
  EXPECT_EQ(one.substr(0, 36), "\nLOCAL TABLE for PROCEDURE PROCNAME\n");
  // Every level: the routine's, the program's, the predeclared names.
  C->PASCLIST.rewriteMemory();
  // A null routine asks for all levels, printed from the innermost outward. Marks are kept from
  // one level to the next, so a descriptor is described once in the whole output.
  PRINTTABLES(*C, nullptr);
  const std::string all = listingOf(*C);
  const std::string head = "\nLOCAL TABLE " + scopeLines(*C, S) + "\nGLOBAL TABLE \n" + id10(S.Z) +
                           "  Z       " + id10(S.OUTER) + "      TYPE\n" + id10(S.OUTER) + rightJustified(0, 10) +
                           "  SUBRANGE" + id10(C->INTPTR) + rightJustified(0, 10) + rightJustified(0, 10) + "\nPREDECLARED TABLE \n";
  // Only the beginning is compared in full, because the predeclared part that follows is long;
  // samples of it are checked below.
  EXPECT_EQ(all.substr(0, head.size()), head);
  // INTEGER's descriptor went out in the routine's table: here it is a plain reference.
  CTP integer = lookUp(*C, "INTEGER", {TYPES});
  // INTERRUP is the next name after INTEGER in the tree. Finding its row directly behind INTEGER's
  // proves that no descriptor row stands between the two.
  CTP next = lookUp(*C, "INTERRUP", {PROC});
  EXPECT_NE(all.find("\n" + id10(integer) + "  INTEGER " + id10(C->INTPTR) + "      TYPE\n" + id10(next)),
            std::string::npos);
  EXPECT_EQ(all.substr(all.size() - 2), "\n\n");
  EXPECT_FALSE(S.anyMarked(*C));
}

}  // namespace
