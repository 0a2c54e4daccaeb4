// Procedure and function declarations: headings, parameter lists, frame
// layout of the parameters, directives and the routine's block.
#include <utility>
#include <vector>

#include "parser/parser.h"
#include "pcode/pcode.h"
#include "source/source.h"
#include "symbols/symbols.h"

namespace {

// The state of one routine declaration, shared with its parameter parsers.
struct RoutineCtx {
  Compiler& C;
  SETOFSYS FSYS;            // follow set of the enclosing block
  CTP LCP = nullptr;        // the routine being declared
  // While the list is parsed, NEXT runs from the newest parameter back to the oldest. REORDER
  // reverses those links, so a walk from here covers the whole list only before that call.
  CTP LASTPARM = nullptr;   // parameters so far, last first
  bool FORW = false;        // the body of an earlier FORWARD declaration
  bool UNDEFUSED = false;   // a parameter of type UNDEFINED
  int FPONE = 0;            // address of the first parameter

  void PARAMETERLIST(SETOFSYS FSY, CTP& FPAR);
  void USUALPARM();
  void PARMTYPE(CTP SECTION, IDKIND KIND, int COUNT);
  void PROCPARAM();
  void FNCTPARAM();
  void FORMALPARMS(CTP FCP);
  void REORDER(CTP PARMLIST, CTP& FIRSTPARM);
  void GENFWD();
  // The parameter area and the mark stack must stay inside 16 bits, and a
  // type of negative size must not shrink the area below its start.
  bool addFits(long long v) const { return v >= C.LCAFTERMARKSTACK && v + C.SMSIZE <= MAXADDR; }
};

// PARAMETERLIST loops while the symbol is in this set and sends whatever is not PROCSY or FUNCSY
// to USUALPARM, so a symbol added here needs its own branch there.
const SETOFSYS PARMBEGSYS{IDENT, VARSY, PROCSY, FUNCSY};

// A procedure or function parameter named by the current identifier,
// entered at the current level.
CTP formalRoutine(Compiler& C, IDCLASS KLASS, CTP NEXT) {
  // PFNAME is not set here: FORMALPARMS fills it with the address of the parameter's slot. The
  // caller passes NEXT as nil when the record must not join the parameter list yet.
  CTP P = newRec<IDENTIFIER>(C);
  P->NAME = C.ID;
  P->IDTYPE = nullptr;
  P->NEXT = NEXT;
  P->PFLEV = C.LEVEL;
  P->KLASS = KLASS;
  P->PFDECKIND = DECLARED;
  P->PFKIND = FORMAL;
  P->FRMLPARM = nullptr;
  ENTERID(C, P);
  return P;
}


}  // namespace

// Announces a routine with a body: by name at level 1, else by label.
void RoutineCtx::GENFWD() {
  if (LCP->PFLEV == 1) GENALPHADECL(C, FWD_, LCP->NAME);
  else GENLBLDECL(C, FWD_, LCP->PFNAME);
}

// formal-parameters = "(" section { ";" section } ")" .
void RoutineCtx::PARAMETERLIST(SETOFSYS FSY, CTP& FPAR) {
  LASTPARM = nullptr;
  if (!(FSY + SETOFSYS{LPARENT}).has(C.SY)) ERRORSKIP(C, XPARMER, FSYS + FSY + SETOFSYS{LPARENT});
  if (C.SY != LPARENT) {
    FPAR = nullptr;
    // The same value REORDER would give for an empty list: LC is still LCAFTERMARKSTACK, so its A
    // would be just SMSIZE.
    FPONE = C.LCAFTERMARKSTACK - C.SMSIZE;
    return;
  }
  // The repeated list is still parsed to keep the symbols in step, but PROCDECLARATION keeps the
  // parameters of the first heading.
  if (FORW) ERROR(C, XFWDPRMX);
  INSYMBOL(C);
  if (!PARMBEGSYS.has(C.SY)) ERRORSKIP(C, XPARMER, FSYS + SETOFSYS{IDENT, RPARENT});
  while (PARMBEGSYS.has(C.SY)) {
    if (C.SY == PROCSY) PROCPARAM();
    else if (C.SY == FUNCSY) FNCTPARAM();
    else USUALPARM();
    if (C.SY == SEMICOLON) {
      INSYMBOL(C);
      if (!(FSYS + PARMBEGSYS).has(C.SY)) ERRORSKIP(C, XPARMER, FSYS + SETOFSYS{IDENT, RPARENT});
    }
  }
  if (C.SY == RPARENT) {
    INSYMBOL(C);
    if (!(FSY + FSYS).has(C.SY)) ERRORSKIP(C, XBADSYM, FSY + FSYS);
  } else {
    ERROR(C, XPKTRP);
  }
  // Addresses become final only here, because the shift depends on the size of the whole parameter
  // area.
  REORDER(LASTPARM, FPAR);
}

// section = [ "var" ] ident { "," ident } ":" type-ident .
void RoutineCtx::USUALPARM() {
  IDKIND KIND = ACTUAL;
  if (C.SY == VARSY) {
    KIND = FORMAL;
    INSYMBOL(C);
  }
  int COUNT = 0;
  CTP SECTION = nullptr;
  do {
    if (C.SY == IDENT) {
      CTP P = newRec<IDENTIFIER>(C);
      P->NAME = C.ID;
      P->IDTYPE = nullptr;
      P->KLASS = VARS;
      // The section grows at its head, so for "a, b: integer" it runs b, a. It stays off LASTPARM
      // until PARMTYPE knows the type, and a section without a colon or type name never joins the
      // list.
      P->NEXT = SECTION;
      P->VLEV = C.LEVEL;
      ENTERID(C, P);
      SECTION = P;
      COUNT++;
      INSYMBOL(C);
    }
    if (!(FSYS + SETOFSYS{COMMA, COLON}).has(C.SY))
      ERRORSKIP(C, XPARMER, FSYS + SETOFSYS{COMMA, SEMICOLON, RPARENT});
  } while (!NOTGOBBLE(C, COMMA));
  if (C.SY != COLON) {
    ERROR(C, XPCKTCOL);
  } else {
    INSYMBOL(C);
    if (C.SY == IDENT) PARMTYPE(SECTION, KIND, COUNT);
    else ERROR(C, XPKTIT);
  }
  if (!(FSYS + SETOFSYS{SEMICOLON, RPARENT}).has(C.SY))
    ERRORSKIP(C, XPARMER, FSYS + SETOFSYS{SEMICOLON, RPARENT});
}

// The type of one section, and the addresses of its parameters.
void RoutineCtx::PARMTYPE(CTP SECTION, IDKIND KIND, int COUNT) {
  CTP LCP1 = nullptr;
  SEARCHID(C, SETOFIDS{TYPES}, LCP1);
  if (!LCP1) LCP1 = C.UTYPPTR;
  if (LCP1 == C.UNDEFPTR) {
    // Untyped: passed by address.
    UNDEFUSED = true;
    KIND = FORMAL;
  }
  STP LSP = LCP1->IDTYPE;
  // A parameter passed by address takes one pointer whatever its type; only a value parameter with
  // a known, non-file type takes the size of that type.
  int LSIZE = C.PTRSIZE;
  if (LSP && KIND == ACTUAL) {
    if (LSP->FORM == FILES) ERROR(C, XFVALUEX);
    else LSIZE = LSP->SIZE;
  }
  // The size is aligned as well as LC, so that the parameters of one section can lie back to back
  // without gaps of their own.
  ALIGN(C, C.PARMPTR, LSIZE);
  ALIGN(C, C.PARMPTR, C.LC);
  // Computed in long long, since COUNT times a large array size can exceed an int before addFits
  // has seen it.
  const long long END = static_cast<long long>(C.LC) + static_cast<long long>(COUNT) * LSIZE;
  if (addFits(END)) {
    C.LC = static_cast<int>(END);
  } else {
    // LC stays where it was, and with a zero size the loop below gives each parameter of the
    // section that same address. Types and links are still set, so parsing goes on.
    ERROR(C, XINTOVF);
    COUNT = 0;
    LSIZE = 0;
  }
  int LADDR = C.LC;
  CTP FIRST = nullptr;
  // Walks down from the end of the area. With LC 0 before the section and two 2-byte parameters a
  // and b, LC is now 4, b gets 2 and a gets 0. FIRST ends as the first-named one, the tail of the
  // section.
  for (CTP P = SECTION; P; P = P->NEXT) {  // last-named first
    LADDR -= LSIZE;
    P->IDTYPE = LSP;
    P->VADDR = LADDR;
    P->VKIND = KIND;
    // With STACKDOWN an address names the upper end of the slot, so a in the example above gets 2
    // and b gets 4.
    if (C.STACKDOWN) P->VADDR += LSIZE;
    FIRST = P;
  }
  // Puts the whole section in front of the earlier parameters, which keeps the combined list last
  // first. FIRST is nil when no name was read.
  if (FIRST) {
    FIRST->NEXT = LASTPARM;
    LASTPARM = SECTION;
  }
  INSYMBOL(C);
}

// procedure-parameter = "procedure" ident [ formal-parameters ] .
void RoutineCtx::PROCPARAM() {
  if (!C.ISON(ZOPT)) ERROR(C, XNOTIMP);
  INSYMBOL(C);
  if (C.SY == IDENT) {
    CTP P = formalRoutine(C, PROC, LASTPARM);
    LASTPARM = P;
    FORMALPARMS(P);
  } else {
    ERROR(C, XPKTIT);
  }
  if (!(FSYS + SETOFSYS{RPARENT, SEMICOLON}).has(C.SY))
    ERRORSKIP(C, XPARMER, FSYS + SETOFSYS{RPARENT, SEMICOLON});
}

// function-parameter = "function" ident [ formal-parameters ] ":" type-ident .
void RoutineCtx::FNCTPARAM() {
  if (!C.ISON(ZOPT)) ERROR(C, XNOTIMP);
  INSYMBOL(C);
  CTP P = nullptr;
  if (C.SY == IDENT) {
    // Not linked yet: the record joins the list below, once its result type has been read.
    // FORMALPARMS reserves its slot in any case.
    P = formalRoutine(C, FUNC, nullptr);
    FORMALPARMS(P);
  } else {
    ERROR(C, XPKTIT);
  }
  if (!(FSYS + SETOFSYS{COLON}).has(C.SY)) ERRORSKIP(C, XPARMER, FSYS + SETOFSYS{RPARENT, SEMICOLON});
  if (C.SY != COLON) {
    ERROR(C, XPCKTCOL);
    return;
  }
  INSYMBOL(C);
  if (C.SY == IDENT) {
    CTP LCP1 = nullptr;
    SEARCHID(C, SETOFIDS{TYPES}, LCP1);
    if (!LCP1) LCP1 = C.UTYPPTR;
    if (LCP1 == C.UNDEFPTR) ERROR(C, XTYPERR);
    STP LSP = LCP1->IDTYPE;
    // A function result must be a scalar, subrange or pointer. After the error the type becomes
    // nil, which marks an operand as already reported.
    if (LSP && LSP->FORM != SCALAR && LSP->FORM != SUBRANGE && LSP->FORM != POINTER) {
      ERROR(C, XFNCTYPX);
      LSP = nullptr;
    }
    if (P) {
      P->IDTYPE = LSP;
      P->NEXT = LASTPARM;
      LASTPARM = P;
    }
    INSYMBOL(C);
  } else {
    ERROR(C, XPKTIT);
  }
  if (!(FSYS + SETOFSYS{RPARENT, SEMICOLON}).has(C.SY))
    ERRORSKIP(C, XPARMER, FSYS + SETOFSYS{RPARENT, SEMICOLON});
}

// The slot of a procedure or function parameter; its own list is skipped.
void RoutineCtx::FORMALPARMS(CTP FCP) {
  ALIGN(C, C.PARMPTR, C.LC);
  if (addFits(static_cast<long long>(C.LC) + C.PTRSIZE)) C.LC += C.PTRSIZE;
  else ERROR(C, XINTOVF);
  // For a formal routine PFNAME is the address of its slot, not a label number as for a declared
  // one. This is why REORDER shifts PFNAME for such parameters.
  FCP->PFNAME = C.STACKDOWN ? C.LC : C.LC - C.PTRSIZE;
  INSYMBOL(C);
  if (C.SY != LPARENT) return;
  // The nested list is only checked for form: its names are neither entered nor recorded, and
  // FRMLPARM stays nil. Each pass starts on the "(" or ";" that the INSYMBOL below steps over.
  const SETOFSYS RPSEMI = FSYS + SETOFSYS{RPARENT, SEMICOLON};
  do {
    INSYMBOL(C);
    if (C.SY != IDENT && C.SY != VARSY) ERRORSKIP(C, XPARMER, RPSEMI);
    while (C.SY == IDENT || C.SY == VARSY) {
      if (C.SY == VARSY) INSYMBOL(C);
      do {
        if (C.SY == IDENT) INSYMBOL(C);
        if (!(FSYS + SETOFSYS{COMMA, COLON}).has(C.SY))
          ERRORSKIP(C, XPARMER, FSYS + SETOFSYS{COMMA, SEMICOLON, RPARENT});
      } while (!NOTGOBBLE(C, COMMA));
      if (C.SY == COLON) {
        INSYMBOL(C);
        if (C.SY == IDENT) INSYMBOL(C);
        else ERROR(C, XPKTIT);
      } else {
        ERROR(C, XPCKTCOL);
      }
    }
    if (!RPSEMI.has(C.SY)) ERRORSKIP(C, XPARMER, RPSEMI);
  } while (C.SY != RPARENT);
  INSYMBOL(C);
}

// Declaration order and the final, negative addresses below the mark stack.
void RoutineCtx::REORDER(CTP PARMLIST, CTP& FIRSTPARM) {
  // A moves the area so that it ends SMSIZE below LCAFTERMARKSTACK. With LCAFTERMARKSTACK 0,
  // SMSIZE 10 and LC 4, A is 14: parameters at 0 and 2 move to -14 and -12, and FPONE is -14.
  const int A = C.LC + C.SMSIZE - C.LCAFTERMARKSTACK;
  // The parameters have left this range, so the locals of the block start here again.
  C.LC = C.LCAFTERMARKSTACK;
  FPONE = C.LCAFTERMARKSTACK - A;
  CTP PREV = nullptr;
  while (PARMLIST) {
    CTP N = PARMLIST->NEXT;
    PARMLIST->NEXT = PREV;
    if (PARMLIST->KLASS == VARS) PARMLIST->VADDR -= A;
    else PARMLIST->PFNAME -= A;
    PREV = PARMLIST;
    PARMLIST = N;
  }
  FIRSTPARM = PREV;
}

namespace {

// The links of the records that a routine's block may hang its own records
// on; they are put back after the release so nothing points into freed
// memory.
struct ScopeSnapshot {
  int TOP = 0;
  DISPREC ENTRY;
  std::vector<std::pair<CTP, std::pair<CTP, CTP>>> LINKS;

  void take(Compiler& C) {
    TOP = C.TOP;
    ENTRY = C.DISPLAY[C.TOP];
    // An explicit stack instead of recursion, so a long one-sided name tree cannot exhaust the
    // call stack.
    std::vector<CTP> stack;
    if (ENTRY.FNAME) stack.push_back(ENTRY.FNAME);
    while (!stack.empty()) {
      CTP N = stack.back();
      stack.pop_back();
      LINKS.push_back({N, {N->LLINK, N->RLINK}});
      if (N->LLINK) stack.push_back(N->LLINK);
      if (N->RLINK) stack.push_back(N->RLINK);
    }
  }
  void restore(Compiler& C) {
    C.DISPLAY[TOP] = ENTRY;
    for (auto& L : LINKS) {
      L.first->LLINK = L.second.first;
      L.first->RLINK = L.second.second;
    }
  }
};

}  // namespace

// routine = ( "procedure" | "function" ) ident [ params ] [ ":" type-ident ] ";" ( directive | block ) ";" .
void PROCDECLARATION(Compiler& C, SYMBOL FSY) {
  DepthGuard g(C);
  // LC, LEVEL and TOP are changed for the routine and put back at the end, so the enclosing
  // declarations continue where they stopped.
  RoutineCtx R{C, C.BLK ? C.BLK->FSYS : SETOFSYS{}};
  const int OLDLC = C.LC;
  C.LC = C.LCAFTERMARKSTACK;
  CTP LCP = nullptr;
  if (C.SY == IDENT) {
    CTP LCP1 = nullptr;
    // Looks only in the innermost scope; a routine of the same name further out is hidden, not
    // completed.
    SEARCHSECTION(C, C.DISPLAY[C.TOP].FNAME, LCP1);
    if (LCP1) {
      R.FORW = ((LCP1->KLASS == PROC && FSY == PROCSY) || (LCP1->KLASS == FUNC && FSY == FUNCSY)) &&
               LCP1->FORWDECL && LCP1->PFKIND == ACTUAL;
      if (!R.FORW) ERROR(C, XPVNFWD);
    }
    if (R.FORW) {
      LCP = LCP1;
    } else {
      LCP = newRec<IDENTIFIER>(C);
      LCP->NAME = C.ID;
      LCP->IDTYPE = nullptr;
      LCP->EXTERN = false;
      LCP->PFLEV = C.LEVEL;
      GENLABEL(C, LCP->PFNAME);
      LCP->PFDECKIND = DECLARED;
      LCP->PFKIND = ACTUAL;
      LCP->KLASS = FSY == PROCSY ? PROC : FUNC;
      ENTERID(C, LCP);
    }
    INSYMBOL(C);
  } else {
    ERROR(C, XPKTIT);
    // A private copy of the placeholder: what this heading fills in must
    // not reach later uses of undeclared functions.
    LCP = newRec<IDENTIFIER>(C);
    // The copy keeps its own SERIAL and drops the placeholder's tree links, since it is never
    // entered in a scope.
    const int SERIAL = LCP->SERIAL;
    *LCP = *C.UFCTPTR;
    LCP->SERIAL = SERIAL;
    LCP->LLINK = LCP->RLINK = nullptr;
  }
  R.LCP = LCP;

  const int OLDLEV = C.LEVEL;
  const int OLDTOP = C.TOP;
  if (C.LEVEL < MAXLEVEL) C.LEVEL++;
  else ERROR(C, XPFNESTS);
  if (C.TOP < DISPLIMIT) {
    C.TOP++;
    C.DISPLAY[C.TOP] = DISPREC{};
    C.DISPLAY[C.TOP].FLABEL = nullptr;
    C.DISPLAY[C.TOP].OCCUR = BLCK;
    // For the body of a forward routine the first parameter serves as the root of the name tree,
    // which makes the parameters of the earlier heading visible again.
    C.DISPLAY[C.TOP].FNAME = R.FORW ? LCP->NEXT : nullptr;
  } else {
    ERROR(C, XIDNESTS);
  }

  CTP LCP1 = nullptr;
  if (FSY == PROCSY) {
    R.PARAMETERLIST(SETOFSYS{SEMICOLON}, LCP1);
    // With FORW, NEXT and FIRSTFP already hold the values of the first heading and must not be
    // replaced by those of the usually empty list here.
    if (!R.FORW) {
      LCP->NEXT = LCP1;
      LCP->FIRSTFP = R.FPONE;
    }
  } else {
    R.PARAMETERLIST(SETOFSYS{SEMICOLON, COLON}, LCP1);
    if (!R.FORW) {
      LCP->NEXT = LCP1;
      LCP->FIRSTFP = R.FPONE;
    }
    if (C.SY == COLON) {
      INSYMBOL(C);
      if (C.SY == IDENT) {
        if (R.FORW) ERROR(C, XFWDXT);
        CTP LCP2 = nullptr;
        SEARCHID(C, SETOFIDS{TYPES}, LCP2);
        if (!LCP2) LCP2 = C.UTYPPTR;
        if (LCP2 == C.UNDEFPTR) ERROR(C, XTYPERR);
        STP LSP = LCP2->IDTYPE;
        LCP->IDTYPE = LSP;
        if (LSP) {
          if (LSP->FORM == SCALAR || LSP->FORM == SUBRANGE || LSP->FORM == POINTER) {
            if (C.STACKDOWN) LCP->FIRSTFP += LSP->SIZE;
          } else {
            ERROR(C, XFNCTYPX);
            LCP->IDTYPE = nullptr;
          }
        }
        INSYMBOL(C);
      } else {
        ERRORSKIP(C, XPKTIT, R.FSYS + SETOFSYS{SEMICOLON});
      }
    } else if (!R.FORW) {
      ERROR(C, XNOFTYP);
    }
  }
  SWALLOW(C, SEMICOLON, XPKTSEMI);
  // Checked only now because the directive follows the semicolon: untyped parameters are allowed
  // for intrinsic routines alone.
  if (R.UNDEFUSED && !(C.SY == IDENT && C.ID == C.INTRINID)) ERROR(C, XEXTNPF);

  // The directives are plain identifiers, recognised by name only at this point, so they remain
  // usable as names elsewhere.
  if (C.SY == IDENT && (C.ID == C.FWDID || C.ID == C.EXTERNID || C.ID == C.INTRINID)) {
    if (R.FORW) {
      ERROR(C, XFWD2X);
    } else if (C.ID == C.FWDID) {
      LCP->FORWDECL = true;
      LCP->INTRINSIC = false;
      R.GENFWD();
    } else {
      // Level 1 whatever the nesting, because these routines are announced by name, as GENFWD does
      // for level 1.
      LCP->PFLEV = 1;
      if (C.ID == C.EXTERNID) {
        // This also lets a later heading of the same kind in this scope supply a body, through the
        // FORW test above.
        LCP->FORWDECL = true;
        LCP->INTRINSIC = false;
        GENALPHADECL(C, EXT_, LCP->NAME);
      } else {
        LCP->FORWDECL = false;
        LCP->INTRINSIC = true;
        GENALPHADECL(C, ITR_, LCP->NAME);
      }
    }
    INSYMBOL(C);
    SWALLOW(C, SEMICOLON, XPKTSEMI);
    if (!R.FSYS.has(C.SY)) ERRORSKIP(C, XBADSYM, R.FSYS);
  } else {
    // Cleared before the block is parsed, so a further body for the same name is reported as a
    // redeclaration.
    LCP->FORWDECL = false;
    ScopeSnapshot SNAP;
    // Taken before the heap mark, when the scope holds the parameters but no locals yet. The
    // routine and its parameters are older than the mark and survive the release, as later calls
    // need them.
    SNAP.take(C);
    const Heap::Mark MARKP = C.HEAP.mark();
    LCP->INTRINSIC = false;
    // A forward routine was already announced when its directive was read.
    if (!R.FORW) R.GENFWD();
    const SETOFSYS AFTER{PERIOD, CONSTSY, TYPESY, VARSY, FUNCSY, PROCSY, BEGINSY};
    do {
      // Repeats after an error until the next symbol can start a declaration part or a body, or
      // ends the program.
      BLOCK(C, R.FSYS, SEMICOLON, LCP);
      if (C.SY == SEMICOLON) {
        // Must come before the release below, while the records of the locals still exist.
        if (C.ISON(TOPT)) PRINTTABLES(C, LCP);
        INSYMBOL(C);
        if (!AFTER.has(C.SY)) ERRORSKIP(C, XBADSYM, R.FSYS);
      } else {
        ERROR(C, XPKTSEMI);
      }
    } while (!AFTER.has(C.SY));
    C.HEAP.release(MARKP);
    // The block may have hung locals on the parameter records; putting the old links back drops
    // those released records from the tree.
    SNAP.restore(C);
  }
  C.LEVEL = OLDLEV;
  C.TOP = OLDTOP;
  C.LC = OLDLC;
}
