// Program heading, block and the label, constant, type and variable parts.
#include <unordered_set>

#include "parser/parser.h"
#include "pcode/pcode.h"
#include "source/source.h"
#include "symbols/symbols.h"

// The start and follow sets of the parser, filled once before parsing.
void INITSETS(Compiler& C) {
  C.CONSTBEGSYS = {IDENT, INTCONST, REALCONST, STRINGCONST, ADDOP};
  C.SIMPTYPEBEGSYS = C.CONSTBEGSYS + SETOFSYS{LPARENT};
  C.TYPEBEGSYS = C.SIMPTYPEBEGSYS + SETOFSYS{ARROW, SETSY, PACKEDSY, ARRAYSY, RECORDSY, FILESY};
  C.TYPEDELS = {SETSY, ARRAYSY, RECORDSY, FILESY};
  C.BLOCKBEGSYS = {LABELSY, CONSTSY, TYPESY, VARSY, FUNCSY, PROCSY, BEGINSY};
  C.SELECTSYS = {LBRACK, PERIOD, ARROW};
  C.FACBEGSYS = {IDENT, INTCONST, REALCONST, STRINGCONST, NOTSY, LPARENT, LBRACK};
  C.STATBEGSYS = {BEGINSY, IFSY, CASESY, REPEATSY, WHILESY, FORSY, WITHSY, GOTOSY};
}

// list-separator: takes SYM when it is there; true when it is not.
bool NOTGOBBLE(Compiler& C, SYMBOL SYM) {
  if (C.SY == SYM) {
    INSYMBOL(C);
    return false;
  }
  return true;
}

// programme = [ "program" ident [ "(" ident { "," ident } ")" ] ";" ] block "." .
void PROGRAMME(Compiler& C, SETOFSYS FSYS) {
  if (C.SY == PROGSY) {
    INSYMBOL(C);
    if (C.SY == IDENT) C.MAINNAME = C.ID;
    else ERROR(C, XPKTIT);
    INSYMBOL(C);
    if (C.SY != LPARENT && C.SY != SEMICOLON) ERROR(C, XPKTSEMI);
    if (C.SY == LPARENT) {
      do {
        INSYMBOL(C);
        if (C.SY == IDENT) {
          EXTFILEP F = newRec<FILEREC>(C);
          F->FILENAME = C.ID;
          F->FILENO = C.FEXTFILEP ? C.FEXTFILEP->FILENO + 1 : 1;
          F->NEXTFILE = C.FEXTFILEP;
          C.FEXTFILEP = F;
          INSYMBOL(C);
          if (C.SY != RPARENT && C.SY != COMMA) ERROR(C, XPKTCMMA);
        } else {
          ERROR(C, XPKTIT);
        }
      } while (C.SY == COMMA);
      if (C.SY != RPARENT) ERROR(C, XPKTRP);
      INSYMBOL(C);
    }
    if (C.SY == SEMICOLON) INSYMBOL(C);
    else ERROR(C, XPKTSEMI);
  } else if (C.ISON(SOPT)) {
    WARNING(C, WPROGX);
    WARNING(C, WNONSTD);
  }
  do {
    BLOCK(C, FSYS, PERIOD, nullptr);
    if (C.SY != PERIOD) ERROR(C, XPKTSTAR);
  } while (C.SY != PERIOD);
  ENDOFLINE(C);
}

// block = [labels] { consts | types } [vars] { routines } ( "begin" body | "." ) .
void BLOCK(Compiler& C, SETOFSYS FSYS, SYMBOL FSY, CTP FPROCP) {
  DepthGuard g(C);
  BlockCtx B;
  B.FSYS = FSYS;
  B.FSY = FSY;
  B.FPROCP = FPROCP;
  B.OUTER = C.BLK;
  C.BLK = &B;
  struct Restore {
    Compiler& C;
    BlockCtx* outer;
    ~Restore() { C.BLK = outer; }
  } restore{C, B.OUTER};

  C.DP = true;
  B.STRSAVE = C.STRHEAD;
  STRPT S = newRec<STRTAB>(C);
  S->LINK = nullptr;
  S->LAST = 0;
  C.STRHEAD = S;
  if (!FPROCP) GENALPHADECL(C, PGM_, C.MAINNAME);

  const bool MAINBLOCK = FSY == PERIOD;
  for (;;) {  // L1
    if (C.SY == LABELSY) {
      INSYMBOL(C);
      LABELDECLARATION(C);
    }
    bool again;
    do {  // L2
      C.DP = true;
      while (C.SY == CONSTSY || C.SY == TYPESY) {
        if (C.SY == CONSTSY) {
          INSYMBOL(C);
          CONSTDECLARATION(C);
        }
        if (C.SY == TYPESY) {
          INSYMBOL(C);
          TYPEDECLARATION(C);
        }
        if (!C.ISON(HOPT) && (C.SY == CONSTSY || C.SY == TYPESY)) WARNING(C, WNONSTD);
      }
      if (C.SY == VARSY) {
        INSYMBOL(C);
        VARDECLARATION(C);
      }
      while (C.SY == PROCSY || C.SY == FUNCSY) {
        B.LSY = C.SY;
        INSYMBOL(C);
        PROCDECLARATION(C, B.LSY);
      }
      again = C.ISON(HOPT) && !FPROCP && (C.SY == CONSTSY || C.SY == TYPESY || C.SY == VARSY);
    } while (again);
    const bool FINALPERIOD = C.SY == PERIOD && MAINBLOCK;
    if (C.SY != BEGINSY && !FINALPERIOD) ERRORSKIP(C, XDECLERR, B.FSYS);
    if (C.STATBEGSYS.has(C.SY) || (C.SY == PERIOD && MAINBLOCK)) break;
  }
  C.DP = false;
  if (C.SY == PERIOD && MAINBLOCK) {
    // A unit of declarations only: no main body.
    GENEND(C);
  } else {
    addProgSize(C);
    C.IC = 0;
    C.ICFULL = false;
    if (C.SY == BEGINSY) INSYMBOL(C);
    else ERROR(C, XPKTBEG);
    do {
      BODY(C, B.FSYS + SETOFSYS{CASESY});
      if (C.SY != FSY) ERRORSKIP(C, XBADSYM, B.FSYS + SETOFSYS{FSY});
    } while (C.SY != FSY && !C.BLOCKBEGSYS.has(C.SY));
  }
  C.STRHEAD = B.STRSAVE;
}

// label-part = integer { "," integer } ";" .
void LABELDECLARATION(Compiler& C) {
  BlockCtx& B = *C.BLK;
  std::unordered_set<int> seen;
  for (LBP L = C.DISPLAY[C.TOP].FLABEL; L; L = L->NEXTLAB) seen.insert(L->LABVAL);
  const SETOFSYS STOP = B.FSYS + SETOFSYS{COMMA, SEMICOLON};
  do {
    if (C.SY == INTCONST) {
      if (seen.count(C.VAL.IVAL)) {
        ERROR(C, XMDCLBL);
      } else {
        LBP L = newRec<LABL>(C);
        L->LABVAL = C.VAL.IVAL;
        L->DEFINED = false;
        GENLABEL(C, L->LABNAME);
        L->NEXTLAB = C.DISPLAY[C.TOP].FLABEL;
        C.DISPLAY[C.TOP].FLABEL = L;
        seen.insert(L->LABVAL);
      }
      INSYMBOL(C);
    } else {
      ERROR(C, XPKTINT);
    }
    if (!STOP.has(C.SY)) ERRORSKIP(C, XBADSYM, STOP);
  } while (!NOTGOBBLE(C, COMMA));
  SWALLOW(C, SEMICOLON, XPKTSEMI);
}

// The semicolon after a definition, and the check of what follows it.
static void endDefinition(Compiler& C) {
  const SETOFSYS NEXTSYS = C.BLK->FSYS + SETOFSYS{IDENT};
  if (C.SY == SEMICOLON) {
    INSYMBOL(C);
    if (!NEXTSYS.has(C.SY)) ERRORSKIP(C, XBADSYM, NEXTSYS);
  } else {
    ERROR(C, XPKTSEMI);
  }
}

// The entry of a constant or type definition, not yet entered: its name is
// taken and the "=" after it expected.
static CTP newDefinition(Compiler& C, IDCLASS K) {
  CTP LCP = newRec<IDENTIFIER>(C);
  LCP->NAME = C.ID;
  LCP->IDTYPE = nullptr;
  LCP->NEXT = nullptr;
  LCP->KLASS = K;
  INSYMBOL(C);
  if (C.SY == RELOP && C.OP == EQOP) INSYMBOL(C);
  else ERROR(C, XPKTEQ);
  return LCP;
}

// const-part = ident "=" constant ";" { ident "=" constant ";" } .
void CONSTDECLARATION(Compiler& C) {
  BlockCtx& B = *C.BLK;
  if (C.SY != IDENT) ERRORSKIP(C, XPKTIT, B.FSYS + SETOFSYS{IDENT});
  while (C.SY == IDENT) {
    CTP LCP = newDefinition(C, KONST);
    STP LSP = nullptr;
    VALU LVALU;
    CONSTANT(C, B.FSYS + SETOFSYS{SEMICOLON}, LSP, LVALU);
    // Entered only now: the name is not visible in its own definition.
    ENTERID(C, LCP);
    LCP->IDTYPE = LSP;
    LCP->VALUES = LVALU;
    endDefinition(C);
  }
}

// type-part = ident "=" type ";" { ident "=" type ";" } .
void TYPEDECLARATION(Compiler& C) {
  BlockCtx& B = *C.BLK;
  if (C.SY != IDENT) ERRORSKIP(C, XPKTIT, B.FSYS + SETOFSYS{IDENT});
  while (C.SY == IDENT) {
    CTP LCP = newDefinition(C, TYPES);
    STP LSP = nullptr;
    int LSIZE = 1;
    TYP(C, B.FSYS + SETOFSYS{SEMICOLON}, LSP, LSIZE, false);
    ENTERID(C, LCP);
    LCP->IDTYPE = LSP;
    endDefinition(C);
  }
  // Pointer domains named in this part are looked up now, silently.
  const ALPHA SAVEID = C.ID;
  const SYMBOL SAVESY = C.SY;
  C.SY = IDENT;
  bool failed = false;
  C.PRTERR = false;
  while (C.FWPTR) {
    CTP F = C.FWPTR;
    C.ID = F->NAME;
    CTP LCP = nullptr;
    SEARCHID(C, SETOFIDS{TYPES}, LCP);
    if (LCP && LCP != C.UNDEFPTR) {
      if (F->IDTYPE) F->IDTYPE->ELTYPE = LCP->IDTYPE;
    } else {
      if (C.ISON(LOPT)) {
        C.PASCLIST.puts(F->NAME.str().c_str());
        C.PASCLIST.writeln();
      }
      C.CONSOLEOUT->puts(F->NAME.str().c_str());
      C.CONSOLEOUT->writeln();
      failed = true;
    }
    C.FWPTR = F->NEXT;
  }
  C.ID = SAVEID;
  C.SY = SAVESY;
  C.PRTERR = true;
  if (failed) ERROR(C, XFWDREF);
}

// var-part = ident { "," ident } ":" type ";" { ... } .
void VARDECLARATION(Compiler& C) {
  BlockCtx& B = *C.BLK;
  do {
    CTP NXT = nullptr;
    const SETOFSYS AFTERNAME = B.FSYS + SETOFSYS{COMMA, COLON} + C.TYPEDELS;
    do {
      if (C.SY == IDENT) {
        CTP LCP = newRec<IDENTIFIER>(C);
        LCP->NAME = C.ID;
        LCP->NEXT = NXT;
        LCP->KLASS = VARS;
        LCP->IDTYPE = nullptr;
        LCP->VKIND = ACTUAL;
        LCP->VLEV = C.LEVEL;
        ENTERID(C, LCP);
        NXT = LCP;
        INSYMBOL(C);
      } else {
        ERROR(C, XPKTIT);
      }
      if (!AFTERNAME.has(C.SY))
        ERRORSKIP(C, XBADSYM, B.FSYS + SETOFSYS{COMMA, SEMICOLON, COLON} + C.TYPEDELS);
    } while (!NOTGOBBLE(C, COMMA));
    SWALLOW(C, COLON, XPCKTCOL);
    STP LSP = nullptr;
    int LSIZE = 1;
    TYP(C, B.FSYS + SETOFSYS{SEMICOLON} + C.TYPEDELS, LSP, LSIZE, true);
    // The last name of the group gets the lowest address.
    for (CTP V = NXT; V; V = V->NEXT) {
      ALIGN(C, LSP, C.LC);
      V->IDTYPE = LSP;
      const long NEWLC = static_cast<long>(C.LC) + LSIZE;
      if (NEWLC > MAXADDR - 1 || NEWLC < -(MAXADDR - 1)) {
        // The frame cannot grow past the address range (its size is
        // rounded up to an even number); a type of negative size cannot
        // carry it below.
        ERROR(C, XINTOVF);
        V->VADDR = C.LC;
      } else {
        V->VADDR = C.LC;
        C.LC += LSIZE;
        if (C.STACKDOWN) V->VADDR += LSIZE;
      }
      if (LSP && LSP->FORM == FILES) {
        FILEVARP FV = newRec<FILEVARREC>(C);
        FV->FI = V;
        FV->NEXT = B.FILELIST;
        B.FILELIST = FV;
      }
    }
    endDefinition(C);
  } while (C.SY == IDENT || C.TYPEDELS.has(C.SY));
}
