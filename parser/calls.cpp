// Calls: dispatch of the standard routines, calls of declared routines with
// their actual parameters, and the small argument helpers the handlers share.
#include "parser/calls.h"

#include "pcode/pcode.h"
#include "source/source.h"
#include "symbols/symbols.h"

namespace {

SET128 keyset(std::initializer_list<STDPROC> l) {
  SET128 s;
  for (STDPROC k : l) s.add(k);
  return s;
}

// Procedures whose handler deals with the parentheses itself (they are
// optional or absent).
const SET128 ALLOWDEFAULT = keyset({RRR, RLN_, WWW, WLN_, PAG_, OVP_, PRM_, TRM_, ETM_, DBG_});
// Functions of exactly one argument, parsed and loaded before the handler.
const SET128 ARGSREQUIRED = keyset({RND, TRC, SQR__, ABS_, ORD__, ODD__, CHR__, PRED_, SUCC_});

}  // namespace

CallCtx::CallCtx(Compiler& c, SETOFSYS fsys, CTP fcp) : C(c), FSYS(fsys), FCP(fcp) {
  FSYSR = FSYS + SETOFSYS{RPARENT};
  FSYSRC = FSYSR + SETOFSYS{COMMA};
  FSYSRCC = FSYSRC + SETOFSYS{COLON};
}

// call = routine-identifier [ "(" actual { "," actual } ")" ]
void CALL(Compiler& C, SETOFSYS FSYS, CTP FCP) {
  DepthGuard g(C);
  CallCtx X(C, FSYS, FCP);
  X.run();
}

void CallCtx::run() {
  if (FCP == nullptr) {
    C.GATTR.TYPTR = nullptr;
    return;
  }
  if (FCP->PFDECKIND == DECLARED) {
    CALLNONSTANDARD();
    return;
  }
  LKEY = FCP->KEY;
  if (!C.ISON(POPT) && !C.STDSTDPROC.has(LKEY)) WARNING(C, WNONSTD);
  bool isproc = FCP->KLASS == PROC;
  if (isproc) {
    if (!ALLOWDEFAULT.has(LKEY)) SWALLOW(C, LPARENT, XPKTLP);
  } else if (ARGSREQUIRED.has(LKEY)) {
    SWALLOW(C, LPARENT, XPKTLP);
    EXPRESSION(C, FSYSR);
    LOAD(C);
  }
  // clang-format off
  switch (LKEY) {
    case GET_: case PUT_: case CLO_: case PUR_: case NPO_: FILEOPNS(); break;
    case RES__: case REW_: case UPD_: case APD_: case EXI_: case RNM_: FOPEN(); break;
    case RRR: case RLN_: READ(); break;
    case RXI_: READX(); break;
    case WWW: case WLN_: case OVP_: case PRM_: WRITE(); break;
    case PAG_: PAGE(); break;
    case FNM_: FILENAME(); break;
    case FIN_: INITFILE(); break;
    case RPO_: REPOSITION(); break;
    case EOF__: case ELN_: EOFEOL(); break;
    case STA_: STATUS(); break;
    case LLN_: LINELENGTH(); break;
    case FPO_: FILEPOS(); break;
    case TRM_: case ETM_: case DBG_: GENSTP(C, LKEY); break;
    case PAK_: PACK(); break;
    case UPK_: UNPACK(); break;
    case NEW_: case DIS_: case GMM_: case ALO_: NEW(); break;
    case SAV_: MARK(); break;
    case RST_: RELEASE(); break;
    case SJW_: case DLY_: SETJCW(); break;
    case CRC_: CRC(); break;
    case DAT_: DATER(); break;
    case SPB_: case SPR_: SPLITS(); break;
    case POK_: case PPT_: case TMS_: POKE(); break;
    case ITV_: case BPF_: INTERVALTIMER(); break;
    case DGT_: case DTS_: case TCK_: case CCK_: DATEGETSET(); break;
    case IRR_: INTERRUPTS(); break;
    case PWS_: PAUSE(); break;
    case MVL: case MVR: MOVEBYTES(); break;
    case SQR__: case ABS_: SQRABS(); break;
    case TRC: case RND: TRUNC(); break;
    case ODD__: ODD(); break;
    case ORD__: ORD(); break;
    case CHR__: CHR(); break;
    case PRED_: case SUCC_: PREDSUCC(); break;
    case MSK: case UAD_: case USB_: MASK(); break;
    case ASL_: case ASR_: case LSL_: case LSR_: case UCP_: case UMU_: case UDV_: SHIFTS(); break;
    case SCP_: STRINGCOMPARE(); break;
    case RAN_: RANDOM(); break;
    case SKF_: case SKW_: SCAN(); break;
    case GPM_: case GJW_: GETPARM(); break;
    case MGB_: case MGR_: MERGES(); break;
    case SDR_: case R80_: case MRS_: case MR8_: REALCONVERT(); break;
    case SIZ_: SIZEOFITEM(); break;
    case PEK_: case GPT_: PEEK(); break;
    case SYS_: case IOC_: IOSYSCALLS(); break;
    case PNT_: POINTERTO(); break;
    default: break;  // keys without a predeclared name never arrive here
  }
  // clang-format on
  if (isproc) {
    if (!ALLOWDEFAULT.has(LKEY)) SWALLOW(C, RPARENT, XPKTRP);
  } else if (ARGSREQUIRED.has(LKEY)) {
    SWALLOW(C, RPARENT, XPKTRP);
  }
}

// actual-parameter-list of a routine declared in the program
void CallCtx::CALLNONSTANDARD() {
  IDKIND LKIND = FCP->PFKIND;
  // A routine parameter has no parameter list of its own to check against:
  // its NEXT links the enclosing routine's parameters.
  CTP NXT = LKIND == ACTUAL ? FCP->NEXT : nullptr;
  if (FCP->IDTYPE != nullptr) GEN1T(C, RES_, FCP->IDTYPE->SIZE, FCP->IDTYPE);
  if (C.SY == LPARENT) {
    int LLC = C.LC;
    do {
      bool LPROC = false;
      if (LKIND == ACTUAL) {
        if (NXT == nullptr) ERROR(C, XPARMCT);
        else LPROC = NXT->KLASS == PROC || NXT->KLASS == FUNC;
      } else {
        ERROR(C, XNOTIMP);
      }
      INSYMBOL(C);
      if (LPROC) {
        PASSEDPROC(NXT);
      } else {
        EXPRESSION(C, FSYSRC);
        if (C.GATTR.TYPTR != nullptr) {
          if (LKIND == FORMAL) {
            PASSFORMAL();
          } else if (NXT != nullptr) {
            STP LSP = NXT->IDTYPE;
            if (LSP != nullptr) {
              if (NXT->VKIND == ACTUAL) {
                if (LSP->FORM <= POWER) {
                  LOAD(C);
                  if (C.ISON(DOPT)) CHECKBNDS(C, LSP);
                  if (COMPTYPES(C, C.REALPTR, LSP) && C.GATTR.TYPTR == C.INTPTR) FLOATIT(C);
                } else {
                  LOADADDRESS(C);
                  GEN1(C, MVS_, LSP->SIZE);
                }
              } else if (C.GATTR.KIND == VARBL) {
                LOADADDRESS(C);
              } else {
                ERROR(C, XPKTVAR);
              }
              if (!COMPTYPES(C, LSP, C.GATTR.TYPTR)) ERROR(C, XBADPRMX);
            } else if (FCP->INTRINSIC) {
              // untyped formal of an intrinsic routine: any variable, or NIL
              if (C.GATTR.KIND == VARBL) LOADADDRESS(C);
              else if (C.GATTR.KIND == CST && C.GATTR.TYPTR == C.NILPTR) LOAD(C);
              else ERROR(C, XPKTVAR);
            }
          }
        }
      }
      if (LKIND == ACTUAL && NXT != nullptr) NXT = NXT->NEXT;
    } while (C.SY == COMMA);
    C.LC = LLC;
    SWALLOW(C, RPARENT, XPKTRP);
  }
  if (NXT != nullptr) ERROR(C, XPARMCT);

  int PARCNTR = C.LCAFTERMARKSTACK - FCP->FIRSTFP - C.SMSIZE;
  if (C.STACKDOWN && FCP->IDTYPE != nullptr) PARCNTR += FCP->IDTYPE->SIZE;
  if (LKIND == FORMAL) {
    // The parameter area of a routine parameter is not known here: no PAR.
    PARCNTR = 0;
    if (C.ISON(ZOPT)) {
      GEN2T(C, LDR_, C.LEVEL - FCP->PFLEV, FCP->PFNAME, C.NILPTR);
      GEN0(C, CXP_);
    }
  } else if (FCP->EXTERN) {
    if (FCP->PFNAME >= 0 && FCP->PFNAME < STDPROCCOUNT) GENSTP(C, static_cast<STDPROC>(FCP->PFNAME));
    PARCNTR = 0;
  } else if (FCP->PFLEV == 1) {
    GENCGPCIP(C, FCP->INTRINSIC ? CIP_ : CGP_, C.LEVEL - 1, FCP->NAME);
  } else {
    GENCUPENT(C, CUP_, C.LEVEL - FCP->PFLEV, FCP->PFNAME);
  }
  if (PARCNTR != 0 && C.PARMSIZE > 0) GEN1(C, PAR_, PARCNTR / C.PARMSIZE);
  C.GATTR.TYPTR = FCP->IDTYPE;
}

// actual routine for a routine parameter = routine-identifier
void CallCtx::PASSEDPROC(CTP NXT) {
  if (C.SY != IDENT) {
    ERRORSKIP(C, XPKTIT, FSYSRC);
    return;
  }
  CTP LCP = nullptr;
  if (NXT->KLASS == PROC) {
    SEARCHID(C, SETOFIDS{PROC}, LCP);
  } else {
    SEARCHID(C, SETOFIDS{FUNC}, LCP);
    if (LCP != nullptr && !COMPTYPES(C, LCP->IDTYPE, NXT->IDTYPE)) ERROR(C, XTYPEPF);
  }
  INSYMBOL(C);
  if (!FSYSRC.has(C.SY)) ERRORSKIP(C, XBADSYM, FSYSRC);
  if (C.ISON(ZOPT)) {
    // A routine parameter passes on the descriptor its slot holds.
    if (LCP != nullptr && LCP->PFKIND == FORMAL)
      GEN2T(C, LDR_, C.LEVEL - LCP->PFLEV, LCP->PFNAME, C.NILPTR);
    else if (LCP != nullptr)
      GENCGPCIP(C, LPP_, C.LEVEL - 1, LCP->NAME);
  } else {
    ERROR(C, XNOTIMP);
  }
}

// Arguments of a routine parameter are parsed but never passed.
void CallCtx::PASSFORMAL() {}

// variable-argument = variable-access
void CallCtx::VARIABLE(SETOFSYS FVSYS) {
  CTP LCP = nullptr;
  if (C.SY != IDENT) {
    ERROR(C, XPKTIT);
    LCP = C.UVARPTR;
  } else {
    SEARCHID(C, SETOFIDS{VARS, FIELD}, LCP);
    INSYMBOL(C);
  }
  if (LCP == nullptr) {
    C.GATTR = ATTR{};
    C.GATTR.KIND = VARBL;
    return;
  }
  SELECTOR(C, FVSYS, LCP);
}

// The slot of INPUT or OUTPUT holds the file's address.
void CallCtx::INOUTADDR(CTP FI, ATTR& FATTR) {
  FATTR = ATTR{};
  FATTR.TYPTR = C.NILPTR;
  FATTR.KIND = VARBL;
  FATTR.ACCESS = DRCT;
  if (FI != nullptr) {
    FATTR.VLEVEL = FI->VLEV;
    FATTR.DPLMT = FI->VADDR;
  }
}
