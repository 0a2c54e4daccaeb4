// The symbol-table listing: every entry of the printed levels in name
// order, and each type descriptor they reach once, at its first reference.
//
// Trees are unbalanced and type graphs can be long chains (variants,
// fields), so both walks keep their own work stack instead of recursing.
#include <vector>

#include "symbols/symbols.h"

namespace {

// SERIAL is never 0, so a 0 in the listing means that there is no such entry or descriptor.
int identOf(CTP P) { return P == nullptr ? 0 : P->SERIAL; }
int identOf(STP P) { return P == nullptr ? 0 : P->SERIAL; }

// TEXT right-aligned in WIDTH columns.
void word(TextOut& F, const char* TEXT, int WIDTH) {
  int N = static_cast<int>(std::strlen(TEXT));
  for (int I = N; I < WIDTH; I++) F.put(' ');
  F.puts(TEXT);
}

// Works in two passes that share MARKED. MARKER sets it on each descriptor reachable from the
// trees given to MARKCTP; run then prints a descriptor only while it is marked, and clears the
// mark. Both passes have to follow the same links: a descriptor marked but not reached by the
// printing would keep its mark, and MARKSTP would then skip it in the next listing, along with
// what it leads to.
struct TableLister {
  TableLister(Compiler& c, TextOut& f) : C(c), F(f) {}
  Compiler& C;
  TextOut& F;

  // ---------------------------------------------------------- marking

  std::vector<CTP> CTODO;
  std::vector<STP> STODO;

  // Entries have no mark of their own, so nothing here stops a second visit. Each scope's tree is
  // handed in once, and a record's fields are reached through the record, whose own mark keeps
  // them from being walked again.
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
      // The mark is set when a descriptor is taken off the stack, not when it is pushed, so the
      // same one can be waiting several times; the later copies are dropped here.
      if (S->MARKED) continue;
      S->MARKED = true;
      switch (S->FORM) {
        case SUBRANGE: MARKSTP(S->RANGETYPE); break;
        case POINTER:
          // With PTROPT off, the type pointed to is printed only if something else leads to it,
          // though the POINTER line still gives its number.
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

  // For a root M with left entry A and right entry Z, the order is A, A's type, M, M's type, Z,
  // Z's type. What a descriptor leads to is pushed above the waiting entries, and so is printed
  // straight after it.
  void run() {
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
        case ENTRY: printEntry(T.CP); break;
        case DESCR: printStructure(T.SP); break;
      }
    }
  }

  void printEntry(CTP P) {
    F.writeln();
    F.putInt(identOf(P), 10);
    F.puts("  ");
    F.puts(P->NAME.str());
    F.putInt(identOf(P->IDTYPE), 10);
    switch (P->KLASS) {
      case TYPES: word(F, "TYPE", 10); break;
      case KONST: printConstant(P); break;
      case VARS:
        word(F, "VARIABLE", 10);
        word(F, P->VKIND == ACTUAL ? "ACTUAL" : "FORMAL", 10);
        F.putInt(P->VLEV, 4);
        F.putInt(P->VADDR, 10);
        break;
      case FIELD:
        word(F, "FIELD", 10);
        F.putInt(P->FLDADDR, 10);
        break;
      case PROC:
      case FUNC:
        word(F, P->KLASS == PROC ? "PROCEDURE" : "FUNCTION", 10);
        if (P->PFDECKIND == STANDARD) {
          word(F, "STANDARD", 10);
          F.putInt(P->KEY, 10);
        } else {
          word(F, "DECLARED", 10);
          F.putInt(P->PFLEV, 4);
          F.putInt(P->PFNAME, 6);
          if (P->PFKIND == ACTUAL) {
            word(F, "ACTUAL", 7);
            if (P->FORWDECL) F.puts(",FORWARD");
            if (P->EXTERN) F.puts(",EXTERN");
            if (P->INTRINSIC) F.puts(",INTRINSIC");
          } else {
            word(F, "FORMAL", 7);
            F.putInt(P->PFPTR, 4);
            F.put(' ');
            F.putInt(identOf(P->FRMLPARM));
          }
        }
        break;
    }
  }

  // Ordinal values get a field of 10, like every other number of the
  // table, so that neighbouring values never run together.
  void printConstant(CTP P) {
    word(F, "CONSTANT", 10);
    STP T = P->IDTYPE;
    // Without a type there is no telling whether IVAL or VALP holds the value.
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
        // CH is used from index 1 to STRTBLEN, so STRFIRST is checked first. Only the character
        // found there is printed, right-aligned in STRLEN columns: a length of 5 gives four blanks
        // and then the character.
        if (V->STRLEN > 0 && V->STRTABLE != nullptr && V->STRFIRST >= 1 && V->STRFIRST <= STRTBLEN) {
          for (int I = 1; I < V->STRLEN; I++) F.put(' ');
          F.put(V->STRTABLE->CH[V->STRFIRST]);
        }
      }
    } else {
      // Covers the remaining types by ordinal: TRUE prints as 1, MAXINT as 32767 and NIL as 0.
      F.putInt(P->VALUES.IVAL, 10);
    }
  }

  void printStructure(STP S) {
    if (S == nullptr || !S->MARKED) return;
    // Cleared before the links are followed, so a type that leads back to itself stops here and
    // later references print nothing. It also leaves the descriptor ready for the next listing.
    S->MARKED = false;
    F.writeln();
    F.putInt(identOf(S), 10);
    F.putInt(S->SIZE, 10);
    switch (S->FORM) {
      case SCALAR:
        word(F, "SCALAR", 10);
        if (S->SCALKIND == STANDARD) {
          word(F, "STANDARD", 10);
        } else {
          word(F, "DECLARED", 10);
          F.putInt(identOf(S->FCONST), 10);
        }
        break;
      case SUBRANGE:
        word(F, "SUBRANGE", 10);
        F.putInt(identOf(S->RANGETYPE), 10);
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
        word(F, "POINTER", 10);
        F.putInt(identOf(S->ELTYPE), 10);
        if (C.ISON(PTROPT)) FOLLOWSTP(S->ELTYPE);
        break;
      case POWER:
        word(F, "SET", 10);
        F.putInt(identOf(S->ELSET), 10);
        FOLLOWSTP(S->ELSET);
        break;
      case ARRAYS:
        word(F, "ARRAY", 10);
        F.putInt(identOf(S->AELTYPE), 10);
        F.putInt(identOf(S->INXTYPE), 10);
        // Pushed first and so printed last: the element type comes before the index type.
        FOLLOWSTP(S->INXTYPE);
        FOLLOWSTP(S->AELTYPE);
        break;
      case RECORDS:
        word(F, "RECORD", 10);
        F.putInt(identOf(S->FSTFLD), 10);
        F.putInt(identOf(S->RECVAR), 10);
        FOLLOWSTP(S->RECVAR);
        FOLLOWCTP(S->FSTFLD);
        break;
      case FILES:
        word(F, "FILE", 10);
        F.putInt(identOf(S->FILTYPE), 10);
        FOLLOWSTP(S->FILTYPE);
        break;
      case TAGFLD:
        word(F, "TAGFLD", 10);
        F.putInt(identOf(S->TAGFIELDP), 10);
        F.putInt(identOf(S->FSTVAR), 10);
        FOLLOWSTP(S->FSTVAR);
        break;
      case VARIANT:
        word(F, "VARIANT", 10);
        F.putInt(identOf(S->NXTVAR), 10);
        F.putInt(identOf(S->SUBVAR), 10);
        F.putInt(S->VARVAL.IVAL, 10);
        // For a chain V1, V2, V3 the three variants are printed first, then what their SUBVAR
        // links lead to, from V3 back to V1.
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
  // With WHOSE given, only the innermost level is printed; without it, every level from TOP down
  // to 0.
  int LIM = WHOSE != nullptr ? C.TOP : 0;
  for (int I = C.TOP; I >= LIM; I--) T.MARKCTP(C.DISPLAY[static_cast<size_t>(I)].FNAME);
  // All the printed levels are marked before the first one is printed. A descriptor used at
  // several levels therefore appears once, under the innermost level that leads to it.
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
    T.run();
  }
  F.writeln();
  F.writeln();
}
