// The compiler's data model: every shared record, enumeration, constant and
// the one context object that holds the whole state of a run.
//
// Every other folder includes this header.  Pascal integers are 16-bit; they
// are held here in `int` so that intermediate arithmetic cannot overflow in
// C++, and each producer of a value checks the 16-bit range where the value
// could leave it.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

#include "base/failures.h"
#include "base/textio.h"

// ---------------------------------------------------------------- constants

constexpr int ALPHALIM = 8;
constexpr int IDSIZE = 10;
constexpr int IDSIZEM1 = 9;
constexpr int MNEMSIZE = 3;
constexpr int DIGMAX = 14;
constexpr int STRMAX = 100;
constexpr int STRTBLEN = 500;
constexpr int MAXLEVEL = 10;
constexpr int DISPLIMIT = 20;
constexpr int MAXINT = 32767;
constexpr int MAXADDR = 32767;
constexpr int SETLOW = 0;
constexpr int SETHIGH = 127;
constexpr int SETHIGH1 = 128;
constexpr int ORDMINCHAR = 0;
constexpr int ORDMAXCHAR = 255;
constexpr int CHARCNT = 256;
constexpr int MAXCHARVAL = 15;
constexpr int MAXHASH = 40;
constexpr int LINEMAX = 110;
constexpr int MAXINCLUDE = 2;
constexpr int MAXERRORS = 50;
constexpr int FNSIZE = 28;
constexpr int DLSIZE = 15;
constexpr int NUMLGH = 8;
constexpr int FTEXT = 8;
constexpr int FEOLN = 4;
constexpr int FCHARRAY = 16;
constexpr int INDCHARORD = 16;
constexpr char INDBASECHAR = ' ';
constexpr char TAB = 9;
constexpr char RUB = 127;
constexpr char NUL = 0;
constexpr int STDREALDD = 101;
constexpr int CHARMAX = 1;

inline constexpr const char* SIGNON =
    "BRIXOLT (pasctext, pasclist, prr, ef, output) [parm] V 3.1.9T ";
inline constexpr const char* LIST_HDR = "BRIXOLT Universal Compiler Ver. 3.1.9T ";

// Depth of parser recursion (statements, expressions, types, blocks) beyond
// which the run ends with failure 202; well inside the default stack.
constexpr int MAXRECURSION = 1000;

// ---------------------------------------------------------------- small types

template <int N>
struct PackedText {
  std::array<char, N> c{};
  char& operator[](int i) { return c[static_cast<size_t>(i)]; }
  char operator[](int i) const { return c[static_cast<size_t>(i)]; }
  static PackedText of(const char* s) {  // blank-padded, cut to N
    PackedText t;
    size_t n = std::strlen(s);
    for (int i = 0; i < N; i++) t.c[static_cast<size_t>(i)] = static_cast<size_t>(i) < n ? s[i] : ' ';
    return t;
  }
  void fill(char ch) { c.fill(ch); }
  // Compared character by character on the character codes.
  int compare(const PackedText& o) const {
    for (int i = 0; i < N; i++) {
      unsigned char a = static_cast<unsigned char>(c[static_cast<size_t>(i)]);
      unsigned char b = static_cast<unsigned char>(o.c[static_cast<size_t>(i)]);
      if (a != b) return a < b ? -1 : 1;
    }
    return 0;
  }
  bool operator==(const PackedText& o) const { return c == o.c; }
  bool operator!=(const PackedText& o) const { return c != o.c; }
  std::string str() const { return std::string(c.data(), N); }
  std::string trimmed() const {  // without trailing blanks
    int n = N;
    while (n > 0 && c[static_cast<size_t>(n - 1)] == ' ') n--;
    return std::string(c.data(), static_cast<size_t>(n));
  }
};

using ALPHA = PackedText<ALPHALIM>;    // identifier text
using LONGID = PackedText<IDSIZE>;     // reserved-word text
using MNEM = PackedText<MNEMSIZE>;     // mnemonic
using DIGSTRING = PackedText<DIGMAX>;  // digits of a real constant
using STRINGTY = PackedText<STRMAX>;   // text of a string constant
using FNTYP = PackedText<FNSIZE>;      // file or segment name
using DLTYPE = PackedText<DLSIZE>;     // date text
// One source line; index 1..LINEMAX as in the original (index 0 unused).
using ALINEBUFF = std::array<char, LINEMAX + 1>;

// A set of small ordinals 0..127 (Pascal sets, sets of STDPROC).
struct SET128 {
  uint64_t w[2] = {0, 0};
  bool has(int i) const { return i >= 0 && i < 128 && ((w[i >> 6] >> (i & 63)) & 1u); }
  void add(int i) { if (i >= 0 && i < 128) w[i >> 6] |= uint64_t{1} << (i & 63); }
  void remove(int i) { if (i >= 0 && i < 128) w[i >> 6] &= ~(uint64_t{1} << (i & 63)); }
  bool empty() const { return w[0] == 0 && w[1] == 0; }
  bool operator==(const SET128& o) const { return w[0] == o.w[0] && w[1] == o.w[1]; }
  SET128 operator+(const SET128& o) const { SET128 r; r.w[0] = w[0] | o.w[0]; r.w[1] = w[1] | o.w[1]; return r; }
  SET128 operator*(const SET128& o) const { SET128 r; r.w[0] = w[0] & o.w[0]; r.w[1] = w[1] & o.w[1]; return r; }
  SET128 operator-(const SET128& o) const { SET128 r; r.w[0] = w[0] & ~o.w[0]; r.w[1] = w[1] & ~o.w[1]; return r; }
};

// ---------------------------------------------------------------- enumerations

enum SYMBOL : uint8_t {
  IDENT, INTCONST, REALCONST, STRINGCONST, NOTSY, MULOP, ADDOP, RELOP, LPARENT, RPARENT,
  LBRACK, RBRACK, COMMA, SEMICOLON, PERIOD, ARROW, COLON, BECOMES, LABELSY, CONSTSY,
  TYPESY, VARSY, FUNCSY, PROGSY, PROCSY, SETSY, PACKEDSY, ARRAYSY, RECORDSY, FILESY,
  BEGINSY, IFSY, CASESY, REPEATSY, WHILESY, FORSY, WITHSY, GOTOSY, ENDSY, ELSESY,
  UNTILSY, OFSY, DOSY, TOSY, DOWNTOSY, THENSY, OWISESY, OTHERSY
};
constexpr int SYMBOLCOUNT = 48;
static_assert(OTHERSY + 1 == SYMBOLCOUNT);

enum OPERATOR : uint8_t {
  MUL, RDIV, ANDOP, IDIV, IMOD, PLUS, MINUS, OROP, LTOP, LEOP, GEOP, GTOP, NEOP, EQOP, INOP, NOOP
};
static_assert(NOOP == 15);

enum IDCLASS : uint8_t { TYPES, KONST, VARS, FIELD, PROC, FUNC };
enum STRUCTFORM : uint8_t { SCALAR, SUBRANGE, POINTER, POWER, ARRAYS, RECORDS, FILES, TAGFLD, VARIANT };
enum DECLKIND : uint8_t { STANDARD, DECLARED };
enum IDKIND : uint8_t { ACTUAL, FORMAL };
enum VACCESS : uint8_t { DRCT, INDRCT, INXD };
enum ATTRKIND : uint8_t { CST, VARBL, EXPR };
enum WHERE : uint8_t { BLCK, CREC, VREC, REC };
enum CSTCLASS : uint8_t { REEL, PSET, STRG };
enum CHTP : uint8_t { LETTER, LOWCASE, NUMBER, SPECIAL, ILLEGAL };
static_assert(FUNC == 5 && VARIANT == 8 && REC == 3 && ILLEGAL == 4);

enum OPTION : uint8_t {
  ATOPT, BOPT, COPT, DOPT, EOPT, HOPT, IOPT, LOPT, NOPT, POPT, SOPT, TOPT, WOPT, XOPT, YOPT, ZOPT, PTROPT
};
constexpr int OPTIONCOUNT = 17;
static_assert(PTROPT + 1 == OPTIONCOUNT);

enum ERRINDEX : uint8_t {
  XSPARE0, XSIMTYP, XPKTIT, XPKTRP, XPCKTCOL, XBADSYM, XPARMER, XPKTOF, XPKTLP, XTYPERR,
  XPKTLB, XPKTRB, XPKTEND, XPKTSEMI, XPKTINT, XPKTEQ, XPKTBEG, XDECLERR, XFIELDX, XPKTCMMA,
  XPKTSTAR, XCONSTX, XPKTGETS, XPKTHEN, XPKTUNTL, XPKTDO, XPKTTO, XFACTORX, XVARX, XFORINDX,
  XMULDEF, XBOUNDS, XIDCLASS, XUNDECL, XNOSIGN, XPKTNUM, XCOMPATX, XNOFILE, XNOTREAL, XSCLRTAG,
  XTAGTYP, XIDXTYP, XBREALX, XBASTYP, XSTDPARM, XFWDREF, XFWDPRMX, XFNCTYPX, XFVALUEX, XFWDXT,
  XNOFTYP, XFUNREAL, XSTDFPRM, XPARMCT, XTYPEPF, XOPNDTYP, XSETYPX, XEQONLY, XNOSTRCT, XNOFCMP,
  XBADOPDS, XPBOOL, XSETELX, XSETELXX, XARYTYP, XINXTYP, XNOTRCD, XPKTFORP, XBADPRMX, XILLGLTP,
  XILLGLEX, XTYPCONF, XNOFEQ, XLABTYP, XSUBRNG, XNOIXINT, XSTFGETS, XFFNCGET, XNOFIELD, XPKTVAR,
  XNOINTLV, XMDFCSLB, XCASESIZ, XNOVRNT, XBADTAG, XPVNFWD, XFWD2X, XPKTCON, XMDEFLBL, XMDCLBL,
  XUNDECLB, XUNDEFLB, XBASETX, XEXTNPF, XBADFGT, XMDFRVAR, XPKAYRC, XFORXGET, XPKTRDIG, XSTGLNG,
  XINTOVF, XIDNESTS, XPFNESTS, XMANYERR, XNESTINC, XNILRSVD, XIXBNDS, XELRANGE, XNOTIMP, XLDEXPR,
  XPKTIVAL, XNOTYP, XSPAR145, WPROGX, WSTDFIL, WSEGMENT, WCOMMENT, WOPTION, WNONSTD
};
constexpr int ERRCOUNT = 119;
static_assert(WNONSTD + 1 == ERRCOUNT);
static_assert(XMULDEF == 30 && XUNDECL == 33 && XINTOVF == 100 && XMANYERR == 103 && XSPAR145 == 112);
static_assert(WPROGX == 113);

enum STDPROC : uint8_t {
  GET_, GCH_, PUT_, PCH_, RDS_, RDB_, RRR, RDC_, RDI_, RDR_,
  RLN_, WRS_, WRB_, WWW, WRC_, WRI_, WRR_, WLN_, PAK_, UPK_,
  GMM_, NEW_, ALO_, DIS_, RST_, SAV_, PAG_, OVP_, PRM_, RES__,
  REW_, RPO_, CLO_, UPD_, APD_, RNM_, PUR_, NPO_, FNM_, TRM_,
  SJW_, DAT_, SPB_, SPR_, PPT_, POK_, DGT_, DTS_, TMS_, IRR_,
  TCK_, CCK_, ITV_, ETM_, PWS_, BPF_, CRC_, DLY_, DBG_, FIN_,
  RND, TRC, SQR__, ABS_, ORD__, ODD__, CHR__, PRED_, SUCC_, MSK,
  MVL, MVR, EOF__, ELN_, STA_, FPO_, LLN_, RXI_, RXR_, EXI_,
  GPM_, SIZ_, ASL_, ASR_, LSL_, LSR_, MGB_, MGR_, SDR_, R80_,
  MRS_, MR8_, GPT_, PEK_, GJW_, SYS_, IOC_, PNT_, SKF_, SKW_,
  SCP_, UCP_, UAD_, USB_, UMU_, UDV_, RAN_, ATN_, COS_, EXP_,
  LOG_, SIN_, SQT_, PPP_
};
constexpr int STDPROCCOUNT = 114;
static_assert(PPP_ + 1 == STDPROCCOUNT);
static_assert(FIN_ == 59 && RND == 60 && ATN_ == 107 && SQT_ == 112);

enum PCODE : uint8_t {
  LDC_, LCA_, STI_, LAO_, PCL_, LDI_, LAR_, STO_, LDO_, LPP_,
  DUP_, DDP_, STR_, DEL_, LDR_, FLO_, FLT_, TRC_, RND_, SGS_,
  SRS_, ABI_, ABR_, NGI_, NGR_, SQI_, SQR_, ADA_, ADI_, ADR_,
  SBA_, SBI_, SBR_, MPI_, MPR_, MSK_, DVI_, DVR_, MOD_, MOV_,
  MVL_, MVR_, MVS_, ODD_, INN_, CHR_, ORD_, EQU_, NEQ_, GEQ_,
  GRT_, LEQ_, LES_, IXA_, INC_, DEC_, CHK_, CKB_, INT_, DIF_,
  UNI_, NOT_, IOR_, AND_, CSP_, CLP_, CUP_, CGP_, CIP_, CXP_,
  RET_, ENT_, FJP_, TJP_, UGO_, UJP_, XJP_, FJS_, TJS_, UGS_,
  UJS_, END_, RES_, FWD_, NTR_, PGM_, PAR_, EXT_, ITR_, MAI_,
  XJC_, XJT_, EOF_, PRO_, CER_, FPT_, STP_, XXX_
};
constexpr int PCODECOUNT = 98;
static_assert(XXX_ + 1 == PCODECOUNT);
static_assert(STP_ == 96 && CSP_ == 64 && ENT_ == 71);

// ---------------------------------------------------------------- sets

// Set of SYMBOL.
struct SETOFSYS {
  uint64_t bits = 0;
  constexpr SETOFSYS() = default;
  constexpr SETOFSYS(std::initializer_list<SYMBOL> l) { for (SYMBOL s : l) bits |= uint64_t{1} << s; }
  constexpr bool has(SYMBOL s) const { return (bits >> s) & 1u; }
  constexpr SETOFSYS operator+(const SETOFSYS& o) const { SETOFSYS r; r.bits = bits | o.bits; return r; }
  constexpr SETOFSYS operator-(const SETOFSYS& o) const { SETOFSYS r; r.bits = bits & ~o.bits; return r; }
  constexpr SETOFSYS operator*(const SETOFSYS& o) const { SETOFSYS r; r.bits = bits & o.bits; return r; }
  constexpr bool operator==(const SETOFSYS& o) const { return bits == o.bits; }
};

// Set of IDCLASS.
struct SETOFIDS {
  uint8_t bits = 0;
  constexpr SETOFIDS() = default;
  constexpr SETOFIDS(std::initializer_list<IDCLASS> l) { for (IDCLASS s : l) bits = static_cast<uint8_t>(bits | (1u << s)); }
  constexpr bool has(IDCLASS s) const { return (bits >> s) & 1u; }
};

// ---------------------------------------------------------------- records

struct IDENTIFIER;
struct STRUCTURE;
struct CONSTANT;
struct LABL;
struct CASEINFO;
struct FILEREC;
struct FILEVARREC;
struct STRTAB;
struct BlockCtx;  // parser/parser.h

using CTP = IDENTIFIER*;
using STP = STRUCTURE*;
using CSP = CONSTANT*;
using LBP = LABL*;
using CIP = CASEINFO*;
using EXTFILEP = FILEREC*;
using FILEVARP = FILEVARREC*;
using STRPT = STRTAB*;

// A value: IVAL for ordinal types, VALP for real, set and string values.
struct VALU {
  int IVAL = 0;
  CSP VALP = nullptr;
};

// One symbol-table entry.  Variant fields are all present; only those of the
// entry's KLASS (and PFDECKIND, PFKIND) are meaningful.
struct IDENTIFIER {
  ALPHA NAME;
  CTP LLINK;
  CTP RLINK;
  STP IDTYPE;
  CTP NEXT;
  IDCLASS KLASS;
  int SERIAL;  // identity number for the symbol-table listing; never 0
  // KONST
  VALU VALUES;
  // VARS
  IDKIND VKIND;
  int VLEV;
  int VADDR;
  // FIELD
  int FLDADDR;
  // PROC, FUNC
  DECLKIND PFDECKIND;
  STDPROC KEY;     // STANDARD
  int PFLEV;       // DECLARED
  int PFNAME;
  int FIRSTFP;
  IDKIND PFKIND;
  bool FORWDECL;   // DECLARED, ACTUAL
  bool EXTERN;
  bool INTRINSIC;
  int PFPTR;       // DECLARED, FORMAL
  CTP FRMLPARM;
};

// One type descriptor.  Variant fields by FORM.
struct STRUCTURE {
  bool MARKED;
  int SIZE;
  STRUCTFORM FORM;
  int SERIAL;  // identity number for the symbol-table listing; never 0
  // SCALAR
  DECLKIND SCALKIND;
  CTP FCONST;
  // SUBRANGE
  STP RANGETYPE;
  VALU MIN, MAX;
  // POINTER
  STP ELTYPE;
  // POWER
  STP ELSET;
  // ARRAYS
  STP AELTYPE;
  STP INXTYPE;
  bool PKDARRAY;
  // RECORDS
  CTP FSTFLD;
  STP RECVAR;
  // FILES
  STP FILTYPE;
  // TAGFLD
  CTP TAGFIELDP;
  STP FSTVAR;
  // VARIANT
  STP NXTVAR;
  STP SUBVAR;
  VALU VARVAL;
};

// The body of a real, set or string constant.
struct CONSTANT {
  CSTCLASS CCLASS;
  DIGSTRING RVAL;  // REEL
  SET128 PVAL;     // PSET
  STRPT STRTABLE;  // STRG
  int STRFIRST;
  int STRLEN;
  bool STRTEMP;
};

// The operand being compiled.
//   TYPTR  the operand's type; nil after an error (then nothing is emitted
//          or reported for it).
//   KIND   CST: a compile-time constant, value in CVAL (IVAL for ordinals,
//               VALP for real, set and string constants);
//          VARBL: a variable not yet loaded, addressed as ACCESS says:
//               DRCT   level VLEVEL and displacement DPLMT known;
//               INDRCT address on the stack, plus IDPLMT;
//               INXD   never produced (its use raises XLDEXPR);
//          EXPR: the value is already on top of the evaluation stack.
struct ATTR {
  STP TYPTR = nullptr;
  ATTRKIND KIND = CST;
  VALU CVAL;
  VACCESS ACCESS = DRCT;
  int VLEVEL = 0;
  int DPLMT = 0;
  int IDPLMT = 0;
};

struct LABL {
  LBP NEXTLAB;
  bool DEFINED;
  int LABVAL;
  int LABNAME;
};

struct CASEINFO {
  CIP NEXT;
  int CSSTART;
  int CSLAB;
};

struct FILEREC {
  ALPHA FILENAME;
  EXTFILEP NEXTFILE;
  int FILENO;
};

struct FILEVARREC {
  CTP FI;
  FILEVARP NEXT;
};

struct STRTAB {
  STRPT LINK;
  int LAST;
  char CH[STRTBLEN + 1];  // 1..500 used
};

struct OPTSTATE {
  std::array<bool, OPTIONCOUNT> ISON{};
  int NOBUFFSIZE = 0;
  int LINEWIDTH = 0;
};

struct DISPREC {
  CTP FNAME = nullptr;
  LBP FLABEL = nullptr;
  WHERE OCCUR = BLCK;
  int CLEV = 0;   // CREC
  int CDSPL = 0;  // CREC
  int VDSPL = 0;  // VREC
};

struct ERRREC {
  int POS = 0;
  ERRINDEX NMR = XSPARE0;
};

// ---------------------------------------------------------------- failures

// RunFailure, Halt and FAIL come from base/failures.h.

// ---------------------------------------------------------------- heap

// Records are allocated one at a time, cleared, and never freed singly; a
// routine's block releases everything allocated since its mark at once.
class Heap {
 public:
  struct Mark {
    size_t chunk = 0;
    size_t used = 0;
  };
  Heap();
  ~Heap();
  Heap(const Heap&) = delete;
  Heap& operator=(const Heap&) = delete;
  void* allocate(size_t bytes);
  Mark mark() const { return {chunks_.size(), used_}; }
  void release(const Mark& m);
  size_t chunkCount() const { return chunks_.size(); }

 private:
  static constexpr size_t CHUNK = 64 * 1024;
  std::vector<char*> chunks_;
  size_t used_ = 0;  // bytes used in the last chunk
};

// ---------------------------------------------------------------- the run

struct Compiler {
  Compiler();
  ~Compiler();
  Compiler(const Compiler&) = delete;
  Compiler& operator=(const Compiler&) = delete;

  // Command line and environment of the run (driver).
  std::vector<std::string> ARGS;  // parameters 1..N
  std::string EXEPATH;            // path of the running compiler
  TextIn* CONSOLEIN = nullptr;    // standard input
  TextOut* CONSOLEOUT = nullptr;  // standard output (OUTPUT)

  // Symbol last read (scanner).
  SYMBOL SY = IDENT;
  OPERATOR OP = NOOP;
  VALU VAL;
  int LGTH = 0;
  ALPHA ID;
  bool OWISEID = false;

  // Source reader.
  char CH = ' ';
  int CHCNT = 0;
  bool EOL = true;
  bool NUMBERED = false;
  int LINELEN = 0;
  int LINUMHI = 0, LINUMLO = 0;
  ALINEBUFF INPUTBUFF{};
  int INCLEVEL = 0;
  TextIn PASCTEXT, INCLTEXT, INCL2TXT;
  TextOut PASCLIST;
  TextOut PRR;
  TextIn EF;

  // Diagnostics.
  int ERRINX = 0;
  std::array<ERRREC, 11> ERRLIST{};  // 1..10
  int TOTALERR = 0;
  int WARNCOUNT = 0;
  int ERRORMAX = MAXERRORS;
  bool SIGNALERROR = true;
  int STLEVEL = 0;
  bool DP = true;
  bool PRTERR = true;

  // Options.
  OPTSTATE OPTIONSTATE;
  OPTSTATE PREVOPTIONS;
  SET128 STDSTDPROC;
  bool SEGOK = true;
  bool ECHOOUT = false;

  // Code generation.
  int LC = 0;
  int IC = 0;
  int PROGSZHI = 0, PROGSZLO = 0;
  int LINUMPUT = 0;
  int LASTLINUMOUT = 0;
  bool CODEON = true;
  int INTLABEL = 0;

  // Scopes.
  int LEVEL = 0;
  int TOP = 0;
  int DISX = 0;
  std::array<DISPREC, DISPLIMIT + 1> DISPLAY{};

  ATTR GATTR;

  // Predeclared environment.
  STP INTPTR = nullptr, REALPTR = nullptr, CHARPTR = nullptr, BOOLPTR = nullptr,
      NILPTR = nullptr, TEXTPTR = nullptr, PARMPTR = nullptr;
  CTP INPTR = nullptr, OUTPTR = nullptr;
  CTP UNDEFPTR = nullptr;
  CTP UTYPPTR = nullptr, UCSTPTR = nullptr, UVARPTR = nullptr, UFLDPTR = nullptr,
      UPRCPTR = nullptr, UFCTPTR = nullptr;
  CTP FWPTR = nullptr;
  STRPT STRHEAD = nullptr;
  EXTFILEP FEXTFILEP = nullptr;
  ALPHA MAINNAME;
  ALPHA FWDID, EXTERNID, INTRINID;
  LONGID BLANKID;
  ALPHA BLANKNAME;

  // Scanner tables.
  std::array<CHTP, 128> CHARTP{};
  std::array<LONGID, MAXHASH + 1> RWD{};
  std::array<SYMBOL, MAXHASH + 1> RSY{};
  std::array<OPERATOR, MAXHASH + 1> ROP{};
  std::array<int, 128> HASHCHAR{};
  std::array<SYMBOL, 128> SSY{};
  std::array<OPERATOR, 128> SOP{};

  // Instruction and run-time routine tables.
  std::array<MNEM, PCODECOUNT> MN{};
  std::array<int, PCODECOUNT> CDX{};
  std::array<MNEM, STDPROCCOUNT> SNA{};
  std::array<int, STDPROCCOUNT> PDX{};

  // Parser sets.
  SETOFSYS CONSTBEGSYS, SIMPTYPEBEGSYS, TYPEBEGSYS, BLOCKBEGSYS, SELECTSYS, FACBEGSYS,
      STATBEGSYS, TYPEDELS;

  int MXINT10 = 3276;
  int LOWCVT = -32;

  // Target sizes and alignments.
  int CHARSIZE = 0, BOOLSIZE = 0, INTSIZE = 0, REALSIZE = 0, PTRSIZE = 0, SETSIZE = 0,
      FILECBSIZE = 0, TEXTBUFSIZE = 0, STACKELSIZE = 0, PARMSIZE = 0, SMSIZE = 0,
      LCAFTERMARKSTACK = 0, INTAL = 0, REALAL = 0, CHARAL = 0, BOOLAL = 0, ADRAL = 0,
      SETAL = 0, FILEAL = 0, PARMAL = 0, RECAL = 0, IOBUFFSIZE = 0;
  bool BYTEMACHINE = true;
  bool STACKDOWN = true;

  int JCW = 0;
  int PARMVALUE = 0;

  // Records of the run, released per routine block.
  Heap HEAP;
  // String-table chunks added by the scanner beyond a block's first one.
  // Never released: a routine's release must not cut a chunk out of the
  // enclosing block's chain, which the look-ahead after the routine's end
  // can extend.
  Heap STRHEAP;
  int NEXTSERIAL = 0;

  // Parser recursion depth (bounded, see MAXRECURSION).
  int DEPTH = 0;

  // The innermost block being compiled (parser).
  BlockCtx* BLK = nullptr;

  // Convenience.
  bool ISON(OPTION o) const { return OPTIONSTATE.ISON[o]; }
};

// A cleared record of type T on the run's heap.
template <class T>
T* NEWREC(Compiler& C) {
  void* p = C.HEAP.allocate(sizeof(T));
  T* r = new (p) T{};
  if constexpr (requires { r->SERIAL; }) r->SERIAL = ++C.NEXTSERIAL;
  return r;
}

// Counts one level of parser recursion; beyond MAXRECURSION the run ends
// with failure 202 instead of overflowing the native stack.
struct DepthGuard {
  Compiler& C;
  explicit DepthGuard(Compiler& c) : C(c) {
    if (++C.DEPTH > MAXRECURSION) FAIL(202);
  }
  ~DepthGuard() { C.DEPTH--; }
};
