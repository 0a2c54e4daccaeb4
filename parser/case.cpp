// The case statement: arms first, then the dispatch through a jump table.
#include <algorithm>
#include <set>
#include <vector>

#include "parser/parser.h"
#include "pcode/pcode.h"
#include "source/source.h"
#include "symbols/symbols.h"

namespace {

// The widest range of label values a jump table may cover.
constexpr int CIXMAX = 1000;

}  // namespace

// case-statement = "case" expression "of" limb { ";" limb } [ "otherwise" statements ] "end" .
void CASESTATEMENT(Compiler& C, SETOFSYS FSYS) {
  EXPRESSION(C, FSYS + SETOFSYS{OFSY, COMMA, COLON});
  LOAD(C);
  int LDISP = 0;
  GENLABEL(C, LDISP);
  STP LSP = C.GATTR.TYPTR;
  if (LSP != nullptr && (LSP->FORM != SCALAR || LSP == C.REALPTR)) {
    ERROR(C, XILLGLEX);
    LSP = nullptr;
  }
  GENUJPXJP(C, XJT_, LDISP);
  SWALLOW(C, OFSY, XPKTOF);

  // The labels in order of appearance; sorting them once at the end gives
  // the same order as inserting each into a descending list before the
  // first value not above it, and then reversing that list.
  std::vector<CASEINFO> LABELS;
  std::set<int> SEEN;
  int LEND = 0;
  GENLABEL(C, LEND);
  int LELSE = 0;
  bool PENDING = false;
  bool OWISE = false;

  for (;;) {
    int LARM = 0;
    GENLABEL(C, LARM);
    if (C.SY != SEMICOLON && C.SY != ENDSY) {
      for (;;) {
        if (C.SY == IDENT && C.OWISEID) {
          PENDING = true;
          if (C.ISON(SOPT)) WARNING(C, WNONSTD);
          OWISE = true;
          INSYMBOL(C);
        } else {
          STP LSP1 = nullptr;
          VALU LVAL;
          CONSTANT(C, FSYS + SETOFSYS{COMMA, COLON}, LSP1, LVAL);
          if (LSP != nullptr) {
            if (COMPTYPES(C, LSP, LSP1)) {
              if (!SEEN.insert(LVAL.IVAL).second) ERROR(C, XMDFCSLB);
              CASEINFO R{};
              R.CSSTART = LARM;
              R.CSLAB = LVAL.IVAL;
              LABELS.push_back(R);
            } else {
              ERROR(C, XLABTYP);
            }
          }
        }
        if (C.SY == COMMA && !OWISE)
          INSYMBOL(C);
        else
          break;
      }
      if (C.SY == COLON) {
        if (OWISE) ERROR(C, XBADSYM);  // otherwise takes no colon
        INSYMBOL(C);
      } else if (!OWISE) {
        ERROR(C, XPCKTCOL);
      }
      PUTLABEL(C, LARM);
      if (PENDING) {
        LELSE = LARM;
        PENDING = false;
      }
      if (OWISE) {
        do {
          do {
            STATEMENT(C, FSYS + SETOFSYS{SEMICOLON, ENDSY});
          } while (C.STATBEGSYS.has(C.SY));
        } while (!NOTGOBBLE(C, SEMICOLON));
      } else {
        do {
          STATEMENT(C, FSYS + SETOFSYS{SEMICOLON});
        } while (C.STATBEGSYS.has(C.SY));
      }
      GENUJPXJP(C, UJP_, LEND);
    }
    if (C.SY == SEMICOLON && !OWISE)
      INSYMBOL(C);
    else
      break;
  }

  if (LELSE == 0) {
    GENLABEL(C, LELSE);
    PUTLABEL(C, LELSE);
    GEN0(C, CER_);
    GENUJPXJP(C, UJP_, LEND);
  }

  PUTLABEL(C, LDISP);
  bool TABLE = false;
  if (!LABELS.empty()) {
    std::stable_sort(LABELS.begin(), LABELS.end(),
                     [](const CASEINFO& A, const CASEINFO& B) { return A.CSLAB < B.CSLAB; });
    int LMIN = LABELS.front().CSLAB;
    int LMAX = LABELS.back().CSLAB;
    if (LMAX - LMIN < CIXMAX) {
      TABLE = true;
      GEN2T(C, CKB_, LMIN, LMAX, C.INTPTR);
      GENUJPXJP(C, FJS_, LELSE);
      if (LMIN != 0) {
        GEN2(C, LDC_, ldcInteger, LMIN);
        GEN0(C, SBI_);
      }
      int LTAB = 0;
      GENLABEL(C, LTAB);
      GENUJPXJP(C, XJP_, LTAB);
      PUTLABEL(C, LTAB);
      // A value given twice selects the arm where it was given first.
      size_t K = 0;
      for (int V = LMIN; V <= LMAX; V++) {
        while (LABELS[K].CSLAB < V) K++;
        GENUJPXJP(C, XJC_, LABELS[K].CSLAB == V ? LABELS[K].CSSTART : LELSE);
      }
      PUTLABEL(C, LEND);
    } else {
      ERROR(C, XCASESIZ);
    }
  }
  if (!TABLE) {
    // No table: drop the selector and take the else target, so that an
    // otherwise arm still runs and the end label is defined.
    GEN0(C, DEL_);
    GENUJPXJP(C, UJP_, LELSE);
    PUTLABEL(C, LEND);
  }
  SWALLOW(C, ENDSY, XPKTEND);
}
