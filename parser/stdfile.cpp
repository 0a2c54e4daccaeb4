// The standard file and text routines: argument checks and the run-time
// calls that do the work.  A file is always passed by its address.
#include "parser/calls.h"

#include "pcode/pcode.h"
#include "source/source.h"
#include "symbols/symbols.h"

namespace {

// Parses the arguments of the file and text routines and emits their P-code: types are checked
// against descriptors, addresses and values are generated in the order of the run-time arguments,
// and usually a GENSTP call follows. GATTR describes the latest variable or expression, so an
// item's type is copied to a local before further calls overwrite it. The list routines hold their
// file in LATTR and FORMFILE, which INOUTADDR or textFileArg sets and FILEPOINTER replays for each
// transfer. LKEY selects among routines that share a method, and LC is put back once temporaries
// are no longer needed.
bool isfile(STP t) { return t != nullptr && t->FORM == FILES; }

// The loop flag of the read and write lists lives in the block being
// compiled; outside any block a private flag stands in.
bool& testflag(Compiler& C, bool& spare) { return C.BLK != nullptr ? C.BLK->TEST : spare; }

// The file that opens the arguments of a text routine: ERR unless it is a
// text; a direct variable is reached where it stands, any other through a
// kept address (FORMFILE).
void textFileArg(CallCtx& X, ATTR& LATTR, bool& FORMFILE, ERRINDEX ERR) {
  Compiler& C = X.C;
  // The descriptor is compared by identity, so a file type with a descriptor of its own is refused
  // like a non-file. After the error LATTR and FORMFILE keep what the caller set up for the
  // default file.
  if (C.GATTR.TYPTR != C.TEXTPTR) {
    ERROR(C, ERR);
  } else if (C.GATTR.KIND == VARBL && C.GATTR.ACCESS == DRCT) {
    // No code is needed here, since FILEPOINTER can take the address of this fixed place at each
    // use.
    LATTR = C.GATTR;
    FORMFILE = false;
  } else {
    // The access path is evaluated once, so in read(f[i], i, x) the change of i cannot move the
    // rest of the list to another file.
    X.KEEPFILE(LATTR);
  }
}

// After the file of a read or write list: true when a comma follows and
// an item after it is due.  A list of the file alone is an error unless
// ALONEOK.
bool itemFollows(Compiler& C, bool ALONEOK, SETOFSYS FSYSRC) {
  if (C.SY == RPARENT) {
    if (!ALONEOK) ERROR(C, XSTDPARM);
    return false;
  }
  // The skip may itself stop at a comma, so SY is tested again: the list goes on if one was found
  // and ends otherwise.
  if (C.SY != COMMA) ERRORSKIP(C, XSTDPARM, FSYSRC);
  if (C.SY != COMMA) return false;
  INSYMBOL(C);
  return true;
}

}  // namespace

// file-argument = [ "(" file-variable ")" ]
void CallCtx::FILEPARAM(CTP DEFAULT) {
  if (C.SY == LPARENT) {
    INSYMBOL(C);
    VARIABLE(FSYSR);
    SWALLOW(C, RPARENT, XPKTRP);
    STP t = C.GATTR.TYPTR;
    // When the default is INPTR or OUTPTR the argument must be the text type itself, and even an
    // unknown (null) type is an error; otherwise a null type passes.
    if ((t != nullptr && t->FORM != FILES) ||
        ((DEFAULT == C.INPTR || DEFAULT == C.OUTPTR) && t != C.TEXTPTR))
      ERROR(C, XSTDFPRM);
    LOADADDRESS(C);
  } else if (DEFAULT != nullptr) {
    // The default's VADDR holds a pointer to the file, so its content is loaded, whereas an
    // argument has its own address taken.
    GEN1T(C, LDO_, DEFAULT->VADDR, C.NILPTR);
  } else {
    ERROR(C, XSTDPARM);
  }
}

// The file's address, computed once, is kept in a temporary of the frame.
void CallCtx::KEEPFILE(ATTR& FATTR) {
  LOADADDRESS(C);
  FATTR = ATTR{};
  // The temporary lasts until the caller restores the LC it saved on entry, so that must wait
  // until the last use of the file.
  TEMPSTORE(C, FATTR.DPLMT, C.PTRSIZE);
  // The slot holds an address, not a file, hence the pointer type; INITFILE puts the file type
  // back before calling FILEINIT.
  FATTR.TYPTR = C.NILPTR;
  FATTR.KIND = VARBL;
  FATTR.ACCESS = DRCT;
  FATTR.VLEVEL = C.LEVEL;
  STORE(C, FATTR);
}

// With FORMFILE the place in LATTR contains the file's address and is loaded; without it the place
// is the file and its address is taken. GATTR is overwritten, so the caller must have saved the
// item's type.
void CallCtx::FILEPOINTER(ATTR& LATTR, bool FORMFILE) {
  C.GATTR = LATTR;
  if (FORMFILE) LOAD(C);
  else LOADADDRESS(C);
}

// get|put|close|purge|nextposi "(" file-variable ")"
void CallCtx::FILEOPNS() {
  VARIABLE(FSYSR);
  LOADADDRESS(C);
  STP t = C.GATTR.TYPTR;
  if (t != nullptr && t->FORM != FILES) ERROR(C, XSTDPARM);
  STDPROC key = LKEY;
  // A text has separate keys for GET_ and PUT_; the other operations use one key for both kinds of
  // file. The null test stops an unknown type from matching a null TEXTPTR.
  if (t == C.TEXTPTR && t != nullptr) {
    if (LKEY == GET_) key = GCH_;
    else if (LKEY == PUT_) key = PCH_;
  }
  GENSTP(C, key);
}

// reset|rewrite|update|appendto "(" file [ "," name ] ")"; exists|rename likewise
void CallCtx::FOPEN() {
  // These two yield a value, so RES_ comes before the argument code and the parentheses are read
  // here.
  bool isfunc = LKEY == EXI_ || LKEY == RNM_;
  if (isfunc) {
    GEN1T(C, RES_, C.INTSIZE, C.INTPTR);
    SWALLOW(C, LPARENT, XPKTLP);
  }
  // The name has to be examined now, because VARIABLE moves past it.
  bool stdfile = C.SY == IDENT && ((C.INPTR != nullptr && C.ID == C.INPTR->NAME) ||
                                   (C.OUTPTR != nullptr && C.ID == C.OUTPTR->NAME));
  VARIABLE(FSYSRC);
  LOADADDRESS(C);
  STP t = C.GATTR.TYPTR;
  if (t != nullptr && (t->FORM != FILES || (LKEY == UPD_ && t == C.TEXTPTR))) ERROR(C, XSTDPARM);
  if (stdfile) WARNING(C, WSTDFIL);
  if (LKEY == RNM_ && C.SY != COMMA) ERROR(C, XPKTCMMA);
  // RNM_ enters even without a comma, so that its second argument is still parsed after the error.
  if (C.SY == COMMA || LKEY == RNM_) {
    if (C.ISON(SOPT) && LKEY != RNM_) WARNING(C, WNONSTD);
    if (C.SY == COMMA) INSYMBOL(C);
    EXPRESSION(C, FSYSR);
    if (ISSTRING(C, C.GATTR.TYPTR)) LOADADDRESS(C);
    else ERROR(C, XSTDPARM);
  } else {
    // An omitted name is passed as nil, which keeps the number of run-time arguments the same.
    GEN2(C, LDC_, ldcNil, 0);
  }
  GENSTP(C, LKEY);
  if (isfunc) {
    C.GATTR.TYPTR = C.BOOLPTR;
    SWALLOW(C, RPARENT, XPKTRP);
  }
}

// filename "(" file-variable "," name-variable ")"
void CallCtx::FILENAME() {
  VARIABLE(FSYSRC);
  LOADADDRESS(C);
  if (!isfile(C.GATTR.TYPTR)) ERROR(C, XSTDPARM);
  if (C.SY != COMMA) ERRORSKIP(C, XPKTCMMA, FSYSRC);
  if (C.SY == COMMA) INSYMBOL(C);
  VARIABLE(FSYSR);
  LOADADDRESS(C);
  // Only the size is tested: a variable of another type is accepted if it has at least FNSIZE
  // units.
  if (C.GATTR.TYPTR != nullptr && C.GATTR.TYPTR->SIZE < FNSIZE) ERROR(C, XSTDPARM);
  GENSTP(C, FNM_);
}

// fileinit "(" file-variable ")"
void CallCtx::INITFILE() {
  int LLC = C.LC;
  VARIABLE(FSYSR);
  STP t = C.GATTR.TYPTR;
  if (t != nullptr && t->FORM != FILES) {
    // Nothing to initialise: no code for a variable that is not a file.
    ERROR(C, XSTDPARM);
  } else if (t != nullptr) {
    // The last argument of FILEINIT tells whether GATTR is the file itself or a slot holding its
    // address.
    if (C.GATTR.KIND == VARBL && C.GATTR.ACCESS == DRCT) {
      FILEINIT(C, nullptr, false);
    } else {
      ATTR LATTR;
      KEEPFILE(LATTR);
      LATTR.TYPTR = t;
      C.GATTR = LATTR;
      FILEINIT(C, nullptr, true);
    }
  }
  C.LC = LLC;
}

// read|readln [ "(" [ file "," ] variable { "," variable } ")" ]
void CallCtx::READ() {
  int LLC = C.LC;
  bool spare = false;
  bool& TEST = testflag(C, spare);
  ATTR LATTR;
  bool FORMFILE = true;
  // The default comes first, so LATTR is usable for a bare readln and for a list that names no
  // file.
  INOUTADDR(C.INPTR, LATTR);
  if (C.SY != LPARENT) {
    if (LKEY != RLN_) ERROR(C, XSTDPARM);
  } else {
    INSYMBOL(C);
    VARIABLE(FSYSRC);
    TEST = false;
    STP t = C.GATTR.TYPTR;
    // A leading file is not an item. If the first variable is something else, it is already parsed
    // and becomes the first item of the loop.
    if (isfile(t)) {
      textFileArg(*this, LATTR, FORMFILE, XNOTIMP);
      if (itemFollows(C, LKEY == RLN_, FSYSRC)) VARIABLE(FSYSRC);
      else TEST = true;
    }
    while (!TEST) {
      STP LSP = C.GATTR.TYPTR;
      LOADADDRESS(C);
      if (ISSTRING(C, LSP)) {
        GEN2(C, LDC_, ldcInteger, LSP->SIZE / CHARMAX);
        FILEPOINTER(LATTR, FORMFILE);
        GENSTP(C, RDS_);
      } else {
        FILEPOINTER(LATTR, FORMFILE);
        // The test relies on the order in which the forms are declared. A null type passes it and,
        // being compatible with everything, takes the integer branch.
        if (LSP != nullptr && LSP->FORM > SUBRANGE) ERROR(C, XSTDPARM);
        else if (COMPTYPES(C, LSP, C.INTPTR)) GENSTP(C, RDI_);
        else if (COMPTYPES(C, LSP, C.REALPTR)) GENSTP(C, RDR_);
        else if (COMPTYPES(C, LSP, C.CHARPTR)) GENSTP(C, RDC_);
        else ERROR(C, XNOTIMP);
      }
      TEST = C.SY != COMMA;
      if (!TEST) {
        INSYMBOL(C);
        VARIABLE(FSYSRC);
      }
    }
    SWALLOW(C, RPARENT, XPKTRP);
  }
  if (LKEY == RLN_) {
    FILEPOINTER(LATTR, FORMFILE);
    GENSTP(C, RLN_);
  }
  C.LC = LLC;
}

// readx "(" [ file "," ] variable ")"
void CallCtx::READX() {
  int LLC = C.LC;
  ATTR LATTR;
  bool FORMFILE = true;
  INOUTADDR(C.INPTR, LATTR);
  GEN1T(C, RES_, C.BOOLSIZE, C.BOOLPTR);
  SWALLOW(C, LPARENT, XPKTLP);
  VARIABLE(FSYSRC);
  STP t = C.GATTR.TYPTR;
  if (isfile(t)) {
    textFileArg(*this, LATTR, FORMFILE, XSTDFPRM);
    // Unlike READ, a file alone is never enough here, so a missing comma is reported and the
    // variable is parsed regardless.
    SWALLOW(C, COMMA, XPKTCMMA);
    VARIABLE(FSYSR);
  }
  STP LSP = C.GATTR.TYPTR;
  LOADADDRESS(C);
  FILEPOINTER(LATTR, FORMFILE);
  if (LSP != nullptr && LSP->FORM > SUBRANGE) ERROR(C, XSTDPARM);
  else if (COMPTYPES(C, LSP, C.INTPTR)) GENSTP(C, RXI_);
  else if (COMPTYPES(C, LSP, C.REALPTR)) GENSTP(C, RXR_);
  else ERROR(C, XNOTIMP);
  SWALLOW(C, RPARENT, XPKTRP);
  C.LC = LLC;
  C.GATTR.TYPTR = C.BOOLPTR;
}

// write|writeln|overprin|prompt [ "(" [ file "," ] item { "," item } ")" ]
// item = expression [ ":" width [ ":" fraction ] ]
void CallCtx::WRITE() {
  int LLC = C.LC;
  bool spare = false;
  bool& TEST = testflag(C, spare);
  // These keys may stand without items, and each ends with a call of its own after the list.
  bool lineender = LKEY == WLN_ || LKEY == OVP_ || LKEY == PRM_;
  ATTR LATTR;
  bool FORMFILE = true;
  INOUTADDR(C.OUTPTR, LATTR);
  if (C.SY != LPARENT) {
    if (!lineender) ERROR(C, XSTDPARM);
  } else {
    INSYMBOL(C);
    EXPRESSION(C, FSYSRCC);
    TEST = false;
    STP t = C.GATTR.TYPTR;
    if (isfile(t)) {
      textFileArg(*this, LATTR, FORMFILE, XNOTIMP);
      if (itemFollows(C, lineender, FSYSRC)) EXPRESSION(C, FSYSRCC);
      else TEST = true;
    }
    while (!TEST) {
      STP LSP = C.GATTR.TYPTR;
      // The item must go on the stack before its width, so this is done before the colon is looked
      // at.
      if (LSP != nullptr && (LSP->FORM == SCALAR || LSP->FORM == SUBRANGE)) LOAD(C);
      else LOADADDRESS(C);
      bool DEFAULTW = true;
      if (C.SY == COLON) {
        INSYMBOL(C);
        EXPRESSION(C, FSYSRCC);
        if (C.GATTR.TYPTR != nullptr && C.GATTR.TYPTR != C.INTPTR) ERROR(C, XSTDPARM);
        LOAD(C);
        DEFAULTW = false;
      }
      if (LSP == nullptr) {
        ERROR(C, XSTDPARM);  // no type: not a writable item either
      } else if (LSP == C.INTPTR) {
        // The branches share one stack order: item, width, any third number, file address. An
        // integer i without a width gives i, 10, file.
        if (DEFAULTW) GEN2(C, LDC_, ldcInteger, 10);
        FILEPOINTER(LATTR, FORMFILE);
        GENSTP(C, WRI_);
      } else if (LSP == C.REALPTR) {
        if (DEFAULTW) GEN2(C, LDC_, ldcInteger, 20);
        // Only a real takes a second colon here; without it STDREALDD fills the place, so WRR_
        // gets the same number of arguments.
        if (C.SY == COLON) {
          INSYMBOL(C);
          EXPRESSION(C, FSYSRC);
          if (C.GATTR.TYPTR != C.INTPTR) ERROR(C, XSTDPARM);
          LOAD(C);
        } else {
          GEN2(C, LDC_, ldcInteger, STDREALDD);
        }
        FILEPOINTER(LATTR, FORMFILE);
        GENSTP(C, WRR_);
      } else if (LSP == C.BOOLPTR) {
        if (DEFAULTW) GEN2(C, LDC_, ldcInteger, 5);
        FILEPOINTER(LATTR, FORMFILE);
        GENSTP(C, WRB_);
      } else if (LSP == C.CHARPTR) {
        if (DEFAULTW) GEN2(C, LDC_, ldcInteger, 1);
        FILEPOINTER(LATTR, FORMFILE);
        GENSTP(C, WRC_);
      } else if (ISSTRING(C, LSP)) {
        int len = LSP->SIZE / CHARMAX;
        if (DEFAULTW) GEN2(C, LDC_, ldcInteger, len);
        // A string passes the width and then its real length: with len 3 and width 8 the numbers
        // are 8 and 3.
        GEN2(C, LDC_, ldcInteger, len);
        FILEPOINTER(LATTR, FORMFILE);
        GENSTP(C, WRS_);
      } else if (LSP->FORM == SCALAR) {
        ERROR(C, XNOTIMP);
      } else {
        ERROR(C, XSTDPARM);
      }
      // A real's fraction has been consumed by now, so a colon left here is one too many; its
      // expression is parsed to reach the next item.
      while (C.SY == COLON) {
        ERROR(C, XFUNREAL);
        INSYMBOL(C);
        EXPRESSION(C, FSYSRC);
      }
      TEST = C.SY != COMMA;
      if (!TEST) {
        INSYMBOL(C);
        EXPRESSION(C, FSYSRCC);
      }
    }
    SWALLOW(C, RPARENT, XPKTRP);
  }
  if (lineender) {
    FILEPOINTER(LATTR, FORMFILE);
    GENSTP(C, LKEY);
  }
  C.LC = LLC;
}

// page [ "(" file-variable ")" ]
void CallCtx::PAGE() {
  FILEPARAM(C.OUTPTR);
  GENSTP(C, PAG_);
}

// eof [ "(" file-variable ")" ] | eoln [ "(" file-variable ")" ]
void CallCtx::EOFEOL() {
  if (LKEY == EOF__) {
    // With an argument present the default is null, because INPTR would make FILEPARAM insist on a
    // text. Eoln passes INPTR in both cases and so takes texts only.
    FILEPARAM(C.SY == LPARENT ? nullptr : C.INPTR);
    GEN0(C, EOF_);
  } else {
    FILEPARAM(C.INPTR);
    GENSTP(C, ELN_);
  }
  C.GATTR.TYPTR = C.BOOLPTR;
}

// status "(" file-variable ")"
void CallCtx::STATUS() {
  FILEPARAM(nullptr);
  GENSTP(C, STA_);
  C.GATTR.TYPTR = C.INTPTR;
}

// length "(" string-variable ")"
void CallCtx::LINELENGTH() {
  GEN1T(C, RES_, C.INTSIZE, C.INTPTR);
  SWALLOW(C, LPARENT, XPKTLP);
  GEN2(C, LDC_, ldcInteger, 0);
  VARIABLE(FSYSRC);
  // SKF_ receives 0, the address and the string's SIZE in that order, and its result is lowered by
  // one afterwards.
  LOADADDRESS(C);
  if (ISSTRING(C, C.GATTR.TYPTR)) GEN2(C, LDC_, ldcInteger, C.GATTR.TYPTR->SIZE);
  else ERROR(C, XSTDFPRM);
  GENSTP(C, SKF_);
  GEN1T(C, DEC_, 1, C.INTPTR);
  SWALLOW(C, RPARENT, XPKTRP);
  C.GATTR.TYPTR = C.INTPTR;
}

// position "(" file-variable ")"
void CallCtx::FILEPOS() {
  GEN1T(C, RES_, C.INTSIZE, C.INTPTR);
  // The null default makes the argument obligatory; RES_ has to come before its address.
  FILEPARAM(nullptr);
  GENSTP(C, FPO_);
  C.GATTR.TYPTR = C.INTPTR;
}

// repositi "(" file-variable "," expression ")"
void CallCtx::REPOSITION() {
  VARIABLE(FSYSRC);
  STP t = C.GATTR.TYPTR;
  if (isfile(t)) LOADADDRESS(C);
  else if (t != nullptr) ERROR(C, XSTDPARM);
  SWALLOW(C, COMMA, XPKTCMMA);
  EXPRESSION(C, FSYSR);
  if (C.GATTR.TYPTR != C.INTPTR) ERROR(C, XSTDPARM);
  LOAD(C);
  GENSTP(C, RPO_);
}
