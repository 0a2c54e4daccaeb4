// The predeclared environment of level 0: standard types, constants, the
// two program files, the standard routines, and the placeholders returned
// for undeclared names.
#include "symbols/symbols.h"

namespace {

// The variant fields of form F, such as SCALKIND or FILTYPE, are left for the caller to fill in.
STP newType(Compiler& C, STRUCTFORM F, int SIZE) {
  STP T = newRec<STRUCTURE>(C);
  T->FORM = F;
  T->SIZE = SIZE;
  return T;
}

// The local operations of ENTSTDNAMES share the entry being made (CP) and
// the previous one (CP1).
struct StdNames {
  Compiler& C;
  CTP CP = nullptr;
  CTP CP1 = nullptr;

  // Leaves the new entry in CP without putting it in a tree: the caller first fills in the fields
  // of class K and then calls ENTERID, or skips that call to keep the entry out of every scope.
  void MAKECP(const char* N, IDCLASS K, STP IDTYP) {
    CP = newRec<IDENTIFIER>(C);
    CP->NAME = ALPHA::of(N);  // longer words keep their first 8 letters
    CP->IDTYPE = IDTYP;
    CP->KLASS = K;
    CP->NEXT = nullptr;
  }

  // Names must differ within their first 8 letters, since ENTERID reports an equal name in the
  // same tree as XMULDEF.
  void MAKECPSTD(const char* N, IDCLASS K, STDPROC P) {
    MAKECP(N, K, nullptr);
    CP->PFDECKIND = STANDARD;
    CP->KEY = P;
    ENTERID(C, CP);
  }

  // A real function of the run time, declared external so that it can be
  // passed as a functional parameter; CP1 is its one parameter.
  void MAKEFNSTD(const char* N, IDCLASS K, STDPROC P) {
    MAKECP(N, K, C.REALPTR);
    CP->PFDECKIND = DECLARED;
    CP->PFLEV = 0;
    // The STDPROC number itself serves as PFNAME here, whereas the placeholders of ENTERUNDECL
    // pass theirs to GENLABEL.
    CP->PFNAME = P;
    CP->PFKIND = ACTUAL;
    CP->FORWDECL = false;
    CP->EXTERN = true;
    CP->INTRINSIC = false;
    // CP1 must already hold the parameter entry. All six functions can point to the same one
    // because ENTERID changes only LLINK and RLINK and leaves NEXT alone.
    CP->NEXT = CP1;
    ENTERID(C, CP);
  }
};

struct StdRoutine {
  const char* NAME;
  STDPROC KEY;
};

// clang-format off
constexpr StdRoutine STDPROCS[] = {
    {"GET", GET_},           {"PUT", PUT_},           {"RESET", RES__},        {"REWRITE", REW_},
    {"READ", RRR},           {"WRITE", WWW},          {"PACK", PAK_},          {"UNPACK", UPK_},
    {"NEW", NEW_},           {"DISPOSE", DIS_},       {"GETMEM", GMM_},        {"RELEASE", RST_},
    {"READLN", RLN_},        {"WRITELN", WLN_},       {"MARK", SAV_},          {"PAGE", PAG_},
    {"OVERPRINT", OVP_},     {"PROMPT", PRM_},        {"REPOSITION", RPO_},    {"CLOSE", CLO_},
    {"TERMINATE", TRM_},     {"UPDATE", UPD_},        {"APPENDTO", APD_},      {"PURGE", PUR_},
    {"NEXTPOSITION", NPO_},  {"FILENAME", FNM_},      {"SETJCW", SJW_},        {"DATER", DAT_},
    {"SPLITBYTE", SPB_},     {"SPLITREAL", SPR_},     {"PUTPORT", PPT_},       {"POKE", POK_},
    {"DATEGET", DGT_},       {"DATESET", DTS_},       {"TIMESET", TMS_},       {"INTERRUPT", IRR_},
    {"TIMECLK", TCK_},       {"CPUTIME", CCK_},       {"STARTINT", ITV_},      {"ALLOCATE", ALO_},
    {"PAUSE", PWS_},         {"STOPTIME", ETM_},      {"FILEINIT", FIN_},      {"MOVETO", MVL},
    {"MOVEUP", MVR},         {"STARTPROC", BPF_},     {"CRC", CRC_},           {"DELAY", DLY_},
    {"DEBUG", DBG_},
};
// clang-format on

// clang-format off
constexpr StdRoutine STDFUNCS[] = {
    {"RENAME", RNM_},    {"ROUND", RND},      {"ABS", ABS_},       {"SQR", SQR__},
    {"TRUNC", TRC},      {"ODD", ODD__},      {"ORD", ORD__},      {"CHR", CHR__},
    {"PRED", PRED_},     {"SUCC", SUCC_},     {"EOF", EOF__},      {"EOLN", ELN_},
    {"STATUS", STA_},    {"LENGTH", LLN_},    {"POSITION", FPO_},  {"READX", RXI_},
    {"EXISTS", EXI_},    {"GETPARM", GPM_},   {"SIZEOF", SIZ_},    {"ASL", ASL_},
    {"ASR", ASR_},       {"LSL", LSL_},       {"LSR", LSR_},       {"MERGEBYTE", MGB_},
    {"MERGEREAL", MGR_}, {"STDREALS", SDR_},  {"REAL8080", R80_},  {"MYREALST", MRS_},
    {"MYREAL80", MR8_},  {"GETPORT", GPT_},   {"PEEK", PEK_},      {"GETJCW", GJW_},
    {"SYSCALL", SYS_},   {"IOCALL", IOC_},    {"POINTERTO", PNT_}, {"SCANFOR", SKF_},
    {"SCANWHILE", SKW_}, {"RANDOM", RAN_},    {"MASK", MSK},       {"STRINGCP", SCP_},
    {"UCOMPARE", UCP_},  {"UMULT", UMU_},     {"UDIV", UDV_},      {"UADD", UAD_},
    {"USUB", USB_},
};
// clang-format on

// clang-format off
constexpr StdRoutine REALFUNCS[] = {
    {"ARCTAN", ATN_}, {"COS", COS_}, {"EXP", EXP_}, {"LN", LOG_}, {"SIN", SIN_}, {"SQRT", SQT_},
};
// clang-format on

}  // namespace

// Needs the target sizes, so INITSCALARS must have run; ENTSTDNAMES in turn needs the descriptors
// made here. ALIGNQUOT and GETBOUNDS recognise standard types by comparing pointers, so a second
// descriptor for the same type would not be taken for it.
void ENTERSTDTYPES(Compiler& C) {
  C.INTPTR = newType(C, SCALAR, C.INTSIZE);
  C.INTPTR->SCALKIND = STANDARD;
  C.REALPTR = newType(C, SCALAR, C.REALSIZE);
  C.REALPTR->SCALKIND = STANDARD;
  C.CHARPTR = newType(C, SCALAR, C.CHARSIZE);
  C.CHARPTR->SCALKIND = STANDARD;
  C.BOOLPTR = newType(C, SCALAR, C.BOOLSIZE);
  C.BOOLPTR->SCALKIND = DECLARED;  // FCONST is set once TRUE exists
  C.NILPTR = newType(C, POINTER, C.PTRSIZE);
  C.NILPTR->ELTYPE = nullptr;
  // Matches none of ALIGNQUOT's pointer tests, so it falls through to PARMAL, an alignment of 2
  // where the other types have 1.
  C.PARMPTR = newType(C, SCALAR, C.PARMSIZE);
  C.PARMPTR->SCALKIND = STANDARD;
  C.TEXTPTR = newType(C, FILES, C.FILECBSIZE + C.TEXTBUFSIZE);
  C.TEXTPTR->FILTYPE = C.CHARPTR;
}

// Must run while TOP is 0: ENTERID enters into the scope at TOP, and above level 0 it refuses NIL
// and warns about INPUT and OUTPUT.
void ENTSTDNAMES(Compiler& C) {
  StdNames S{C};

  // Types.
  S.MAKECP("INTEGER", TYPES, C.INTPTR);
  ENTERID(C, S.CP);
  S.MAKECP("REAL", TYPES, C.REALPTR);
  ENTERID(C, S.CP);
  S.MAKECP("CHAR", TYPES, C.CHARPTR);
  ENTERID(C, S.CP);
  S.MAKECP("BOOLEAN", TYPES, C.BOOLPTR);
  ENTERID(C, S.CP);
  S.MAKECP("TEXT", TYPES, C.TEXTPTR);
  ENTERID(C, S.CP);
  S.MAKECP("UNDEFINED", TYPES, nullptr);
  ENTERID(C, S.CP);
  C.UNDEFPTR = S.CP;

  // Constants; boolean is the enumeration (FALSE, TRUE).
  S.MAKECP("FALSE", KONST, C.BOOLPTR);
  S.CP->VALUES.IVAL = 0;
  ENTERID(C, S.CP);
  S.CP1 = S.CP;
  S.MAKECP("TRUE", KONST, C.BOOLPTR);
  S.CP->VALUES.IVAL = 1;
  // The constants are chained from the last back to the first, so that FCONST below points at the
  // highest one. GETBOUNDS relies on this: it takes 0 as the minimum and the ordinal of FCONST,
  // here 1, as the maximum.
  S.CP->NEXT = S.CP1;
  ENTERID(C, S.CP);
  C.BOOLPTR->FCONST = S.CP;
  S.MAKECP("NIL", KONST, C.NILPTR);
  S.CP->VALUES.IVAL = 0;
  ENTERID(C, S.CP);
  S.MAKECP("MAXINT", KONST, C.INTPTR);
  S.CP->VALUES.IVAL = MAXINT;
  ENTERID(C, S.CP);

  // The program files: slots just below the program's first local.
  const int UP = C.STACKDOWN ? C.PTRSIZE : 0;
  S.MAKECP("INPUT", VARS, C.TEXTPTR);
  S.CP->VKIND = FORMAL;
  // The entry itself goes into the level 0 tree; only its storage belongs to level 1.
  S.CP->VLEV = 1;
  // On the byte machine this is 0 - 10 - 2 + 2 = -10, and OUTPUT gets -12; on the other machine it
  // is 1 - 5 - 1 + 0 = -5, and OUTPUT gets -6.
  S.CP->VADDR = C.LCAFTERMARKSTACK - C.SMSIZE - C.PTRSIZE + UP;
  ENTERID(C, S.CP);
  C.INPTR = S.CP;
  S.MAKECP("OUTPUT", VARS, C.TEXTPTR);
  S.CP->VKIND = FORMAL;
  S.CP->VLEV = 1;
  S.CP->VADDR = C.LCAFTERMARKSTACK - C.SMSIZE - 2 * C.PTRSIZE + UP;
  ENTERID(C, S.CP);
  C.OUTPTR = S.CP;

  for (const StdRoutine& R : STDPROCS) S.MAKECPSTD(R.NAME, PROC, R.KEY);
  for (const StdRoutine& R : STDFUNCS) S.MAKECPSTD(R.NAME, FUNC, R.KEY);

  // The one parameter shared by the six real functions; in no tree.
  S.MAKECP("", VARS, C.REALPTR);
  S.CP->VKIND = ACTUAL;
  S.CP->VLEV = 1;
  S.CP->VADDR = 0;
  // Replaces FALSE in CP1, and has to come before the loop because MAKEFNSTD links whatever CP1
  // holds.
  S.CP1 = S.CP;
  for (const StdRoutine& R : REALFUNCS) S.MAKEFNSTD(R.NAME, FUNC, R.KEY);
}

// SEARCHID hands these out after reporting XUNDECL, so that its caller still gets an entry of a
// class it accepts. They are never passed to ENTERID, so no search meets them in a tree.
void ENTERUNDECL(Compiler& C) {
  auto make = [&C](IDCLASS K) {
    CTP P = newRec<IDENTIFIER>(C);
    P->NAME = ALPHA::of("");
    P->IDTYPE = nullptr;
    P->NEXT = nullptr;
    P->KLASS = K;
    return P;
  };
  C.UTYPPTR = make(TYPES);
  C.UCSTPTR = make(KONST);
  C.UCSTPTR->VALUES.IVAL = 0;
  C.UVARPTR = make(VARS);
  C.UVARPTR->VKIND = ACTUAL;
  C.UVARPTR->VLEV = 0;
  C.UVARPTR->VADDR = 0;
  C.UFLDPTR = make(FIELD);
  C.UFLDPTR->FLDADDR = 0;
  for (CTP* PP : {&C.UPRCPTR, &C.UFCTPTR}) {
    CTP P = make(PP == &C.UPRCPTR ? PROC : FUNC);
    P->PFDECKIND = DECLARED;
    P->PFKIND = ACTUAL;
    P->FORWDECL = false;
    P->EXTERN = false;
    P->PFLEV = 0;
    GENLABEL(C, P->PFNAME);
    *PP = P;
  }
}
