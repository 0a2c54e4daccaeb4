// The statement part of a block with its entry and exit code: file set-up
// and closing, return or stop, frame size, and the end-of-program notices.
#include "parser/parser.h"
#include "pcode/pcode.h"
#include "source/source.h"
#include "symbols/symbols.h"

namespace {

void writeLine(Compiler& C, const std::string& TEXT) {
  if (C.ISON(LOPT)) {
    C.PASCLIST.puts(TEXT);
    C.PASCLIST.writeln();
  }
  C.CONSOLEOUT->puts(TEXT);
  C.CONSOLEOUT->writeln();
}

std::string WRTEXTRN() { return "***EXTERNAL "; }

std::string SHOWKIND(bool KIND) { return KIND ? " not defined" : " not a file"; }

// A program parameter that names no file variable.
void EXTRNERR(Compiler& C, const ALPHA& FN, bool KIND) {
  writeLine(C, WRTEXTRN() + FN.str() + SHOWKIND(KIND));
}

// statement-sequence = statement { ";" statement } .
void BODYSTATEMENTS(Compiler& C, SETOFSYS FSYS) {
  do {
    // The inner loop goes on when a statement keyword follows without a semicolon, so parsing
    // continues there instead of leaving the sequence.
    do {
      STATEMENT(C, FSYS + SETOFSYS{SEMICOLON, ENDSY});
    } while (C.STATBEGSYS.has(C.SY));
  } while (!NOTGOBBLE(C, SEMICOLON));
}

ATTR variableAttr(CTP V) {
  ATTR A;
  A.TYPTR = V->IDTYPE;
  A.KIND = VARBL;
  A.ACCESS = DRCT;
  A.VLEVEL = V->VLEV;
  A.DPLMT = V->VADDR;
  return A;
}

}  // namespace

// A temporary of TSIZE units in the frame, for the current statement.
void TEMPSTORE(Compiler& C, int& TEMPLC, int TSIZE) {
  ALIGN(C, C.INTPTR, C.LC);
  TEMPLC = C.LC;
  // On overflow the error is reported and C.LC stays put, so the frame never grows past the
  // address range.
  if (static_cast<long>(C.LC) + TSIZE > MAXADDR - 1) {  // the frame size is rounded up to even
    ERROR(C, XINTOVF);
  } else {
    C.LC += TSIZE;
  }
  // With a downward stack an item is addressed by its upper end, so the address is taken after
  // C.LC has moved, as VARDECLARATION does for variables.
  if (C.STACKDOWN) TEMPLC = C.LC;
  // LCMAX keeps the high-water mark, because C.LC may be set back after a statement
  // (CALLNONSTANDARD does so) while the frame must hold the largest extent.
  if (C.BLK && C.LC > C.BLK->LCMAX) C.BLK->LCMAX = C.LC;
}

// The set-up of the file variable described by GATTR.
void FILEINIT(Compiler& C, EXTFILEP EP, bool FORMFILE) {
  STP F = C.GATTR.TYPTR;
  if (!F) return;
  // GATTR is reused below to load the name, so the file's description is kept here and put back
  // before its address is loaded.
  const ATTR LATTR = C.GATTR;
  STP COMP = F->FORM == FILES ? F->FILTYPE : nullptr;
  int FLAGS = 0;
  if (F == C.TEXTPTR) FLAGS = FTEXT + FEOLN;
  else if (COMP && COMP->FORM == ARRAYS && COMP->AELTYPE == C.CHARPTR) FLAGS = FCHARRAY;
  // The push order is the argument order of FIN: file number, component size, size beyond the
  // control block, flags, name, file address. A file that is no program parameter gets number 0
  // and the blank name.
  GEN2(C, LDC_, ldcInteger, EP ? EP->FILENO : 0);
  GEN2(C, LDC_, ldcInteger, COMP ? COMP->SIZE : 0);
  GEN2(C, LDC_, ldcInteger, F->SIZE - C.FILECBSIZE);
  GEN2(C, LDC_, ldcInteger, FLAGS);
  const ALPHA NAME = EP ? EP->FILENAME : C.BLANKNAME;
  CSP K = newRec<CONSTREC>(C);
  STRINSERT(C, K, NAME.c.data(), ALPHALIM);
  C.GATTR = ATTR{};
  C.GATTR.TYPTR = STRTYPE(C, ALPHALIM);
  C.GATTR.KIND = CST;
  C.GATTR.CVAL.VALP = K;
  LOADADDRESS(C);
  // LOADADDRESS leaves only the address of the name constant; MVS replaces it with the ALPHALIM
  // characters themselves.
  GEN1(C, MVS_, ALPHALIM);
  C.GATTR = LATTR;
  // Here the variable's slot holds the file's address, so its value is loaded as a pointer;
  // otherwise the variable is the file and its own address is taken.
  if (FORMFILE) {
    C.GATTR.TYPTR = C.NILPTR;
    LOAD(C);
  } else {
    LOADADDRESS(C);
  }
  GENSTP(C, FIN_);
}

// body = statement-sequence "end" .
void BODY(Compiler& C, SETOFSYS FSYS) {
  BlockCtx& B = *C.BLK;
  CTP FPROCP = B.FPROCP;
  if (FPROCP) {
    B.ENTNAME = FPROCP->PFNAME;
    GENALPHADECL(C, PRO_, FPROCP->NAME);
    // Level 1 routines are labelled by name and deeper ones by number, matching CALLNONSTANDARD,
    // which calls the former with CGP or CIP and the latter with CUP.
    if (FPROCP->PFLEV == 1) {
      GENALPHADECL(C, NTR_, FPROCP->NAME);
      PUTALPHALBL(C, FPROCP->NAME);
    } else {
      PUTLABEL(C, B.ENTNAME);
    }
  } else {
    GENLABEL(C, B.ENTNAME);
    GENALPHADECL(C, MAI_, C.MAINNAME);
    C.IC += C.CDX[MAI_];
    PUTALPHALBL(C, C.MAINNAME);
  }
  // The frame size is unknown until the statements have been parsed, so ENT refers to a label that
  // GENEQUATE defines at the end of the body.
  GENLABEL(C, B.SEGSIZE);
  GENCUPENT(C, ENT_, 1, B.SEGSIZE);
  C.LASTLINUMOUT = C.ISON(NOPT) ? C.LINUMHI : 0;
  C.SEGOK = false;

  for (FILEVARP FV = B.FILELIST; FV; FV = FV->NEXT) {
    EXTFILEP EP = nullptr;
    // Only files of the main block are matched with the program parameters; a routine's local file
    // of the same name stays unconnected.
    if (!FPROCP)
      for (EXTFILEP E = C.FEXTFILEP; E; E = E->NEXTFILE)
        if (E->FILENAME == FV->FI->NAME) {
          EP = E;
          break;
        }
    C.GATTR = variableAttr(FV->FI);
    FILEINIT(C, EP, false);
  }

  // Starts the high-water mark at the end of the declared variables; TEMPSTORE raises it while
  // statements are parsed.
  B.LCMAX = C.LC;
  BODYSTATEMENTS(C, FSYS);
  SWALLOW(C, ENDSY, XPKTEND);

  for (LBP L = C.DISPLAY[C.TOP].FLABEL; L; L = L->NEXTLAB)
    if (!L->DEFINED) {
      ERROR(C, XUNDEFLB);
      writeLine(C, " LABEL " + std::to_string(L->LABVAL));
    }

  for (FILEVARP FV = B.FILELIST; FV; FV = FV->NEXT) {
    // A routine's files are addressed in its current frame (level difference 0), the main
    // program's as globals.
    if (FPROCP) GEN2(C, LAR_, 0, FV->FI->VADDR);
    else GEN1(C, LAO_, FV->FI->VADDR);
    GENSTP(C, CLO_);
  }

  if (FPROCP) {
    // Must agree with the parameter size CALLNONSTANDARD computes for PAR, including the result
    // size added when the stack grows downward.
    int PARMSIZE = C.LCAFTERMARKSTACK - FPROCP->FIRSTFP - C.SMSIZE;
    if (C.STACKDOWN && FPROCP->IDTYPE) PARMSIZE += FPROCP->IDTYPE->SIZE;
    GEN1(C, RET_, PARMSIZE);
    C.SEGOK = true;
    C.LASTLINUMOUT = 0;
    C.LINUMPUT = 0;
    ALIGN(C, C.PARMPTR, B.LCMAX);
    // LCMAX is aligned first, then the frame size counts from the end of the mark stack: LCMAX 40
    // with LCAFTERMARKSTACK 8 gives 32.
    if (C.ISON(COPT)) GENEQUATE(C, B.SEGSIZE, B.LCMAX - C.LCAFTERMARKSTACK);
  } else {
    GEN0(C, STP_);
    ALIGN(C, C.PARMPTR, B.LCMAX);
    if (C.ISON(COPT)) {
      GENEQUATE(C, B.SEGSIZE, B.LCMAX - C.LCAFTERMARKSTACK);
      GENEND(C);
    }
    const ALPHA SAVEID = C.ID;
    // SEARCHID looks up C.ID, so each parameter name is placed there in turn, with error printing
    // off because EXTRNERR writes its own notice. The loop also empties the parameter list.
    C.PRTERR = false;
    while (C.FEXTFILEP) {
      EXTFILEP E = C.FEXTFILEP;
      C.FEXTFILEP = E->NEXTFILE;
      C.ID = E->FILENAME;
      CTP LCP = nullptr;
      SEARCHID(C, SETOFIDS{VARS}, LCP);
      if (!LCP) EXTRNERR(C, E->FILENAME, true);
      else if (LCP->IDTYPE && LCP->IDTYPE->FORM != FILES) EXTRNERR(C, E->FILENAME, false);
    }
    C.PRTERR = true;
    C.ID = SAVEID;
    if (C.ISON(TOPT)) {
      C.PASCLIST.writeln();
      PRINTTABLES(C, nullptr);
    }
  }
}
