// The symbol-table listing: every entry of the printed levels in name
// order, and each type descriptor they reach once, at its first reference.
//
// Trees are unbalanced and type graphs can be long chains (variants,
// fields), so both walks keep their own work stack instead of recursing.
#include <vector>

#include "symbols/symbols.h"

namespace {

int IDENT_OF(CTP P) { return P == nullptr ? 0 : P->SERIAL; }
int IDENT_OF(STP P) { return P == nullptr ? 0 : P->SERIAL; }

// TEXT right-aligned in WIDTH columns.
void WORD(TextOut& F, const char* TEXT, int WIDTH) {
  int N = static_cast<int>(std::strlen(TEXT));
  for (int I = N; I < WIDTH; I++) F.put(' ');
  F.puts(TEXT);
}

struct TableLister {
  TableLister(Compiler& c, TextOut& f) : C(c), F(f) {}
  Compiler& C;
  TextOut& F;

  // ---------------------------------------------------------- marking

  std::vector<CTP> CTODO;
  std::vector<STP> STODO;

  void MARKCTP(CTP FP) {
    if (FP != nullptr) CTODO.push_back(FP);
  }
  void MARKSTP(STP FP) {
    if (FP != nullptr && !FP->MARKED) STODO.push_back(FP);
  }

  // Marks everything reachable from the trees handed to MARKCTP.
  void MARKER() {
    while (!CTODO.empty() || !STODO.empty()) {
      if (!CTODO.empty()) {
        CTP P = CTODO.back();
        CTODO.pop_back();
        MARKCTP(P->LLINK);
        MARKCTP(P->RLINK);
        MARKSTP(P->IDTYPE);
        continue;
      }
      STP S = STODO.back();
      STODO.pop_back();
      if (S->MARKED) continue;
      S->MARKED = true;
      switch (S->FORM) {
        case SUBRANGE: MARKSTP(S->RANGETYPE); break;
        case POINTER:
          if (C.ISON(PTROPT)) MARKSTP(S->ELTYPE);
          break;
        case POWER: MARKSTP(S->ELSET); break;
        case ARRAYS:
          MARKSTP(S->AELTYPE);
          MARKSTP(S->INXTYPE);
          break;
        case RECORDS:
          MARKCTP(S->FSTFLD);
          MARKSTP(S->RECVAR);
          break;
        case FILES: MARKSTP(S->FILTYPE); break;
        case TAGFLD: MARKSTP(S->FSTVAR); break;
        case VARIANT:
          MARKSTP(S->NXTVAR);
          MARKSTP(S->SUBVAR);
          break;
        case SCALAR: break;
      }
    }
  }

  // ---------------------------------------------------------- printing

  // Pending work, done last-in first-out in the order a recursive walk
  // would do it: the tree below an entry, the line of one entry, the
  // line of one descriptor with what it leads to.
  enum Kind { TREE, ENTRY, DESCR };
  struct Task {
    Kind K;
    CTP CP;
    STP SP;
  };
  std::vector<Task> TODO;

  void FOLLOWCTP(CTP FP) { TODO.push_back({TREE, FP, nullptr}); }
  void FOLLOWSTP(STP FP) { TODO.push_back({DESCR, nullptr, FP}); }

  void RUN() {
    while (!TODO.empty()) {
      Task T = TODO.back();
      TODO.pop_back();
      switch (T.K) {
        case TREE:
          if (T.CP == nullptr) break;
          // Pushed in reverse: left subtree, the entry, its type, right subtree.
          FOLLOWCTP(T.CP->RLINK);
          FOLLOWSTP(T.CP->IDTYPE);
          TODO.push_back({ENTRY, T.CP, nullptr});
          FOLLOWCTP(T.CP->LLINK);
          break;
        case ENTRY: PRINTENTRY(T.CP); break;
        case DESCR: PRINTSTRUCTURE(T.SP); break;
      }
    }
  }

  void PRINTENTRY(CTP P) {
    F.writeln();
    F.putInt(IDENT_OF(P), 10);
    F.puts("  ");
    F.puts(P->NAME.str());
    F.putInt(IDENT_OF(P->IDTYPE), 10);
    switch (P->KLASS) {
      case TYPES: WORD(F, "TYPE", 10); break;
      case KONST: PRINTCONSTANT(P); break;
      case VARS:
        WORD(F, "VARIABLE", 10);
        WORD(F, P->VKIND == ACTUAL ? "ACTUAL" : "FORMAL", 10);
        F.putInt(P->VLEV, 4);
        F.putInt(P->VADDR, 10);
        break;
      case FIELD:
        WORD(F, "FIELD", 10);
        F.putInt(P->FLDADDR, 10);
        break;
      case PROC:
      case FUNC:
        WORD(F, P->KLASS == PROC ? "PROCEDURE" : "FUNCTION", 10);
        if (P->PFDECKIND == STANDARD) {
          WORD(F, "STANDARD", 10);
          F.putInt(P->KEY, 10);
        } else {
          WORD(F, "DECLARED", 10);
          F.putInt(P->PFLEV, 4);
          F.putInt(P->PFNAME, 6);
          if (P->PFKIND == ACTUAL) {
            WORD(F, "ACTUAL", 7);
            if (P->FORWDECL) F.puts(",FORWARD");
            if (P->EXTERN) F.puts(",EXTERN");
            if (P->INTRINSIC) F.puts(",INTRINSIC");
          } else {
            WORD(F, "FORMAL", 7);
            F.putInt(P->PFPTR, 4);
            F.put(' ');
            F.putInt(IDENT_OF(P->FRMLPARM));
          }
        }
        break;
    }
  }

  // Ordinal values get a field of 10, like every other number of the
  // table, so that neighbouring values never run together.
  void PRINTCONSTANT(CTP P) {
    WORD(F, "CONSTANT", 10);
    STP T = P->IDTYPE;
    if (T == nullptr) return;
    CSP V = P->VALUES.VALP;
    if (T == C.REALPTR) {
      if (V != nullptr) {
        F.put(' ');
        F.puts(std::string_view(V->RVAL.c.data(), DIGMAX));
      }
    } else if (T->FORM == ARRAYS) {
      if (V != nullptr) {
        F.put(' ');
        if (V->STRLEN > 0 && V->STRTABLE != nullptr && V->STRFIRST >= 1 && V->STRFIRST <= STRTBLEN) {
          for (int I = 1; I < V->STRLEN; I++) F.put(' ');
          F.put(V->STRTABLE->CH[V->STRFIRST]);
        }
      }
    } else {
      F.putInt(P->VALUES.IVAL, 10);
    }
  }

  void PRINTSTRUCTURE(STP S) {
    if (S == nullptr || !S->MARKED) return;
    S->MARKED = false;
    F.writeln();
    F.putInt(IDENT_OF(S), 10);
    F.putInt(S->SIZE, 10);
    switch (S->FORM) {
      case SCALAR:
        WORD(F, "SCALAR", 10);
        if (S->SCALKIND == STANDARD) {
          WORD(F, "STANDARD", 10);
        } else {
          WORD(F, "DECLARED", 10);
          F.putInt(IDENT_OF(S->FCONST), 10);
        }
        break;
      case SUBRANGE:
        WORD(F, "SUBRANGE", 10);
        F.putInt(IDENT_OF(S->RANGETYPE), 10);
        if (S->RANGETYPE == C.REALPTR && S->MIN.VALP != nullptr && S->MAX.VALP != nullptr) {
          F.puts(std::string_view(S->MIN.VALP->RVAL.c.data(), DIGMAX));
          F.puts(std::string_view(S->MAX.VALP->RVAL.c.data(), DIGMAX));
        } else {
          F.putInt(S->MIN.IVAL, 10);
          F.putInt(S->MAX.IVAL, 10);
        }
        FOLLOWSTP(S->RANGETYPE);
        break;
      case POINTER:
        WORD(F, "POINTER", 10);
        F.putInt(IDENT_OF(S->ELTYPE), 10);
        if (C.ISON(PTROPT)) FOLLOWSTP(S->ELTYPE);
        break;
      case POWER:
        WORD(F, "SET", 10);
        F.putInt(IDENT_OF(S->ELSET), 10);
        FOLLOWSTP(S->ELSET);
        break;
      case ARRAYS:
        WORD(F, "ARRAY", 10);
        F.putInt(IDENT_OF(S->AELTYPE), 10);
        F.putInt(IDENT_OF(S->INXTYPE), 10);
        FOLLOWSTP(S->INXTYPE);
        FOLLOWSTP(S->AELTYPE);
        break;
      case RECORDS:
        WORD(F, "RECORD", 10);
        F.putInt(IDENT_OF(S->FSTFLD), 10);
        F.putInt(IDENT_OF(S->RECVAR), 10);
        FOLLOWSTP(S->RECVAR);
        FOLLOWCTP(S->FSTFLD);
        break;
      case FILES:
        WORD(F, "FILE", 10);
        F.putInt(IDENT_OF(S->FILTYPE), 10);
        FOLLOWSTP(S->FILTYPE);
        break;
      case TAGFLD:
        WORD(F, "TAGFLD", 10);
        F.putInt(IDENT_OF(S->TAGFIELDP), 10);
        F.putInt(IDENT_OF(S->FSTVAR), 10);
        FOLLOWSTP(S->FSTVAR);
        break;
      case VARIANT:
        WORD(F, "VARIANT", 10);
        F.putInt(IDENT_OF(S->NXTVAR), 10);
        F.putInt(IDENT_OF(S->SUBVAR), 10);
        F.putInt(S->VARVAL.IVAL, 10);
        FOLLOWSTP(S->SUBVAR);
        FOLLOWSTP(S->NXTVAR);
        break;
    }
  }
};

}  // namespace

void PRINTTABLES(Compiler& C, CTP WHOSE) {
  if (!C.ISON(LOPT)) return;  // tables go to the listing only while it is on
  TableLister T(C, C.PASCLIST);
  int LIM = WHOSE != nullptr ? C.TOP : 0;
  for (int I = C.TOP; I >= LIM; I--) T.MARKCTP(C.DISPLAY[static_cast<size_t>(I)].FNAME);
  T.MARKER();
  TextOut& F = C.PASCLIST;
  for (int I = C.TOP; I >= LIM; I--) {
    F.writeln();
    F.puts(I > 1 ? "LOCAL" : I == 1 ? "GLOBAL" : "PREDECLARED");
    F.puts(" TABLE ");
    if (WHOSE != nullptr) {
      if (WHOSE->KLASS == FUNC) {
        F.puts("for FUNCTION ");
        F.puts(WHOSE->NAME.str());
        int RESULT = WHOSE->IDTYPE != nullptr ? WHOSE->IDTYPE->SIZE : 0;
        F.putInt(WHOSE->FIRSTFP - RESULT, 10);
      } else {
        F.puts("for PROCEDURE ");
        F.puts(WHOSE->NAME.str());
      }
    }
    T.FOLLOWCTP(C.DISPLAY[static_cast<size_t>(I)].FNAME);
    T.RUN();
  }
  F.writeln();
  F.writeln();
}
