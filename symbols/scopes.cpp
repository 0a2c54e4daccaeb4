// Identifier trees, one per open scope, reached through DISPLAY.
//
// The trees are plain unbalanced binary search trees on the 8-character
// names: lower names to the left, higher or equal ones to the right, so a
// duplicate lands right of the entry declared first and every search meets
// that first one.  The symbol-table listing prints them in order.
#include "symbols/symbols.h"

namespace {

const ALPHA NAMEINPUT = ALPHA::of("INPUT");
const ALPHA NAMEOUTPUT = ALPHA::of("OUTPUT");
const ALPHA NAMENIL = ALPHA::of("NIL");

// The display index of the innermost open scope; a TOP outside the display
// is a broken caller and must not reach the array.
int topIndex(Compiler& C) {
  if (C.TOP < 0 || C.TOP > DISPLIMIT) FAIL(FAIL_RANGE);
  return C.TOP;
}

// A class outside IDCLASS belongs to no class set.
bool inClasses(SETOFIDS FIDCLS, IDCLASS K) { return K <= FUNC && FIDCLS.has(K); }

}  // namespace

void ENTERID(Compiler& C, CTP FCP) {
  if (FCP == nullptr) return;
  const int top = topIndex(C);
  const ALPHA& NAM = FCP->NAME;
  if (top > 0 && (NAM == NAMEINPUT || NAM == NAMEOUTPUT)) WARNING(C, WSTDFIL);
  if (top > 0 && NAM == NAMENIL) {
    ERROR(C, XNILRSVD);
  } else {
    CTP LCP = C.DISPLAY[static_cast<size_t>(top)].FNAME;
    if (LCP == nullptr) {
      C.DISPLAY[static_cast<size_t>(top)].FNAME = FCP;
    } else {
      CTP LCP1 = nullptr;
      bool LLEFT = false;
      while (LCP != nullptr) {
        if (LCP == FCP) return;  // already in this tree: entering it again would cut it off
        LCP1 = LCP;
        int cmp = LCP->NAME.compare(NAM);
        if (cmp < 0) {
          LCP = LCP->RLINK;
          LLEFT = false;
        } else if (cmp == 0) {
          ERROR(C, XMULDEF);
          LCP = LCP->RLINK;
          LLEFT = false;
        } else {
          LCP = LCP->LLINK;
          LLEFT = true;
        }
      }
      if (LLEFT)
        LCP1->LLINK = FCP;
      else
        LCP1->RLINK = FCP;
    }
  }
  FCP->LLINK = nullptr;
  FCP->RLINK = nullptr;
}

void SEARCHSECTION(Compiler& C, CTP FCP, CTP& FCP1) {
  FCP1 = nullptr;
  while (FCP != nullptr) {
    int cmp = FCP->NAME.compare(C.ID);
    if (cmp == 0) {
      FCP1 = FCP;
      return;
    }
    FCP = cmp < 0 ? FCP->RLINK : FCP->LLINK;
  }
}

void SEARCHID(Compiler& C, SETOFIDS FIDCLS, CTP& FCP) {
  for (int DISPLAYX = topIndex(C); DISPLAYX >= 0; DISPLAYX--) {
    CTP LCP = C.DISPLAY[static_cast<size_t>(DISPLAYX)].FNAME;
    while (LCP != nullptr) {
      int cmp = LCP->NAME.compare(C.ID);
      if (cmp == 0) {
        if (inClasses(FIDCLS, LCP->KLASS)) {
          C.DISX = DISPLAYX;
          FCP = LCP;
          return;
        }
        // A later entry of the same name may still be of the wanted class.
        if (C.PRTERR) ERROR(C, XIDCLASS);
        LCP = LCP->RLINK;
      } else {
        LCP = cmp < 0 ? LCP->RLINK : LCP->LLINK;
      }
    }
  }
  C.DISX = 0;
  if (!C.PRTERR) {
    FCP = nullptr;
    return;
  }
  ERROR(C, XUNDECL);
  if (FIDCLS.has(TYPES))
    FCP = C.UTYPPTR;
  else if (FIDCLS.has(VARS))
    FCP = C.UVARPTR;
  else if (FIDCLS.has(FIELD))
    FCP = C.UFLDPTR;
  else if (FIDCLS.has(KONST))
    FCP = C.UCSTPTR;
  else if (FIDCLS.has(PROC))
    FCP = C.UPRCPTR;
  else
    FCP = C.UFCTPTR;
}
