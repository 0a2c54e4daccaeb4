// The enumerations of the compiler (their ordinals are fixed: diagnostic
// numbers, table orders and routine keys depend on them) and the sets of
// symbols and identifier classes.
#pragma once

#include <cstdint>
#include <initializer_list>

// clang-format off
enum SYMBOL : uint8_t {
  // Ordinals double as bit positions in SETOFSYS, so the list has to stay below 64 entries.
  IDENT, INTCONST, REALCONST, STRINGCONST, NOTSY, MULOP, ADDOP, RELOP, LPARENT, RPARENT,
  LBRACK, RBRACK, COMMA, SEMICOLON, PERIOD, ARROW, COLON, BECOMES, LABELSY, CONSTSY,
  TYPESY, VARSY, FUNCSY, PROGSY, PROCSY, SETSY, PACKEDSY, ARRAYSY, RECORDSY, FILESY,
  BEGINSY, IFSY, CASESY, REPEATSY, WHILESY, FORSY, WITHSY, GOTOSY, ENDSY, ELSESY,
  // OWISESY stays inside the scanner's tables: identifier() delivers the word as IDENT and sets
  // OWISEID instead. OTHERSY is also the filler for unused slots of RSY and SSY.
  UNTILSY, OFSY, DOSY, TOSY, DOWNTOSY, THENSY, OWISESY, OTHERSY
};
constexpr int SYMBOLCOUNT = 48;
// Fails when a symbol is added or removed without adjusting the count; a swap of two symbols goes
// unnoticed.
static_assert(OTHERSY + 1 == SYMBOLCOUNT);

enum OPERATOR : uint8_t {
  // NOOP goes with symbols that carry no operator, and RATORS fills SOP with it before setting the
  // real ones.
  MUL, RDIV, ANDOP, IDIV, IMOD, PLUS, MINUS, OROP, LTOP, LEOP, GEOP, GTOP, NEOP, EQOP, INOP, NOOP
};
static_assert(NOOP == 15);

// Each value is a bit number in the 8-bit SETOFIDS, which leaves room for two more classes.
enum IDCLASS : uint8_t { TYPES, KONST, VARS, FIELD, PROC, FUNC };
enum STRUCTFORM : uint8_t { SCALAR, SUBRANGE, POINTER, POWER, ARRAYS, RECORDS, FILES, TAGFLD, VARIANT };
enum DECLKIND : uint8_t { STANDARD, DECLARED };
enum IDKIND : uint8_t { ACTUAL, FORMAL };
enum VACCESS : uint8_t { DRCT, INDRCT, INXD };
enum ATTRKIND : uint8_t { CST, VARBL, EXPR };
enum WHERE : uint8_t { BLCK, CREC, VREC, REC };
enum CSTCLASS : uint8_t { REEL, PSET, STRG };
// CHARTYPES starts from ILLEGAL, so a character it does not name is rejected. "_" counts as LETTER
// and can therefore begin an identifier.
enum CHTP : uint8_t { LETTER, LOWCASE, NUMBER, SPECIAL, ILLEGAL };
static_assert(FUNC == 5 && VARIANT == 8 && REC == 3 && ILLEGAL == 4);

enum OPTION : uint8_t {
  // Values index OPTIONSTATE.ISON, which INITOPTIONS clears before switching on its defaults.
  ATOPT, BOPT, COPT, DOPT, EOPT, HOPT, IOPT, LOPT, NOPT, POPT, SOPT, TOPT, WOPT, XOPT, YOPT, ZOPT, PTROPT
};
constexpr int OPTIONCOUNT = 17;
static_assert(PTROPT + 1 == OPTIONCOUNT);

enum ERRINDEX : uint8_t {
  // Errors and warnings share one numbering because WARNING records its number through ERROR, in
  // the same ERRLIST.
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
  // XMANYERR takes slot 10 of ERRLIST once nine diagnostics are held for the line, replacing any
  // further number.
  XINTOVF, XIDNESTS, XPFNESTS, XMANYERR, XNESTINC, XNILRSVD, XIXBNDS, XELRANGE, XNOTIMP, XLDEXPR,
  XPKTIVAL, XNOTYP, XSPAR145, WPROGX, WSTDFIL, WSEGMENT, WCOMMENT, WOPTION, WNONSTD
};
constexpr int ERRCOUNT = 119;
static_assert(WNONSTD + 1 == ERRCOUNT);
// Pins a few ordinals along the list, so an insertion ahead of one of them stops the build.
static_assert(XMULDEF == 30 && XUNDECL == 33 && XINTOVF == 100 && XMANYERR == 103 && XSPAR145 == 112);
static_assert(WPROGX == 113);

enum STDPROC : uint8_t {
  // Unscoped enumerators share one namespace with PCODE below, hence the differing underscores:
  // SQR__ here and SQR_ there, RND here and RND_ there.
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
// Sizes the SNA and PDX tables of the code writer.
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
// Sizes MN and CDX, so a new instruction lengthens both tables.
constexpr int PCODECOUNT = 98;
static_assert(XXX_ + 1 == PCODECOUNT);
static_assert(STP_ == 96 && CSP_ == 64 && ENT_ == 71);

// Set of SYMBOL.
struct SETOFSYS {
  // Bit s stands for the symbol with ordinal s; zero is the empty set.
  uint64_t bits = 0;
  constexpr SETOFSYS() = default;
  // The 1 must be 64 bits wide: ENDSY is 38, and shifting a 32-bit int that far is undefined.
  // Repeated symbols do no harm, since OR sets the same bit again.
  constexpr SETOFSYS(std::initializer_list<SYMBOL> l) { for (SYMBOL s : l) bits |= uint64_t{1} << s; }
  constexpr bool has(SYMBOL s) const { return (bits >> s) & 1u; }
  constexpr SETOFSYS operator+(const SETOFSYS& o) const { SETOFSYS r; r.bits = bits | o.bits; return r; }
  // Set difference: {IDENT, COMMA} - {COMMA, PERIOD} clears bit 12 and leaves bit 0, IDENT.
  // Members of o that are absent here have no effect.
  constexpr SETOFSYS operator-(const SETOFSYS& o) const { SETOFSYS r; r.bits = bits & ~o.bits; return r; }
  constexpr SETOFSYS operator*(const SETOFSYS& o) const { SETOFSYS r; r.bits = bits & o.bits; return r; }
  constexpr bool operator==(const SETOFSYS& o) const { return bits == o.bits; }
};

// Set of IDCLASS.
struct SETOFIDS {
  uint8_t bits = 0;
  constexpr SETOFIDS() = default;
  // The OR is computed in a wider type, so the cast narrows it back: {VARS, FIELD} gives 4 | 8 =
  // 12.
  constexpr SETOFIDS(std::initializer_list<IDCLASS> l) { for (IDCLASS s : l) bits = static_cast<uint8_t>(bits | (1u << s)); }
  constexpr bool has(IDCLASS s) const { return (bits >> s) & 1u; }
};
// clang-format on
