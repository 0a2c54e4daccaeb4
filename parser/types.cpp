// Constants and type denoters: descriptors, sizes and field offsets, and
// the compatibility of types.
#include <unordered_set>

#include "parser/parser.h"
#include "source/source.h"
#include "symbols/symbols.h"

// constant = [ "+" | "-" ] ( ident | number ) | string .
void CONSTANT(Compiler& C, SETOFSYS FSYS, STP& FSP, VALU& FVALU) {
  // The early return below leaves these values, and a null type is compatible with every type in
  // COMPTYPES, so callers can go on.
  FSP = nullptr;
  FVALU = VALU{};
  if (!C.CONSTBEGSYS.has(C.SY)) {
    ERRORSKIP(C, XCONSTX, FSYS + C.CONSTBEGSYS);
    if (!C.CONSTBEGSYS.has(C.SY)) return;
  }
  if (C.SY == STRINGCONST) {
    // One character is a char, not a string: 'a' gets CHARPTR, while 'ab' gets a new packed array
    // descriptor of size 2 * CHARSIZE.
    if (C.LGTH == 1) {
      FSP = C.CHARPTR;
    } else {
      STP LSP = newRec<STRUCTURE>(C);
      LSP->AELTYPE = C.CHARPTR;
      // With no index type, COMPTYPES and EQUALBOUNDS accept any bounds, so a constant matches a
      // char array of the same SIZE whatever its first index.
      LSP->INXTYPE = nullptr;
      LSP->SIZE = C.LGTH * C.CHARSIZE;
      LSP->FORM = ARRAYS;
      LSP->PKDARRAY = true;
      FSP = LSP;
    }
    FVALU = C.VAL;
    INSYMBOL(C);
  } else {
    enum { NONE, POS, NEG } SIGN = NONE;
    if (C.SY == ADDOP && (C.OP == PLUS || C.OP == MINUS)) {
      SIGN = C.OP == PLUS ? POS : NEG;
      INSYMBOL(C);
    }
    if (C.SY == IDENT) {
      CTP LCP = nullptr;
      SEARCHID(C, SETOFIDS{KONST}, LCP);
      if (!LCP) LCP = C.UCSTPTR;
      FSP = LCP->IDTYPE;
      FVALU = LCP->VALUES;
      if (SIGN != NONE) {
        if (FSP == C.INTPTR) {
          if (SIGN == NEG) FVALU.IVAL = -FVALU.IVAL;
        } else if (FSP == C.REALPTR) {
          if (SIGN == NEG && FVALU.VALP) {
            // The record belongs to the named constant, so the sign is changed in a copy; changing
            // it in place would alter later uses of the name. If c is -1.5, then -c turns the '-'
            // in RVAL[0] into '+'.
            CSP K = newRec<CONSTREC>(C);
            *K = *FVALU.VALP;
            K->CCLASS = REEL;
            K->RVAL[0] = K->RVAL[0] == '-' ? '+' : '-';
            FVALU.VALP = K;
          }
        } else {
          // A signed name must be an integer or a real. After the error its type and value are
          // still handed back unchanged.
          ERROR(C, XNOSIGN);
        }
      }
      INSYMBOL(C);
    } else if (C.SY == INTCONST) {
      if (SIGN == NEG) C.VAL.IVAL = -C.VAL.IVAL;
      FSP = C.INTPTR;
      FVALU = C.VAL;
      INSYMBOL(C);
    } else if (C.SY == REALCONST) {
      // RVAL[0] is the place of the sign; a literal is changed in place, unlike the named constant
      // above.
      if (SIGN == NEG && C.VAL.VALP) C.VAL.VALP->RVAL[0] = '-';
      FSP = C.REALPTR;
      FVALU = C.VAL;
      INSYMBOL(C);
    } else {
      ERRORSKIP(C, XPKTNUM, FSYS);
    }
  }
  if (!FSYS.has(C.SY)) ERRORSKIP(C, XBADSYM, FSYS);
}

// A missing index type on either side counts as equal. COMPTYPES compares the array sizes as well,
// so strings of different length are still told apart.
bool EQUALBOUNDS(Compiler& C, STP FSP1, STP FSP2) {
  if (!FSP1 || !FSP2) return true;
  int LMIN1, LMAX1, LMIN2, LMAX2;
  GETBOUNDS(C, FSP1, LMIN1, LMAX1);
  GETBOUNDS(C, FSP2, LMIN2, LMAX2);
  return LMIN1 == LMIN2 && LMAX1 == LMAX2;
}

// Arrays of arrays and files of arrays are followed in a loop, so a long
// chain of dimensions costs no native stack.
bool COMPTYPES(Compiler& C, STP FSP1, STP FSP2) {
  for (;;) {
    // A null type stands for one that is unknown, often after an error, and matches anything so
    // that one mistake does not cause a chain of messages.
    if (FSP1 == FSP2 || !FSP1 || !FSP2) return true;
    if (FSP1->FORM == FSP2->FORM) {
      switch (FSP1->FORM) {
        case SCALAR:
          // Identical descriptors were accepted above, so two scalars that get here differ: two
          // enumerations do not match even with equal constants.
          return false;
        case SUBRANGE:
          // Only the base types count: 1..5 and 3..9 are compatible, and the bounds are ignored at
          // this point.
          FSP1 = FSP1->RANGETYPE;
          FSP2 = FSP2->RANGETYPE;
          continue;
        case POINTER:
          // Targets are compared by identity and not followed, so a record that points to itself
          // cannot cause endless work. A pointer without a target type matches every pointer.
          return FSP1->ELTYPE == FSP2->ELTYPE || !FSP1->ELTYPE || !FSP2->ELTYPE;
        case POWER:
          FSP1 = FSP1->ELSET;
          FSP2 = FSP2->ELSET;
          continue;
        case ARRAYS:
          // Index types must be compatible with equal bounds, and the total sizes must agree,
          // before the loop moves on to the elements. Packing is not compared.
          if (!COMPTYPES(C, FSP1->INXTYPE, FSP2->INXTYPE) ||
              !EQUALBOUNDS(C, FSP1->INXTYPE, FSP2->INXTYPE) || FSP1->SIZE != FSP2->SIZE)
            return false;
          FSP1 = FSP1->AELTYPE;
          FSP2 = FSP2->AELTYPE;
          continue;
        case FILES:
          FSP1 = FSP1->FILTYPE;
          FSP2 = FSP2->FILTYPE;
          continue;
        default:  // RECORDS, TAGFLD, VARIANT
          // Two records match only when they share one descriptor, which was tested at the top of
          // the loop; equal field lists are not enough.
          return false;
      }
    }
    // The forms differ here, so a subrange is replaced by its base and the comparison starts
    // again: 'a'..'z' against char succeeds on the next pass.
    if (FSP1->FORM == SUBRANGE) {
      FSP1 = FSP1->RANGETYPE;
      continue;
    }
    if (FSP2->FORM == SUBRANGE) {
      FSP2 = FSP2->RANGETYPE;
      continue;
    }
    return false;
  }
}

// Neither packing nor the index type matters. Elements may be a subrange of char, and an array
// with an unknown element type also counts, since null is compatible.
bool ISSTRING(Compiler& C, STP FSP) {
  return FSP && FSP->FORM == ARRAYS && COMPTYPES(C, FSP->AELTYPE, C.CHARPTR);
}

// LEN becomes SIZE without scaling, so it is a count of storage units. Every call makes a new
// descriptor; two of equal LEN still match because their index types are null.
STP STRTYPE(Compiler& C, int LEN) {
  STP LSP = newRec<STRUCTURE>(C);
  LSP->FORM = ARRAYS;
  LSP->AELTYPE = C.CHARPTR;
  LSP->INXTYPE = nullptr;
  LSP->SIZE = LEN;
  LSP->PKDARRAY = true;  // like the string types of constants
  return LSP;
}

// simple-type = "(" ident { "," ident } ")" | constant ".." constant | type-ident .
void SIMPLETYPE(Compiler& C, SETOFSYS FSYS, STP& FSP, int& FSIZE) {
  // FSIZE gets a real size only for a type identifier; an enumeration or a subrange leaves 1 here,
  // and TYP later takes the size from the descriptor.
  FSIZE = 1;
  FSP = nullptr;
  if (!C.SIMPTYPEBEGSYS.has(C.SY)) {
    ERRORSKIP(C, XSIMTYP, FSYS + C.SIMPTYPEBEGSYS);
    if (!C.SIMPTYPEBEGSYS.has(C.SY)) return;
  }
  if (C.SY == LPARENT) {
    // Enumeration constants belong to the enclosing block, even in records.
    const int TTOP = C.TOP;
    while (C.TOP > 0 && C.DISPLAY[C.TOP].OCCUR != BLCK) C.TOP--;
    STP LSP = newRec<STRUCTURE>(C);
    LSP->SIZE = C.INTSIZE;
    LSP->FORM = SCALAR;
    LSP->SCALKIND = DECLARED;
    FSP = LSP;
    CTP LCP1 = nullptr;
    int LCNT = 0;
    const SETOFSYS STOP = FSYS + SETOFSYS{COMMA, RPARENT};
    do {
      INSYMBOL(C);
      if (C.SY == IDENT) {
        CTP LCP = newRec<IDENTIFIER>(C);
        LCP->NAME = C.ID;
        LCP->IDTYPE = LSP;
        LCP->NEXT = LCP1;
        // Ordinals follow the order of declaration from 0: (red, green, blue) gives 0, 1 and 2.
        LCP->VALUES.IVAL = LCNT;
        LCP->KLASS = KONST;
        ENTERID(C, LCP);
        if (LCNT < MAXINT) LCNT++;
        else ERROR(C, XINTOVF);
        LCP1 = LCP;
        INSYMBOL(C);
      } else {
        ERROR(C, XPKTIT);
      }
      if (!STOP.has(C.SY)) ERRORSKIP(C, XBADSYM, STOP);
    } while (C.SY == COMMA);
    // The chain runs backwards, so FCONST is the constant declared last, which has the highest
    // ordinal.
    LSP->FCONST = LCP1;
    C.TOP = TTOP;
    SWALLOW(C, RPARENT, XPKTRP);
  } else {
    STP LSP = nullptr;
    if (C.SY == IDENT) {
      CTP LCP = nullptr;
      // An identifier can open either form, so both classes are searched: a constant is the lower
      // bound of a subrange, a type name is the whole type.
      SEARCHID(C, SETOFIDS{TYPES, KONST}, LCP);
      if (!LCP) LCP = C.UTYPPTR;
      if (LCP == C.UNDEFPTR) ERROR(C, XSIMTYP);
      INSYMBOL(C);
      if (LCP->KLASS == KONST) {
        LSP = newRec<STRUCTURE>(C);
        LSP->FORM = SUBRANGE;
        LSP->RANGETYPE = LCP->IDTYPE;
        if (ISSTRING(C, LSP->RANGETYPE)) {
          ERROR(C, XSUBRNG);
          // A null base also switches off the bounds test near the end, where the MIN and MAX of a
          // string would mean nothing.
          LSP->RANGETYPE = nullptr;
        }
        LSP->MIN = LCP->VALUES;
        LSP->SIZE = C.INTSIZE;
        // The ".." of the grammar arrives as the symbol COLON.
        SWALLOW(C, COLON, XPCKTCOL);
        STP LSP1 = nullptr;
        VALU LVALU;
        CONSTANT(C, FSYS, LSP1, LVALU);
        LSP->MAX = LVALU;
        if (LSP->RANGETYPE != LSP1) ERROR(C, XCOMPATX);
      } else {
        FSP = LCP->IDTYPE;
        if (FSP) FSIZE = FSP->SIZE;
      }
    } else {
      LSP = newRec<STRUCTURE>(C);
      LSP->FORM = SUBRANGE;
      STP LSP1 = nullptr;
      VALU LVALU;
      CONSTANT(C, FSYS + SETOFSYS{COLON}, LSP1, LVALU);
      if (ISSTRING(C, LSP1)) {
        ERROR(C, XSUBRNG);
        LSP1 = nullptr;
      }
      LSP->RANGETYPE = LSP1;
      LSP->MIN = LVALU;
      LSP->SIZE = C.INTSIZE;
      SWALLOW(C, COLON, XPCKTCOL);
      CONSTANT(C, FSYS, LSP1, LVALU);
      LSP->MAX = LVALU;
      // Both bounds must have the very same type descriptor, so 1..'z' is refused.
      if (LSP->RANGETYPE != LSP1) ERROR(C, XCOMPATX);
    }
    if (LSP) {
      FSP = LSP;
      if (LSP->RANGETYPE) {
        if (LSP->RANGETYPE == C.CHARPTR) {
          // Subranges start with INTSIZE, and only one of char is reduced, so the size is settled
          // after the base type is known.
          LSP->SIZE = C.CHARSIZE;
        } else if (LSP->RANGETYPE == C.REALPTR) {
          ERROR(C, XNOTREAL);
        } else if (LSP->MIN.IVAL > LSP->MAX.IVAL) {
          // A range of one value such as 3..3 passes, while 5..1 is an error.
          ERROR(C, XBOUNDS);
        }
      }
    }
  }
  if (!FSYS.has(C.SY)) ERRORSKIP(C, XBADSYM, FSYS);
}

// The tag type of a variant part: a type identifier named in ID.
static void CASETYPE(Compiler& C, CTP TAG, STP TAGPART, STP& TAGTYPE, int& DISPL, bool& TOOBIG) {
  CTP LCP1 = nullptr;
  SEARCHID(C, SETOFIDS{TYPES}, LCP1);
  if (!LCP1) LCP1 = C.UTYPPTR;
  if (LCP1 == C.UNDEFPTR) ERROR(C, XTYPERR);
  TAGTYPE = LCP1->IDTYPE;
  if (!TAGTYPE) return;
  // Only a named tag takes room in the record. With BLANKNAME, as in "case T of", the type is used
  // just for checking labels.
  if (TAG->NAME != C.BLANKNAME) {
    ALIGN(C, TAGTYPE, DISPL);
    TAG->FLDADDR = DISPL;
    if (fitsInt16(static_cast<long long>(DISPL) + TAGTYPE->SIZE)) DISPL += TAGTYPE->SIZE;
    else TOOBIG = true;
  }
  if (TAGTYPE->FORM == SCALAR || TAGTYPE->FORM == SUBRANGE) {
    if (COMPTYPES(C, C.REALPTR, TAGTYPE)) ERROR(C, XNOTREAL);
    TAG->IDTYPE = TAGTYPE;
    // NEW looks up a tag constant only when TAGFIELDP is set, so a tag type that is not scalar
    // leaves it null.
    TAGPART->TAGFIELDP = TAG;
  } else {
    ERROR(C, XSCLRTAG);
  }
}

// field-list = [ fixed-part ] [ "case" [ ident ":" ] type-ident "of" variant { ";" variant } ] .
// DISPL is the record offset of the enclosing TYP; TOOBIG is set when an
// offset would leave the 16-bit range.
static void FIELDLIST(Compiler& C, SETOFSYS FSYS, STP& FRECVAR, int& DISPL, bool ANONYMOUS,
                      bool& TOOBIG) {
  DepthGuard g(C);
  const SETOFSYS START = FSYS + SETOFSYS{IDENT, CASESY};
  if (!START.has(C.SY)) ERRORSKIP(C, XFIELDX, START);
  CTP NXT = nullptr;
  while (C.SY == IDENT) {
    CTP NXT1 = NXT;  // the chain before this group
    do {
      if (C.SY == IDENT) {
        CTP LCP = newRec<IDENTIFIER>(C);
        LCP->NAME = C.ID;
        LCP->IDTYPE = nullptr;
        LCP->KLASS = FIELD;
        LCP->NEXT = NXT;
        NXT = LCP;
        ENTERID(C, LCP);
        INSYMBOL(C);
      } else {
        ERROR(C, XPKTIT);
      }
      if (C.SY != COMMA && C.SY != COLON)
        ERRORSKIP(C, XBADSYM, FSYS + SETOFSYS{COMMA, COLON, SEMICOLON, CASESY});
    } while (!NOTGOBBLE(C, COMMA));
    SWALLOW(C, COLON, XPCKTCOL);
    STP LSP = nullptr;
    int LSIZE = 1;
    TYP(C, FSYS + SETOFSYS{CASESY, SEMICOLON}, LSP, LSIZE, ANONYMOUS);
    // New names go to the front of the chain, so this covers just the current group, last name
    // first. For "a, b: T" with size 2 at offset 0 and no padding, b gets 0 and a gets 2.
    for (CTP F = NXT; F != NXT1; F = F->NEXT) {
      ALIGN(C, LSP, DISPL);
      F->IDTYPE = LSP;
      F->FLDADDR = DISPL;
      if (fitsInt16(static_cast<long long>(DISPL) + LSIZE)) DISPL += LSIZE;
      else TOOBIG = true;
    }
    while (C.SY == SEMICOLON) {
      INSYMBOL(C);
      // SEMICOLON is in the set, so repeated semicolons between fields are passed over without an
      // error.
      if (!(FSYS + SETOFSYS{IDENT, CASESY, SEMICOLON}).has(C.SY))
        ERRORSKIP(C, XFIELDX, FSYS + SETOFSYS{IDENT, CASESY});
    }
  }
  // The fixed part in declaration order.
  CTP PREV = nullptr;
  while (NXT) {
    CTP N = NXT->NEXT;
    NXT->NEXT = PREV;
    PREV = NXT;
    NXT = N;
  }
  if (C.SY != CASESY) {
    // A null variant part is what makes NEW reject tag constants for this record.
    FRECVAR = nullptr;
    return;
  }
  STP LSP = newRec<STRUCTURE>(C);
  LSP->TAGFIELDP = nullptr;
  LSP->FSTVAR = nullptr;
  LSP->FORM = TAGFLD;
  FRECVAR = LSP;
  STP TAGTYPE = nullptr;
  INSYMBOL(C);
  if (C.SY == IDENT) {
    // One symbol more is needed to tell "case T of" from "case x: T of". Reading it can replace
    // ID, so the first name is saved and put back for CASETYPE or the tag.
    const ALPHA NAME = C.ID;
    INSYMBOL(C);
    C.ID = NAME;
    CTP TAG = newRec<IDENTIFIER>(C);
    TAG->NAME = C.BLANKNAME;
    TAG->KLASS = FIELD;
    TAG->IDTYPE = nullptr;
    TAG->NEXT = nullptr;
    TAG->FLDADDR = DISPL;
    if (C.SY == OFSY) {
      CASETYPE(C, TAG, LSP, TAGTYPE, DISPL, TOOBIG);
    } else {
      TAG->NAME = C.ID;
      ENTERID(C, TAG);
      SWALLOW(C, COLON, XPCKTCOL);
      if (C.SY == IDENT) {
        CASETYPE(C, TAG, LSP, TAGTYPE, DISPL, TOOBIG);
        // CASETYPE looks only at ID and does not advance. Here the type name is still the current
        // symbol, whereas the branch above has already reached OFSY.
        INSYMBOL(C);
      } else {
        ERRORSKIP(C, XPKTIT, FSYS + SETOFSYS{OFSY, LPARENT});
      }
    }
  } else {
    ERRORSKIP(C, XPKTIT, FSYS + SETOFSYS{OFSY, LPARENT});
  }
  // This is the size of the record up to the variants; NEW falls back on it when a tag constant
  // matches no label.
  LSP->SIZE = DISPL;
  SWALLOW(C, OFSY, XPKTOF);
  // Variants overlap: each starts at MINSIZE, and MAXSIZE keeps the furthest end. With 4 units
  // before them and variants of 2 and 6, DISPL goes from 4 to 6, returns to 4, reaches 10, and the
  // record ends at 10.
  int MINSIZE = DISPL, MAXSIZE = DISPL;
  STP LSP1 = nullptr;  // the variant list, newest label first
  std::unordered_set<int> LABELS;
  do {
    // An empty variant is allowed, so a semicolon before the end of the list does no harm.
    if (!(FSYS + SETOFSYS{SEMICOLON}).has(C.SY)) {
      STP LSP2 = nullptr;  // the labels of this variant
      do {
        STP LSP3 = nullptr;
        VALU LVALU;
        CONSTANT(C, FSYS + SETOFSYS{COMMA, COLON, LPARENT}, LSP3, LVALU);
        if (!COMPTYPES(C, TAGTYPE, LSP3)) ERROR(C, XTAGTYP);
        STP V = newRec<STRUCTURE>(C);
        V->NXTVAR = LSP1;
        // SUBVAR serves twice: until the field list is parsed it links the labels of this variant,
        // and afterwards it holds the nested variant part.
        V->SUBVAR = LSP2;
        V->VARVAL = LVALU;
        V->FORM = VARIANT;
        // The set belongs to this variant part alone, so a nested part may use the same labels
        // again. A duplicate is reported but still linked.
        if (!LABELS.insert(LVALU.IVAL).second) ERROR(C, XMDFRVAR);
        LSP1 = V;
        LSP2 = V;
      } while (!NOTGOBBLE(C, COMMA));
      SWALLOW(C, COLON, XPCKTCOL);
      SWALLOW(C, LPARENT, XPKTLP);
      STP SUB = nullptr;
      FIELDLIST(C, FSYS + SETOFSYS{RPARENT, SEMICOLON}, SUB, DISPL, ANONYMOUS, TOOBIG);
      if (DISPL > MAXSIZE) MAXSIZE = DISPL;
      while (LSP2) {
        // The link must be saved first, because the next statement overwrites it.
        STP N = LSP2->SUBVAR;
        LSP2->SUBVAR = SUB;
        // The size counts from the start of the record, so NEW can use it directly for a record
        // allocated with this label.
        LSP2->SIZE = DISPL;
        LSP2 = N;
      }
      if (C.SY == RPARENT) {
        INSYMBOL(C);
        if (!(FSYS + SETOFSYS{SEMICOLON}).has(C.SY)) ERRORSKIP(C, XBADSYM, FSYS + SETOFSYS{SEMICOLON});
      } else {
        ERROR(C, XPKTRP);
      }
    }
    // The next variant starts over at the common offset; after the last one DISPL is replaced by
    // MAXSIZE.
    if (C.SY == SEMICOLON) DISPL = MINSIZE;
  } while (!NOTGOBBLE(C, SEMICOLON));
  DISPL = MAXSIZE;
  LSP->FSTVAR = LSP1;
}

namespace {

// "^" ident: a pointer; in a type part the target may be declared later.
void pointerType(Compiler& C, STP& FSP, bool ANONYMOUS) {
  STP LSP = newRec<STRUCTURE>(C);
  FSP = LSP;
  INSYMBOL(C);
  LSP->ELTYPE = nullptr;
  LSP->SIZE = C.PTRSIZE;
  LSP->FORM = POINTER;
  if (C.SY == IDENT) {
    if (ANONYMOUS) {
      CTP LCP = nullptr;
      SEARCHID(C, SETOFIDS{TYPES}, LCP);
      // Outside a type part the target has to exist already. If it is not found, ELTYPE stays null
      // and the pointer is compatible with all others.
      if (LCP) LSP->ELTYPE = LCP->IDTYPE;
    } else {
      // Completed at the end of the type part.
      CTP LCP = newRec<IDENTIFIER>(C);
      LCP->NAME = C.ID;
      // The entry has the target's name but refers to the pointer, which is the descriptor to be
      // completed. For ^node it is called node, and ELTYPE is null until then.
      LCP->IDTYPE = LSP;
      LCP->KLASS = TYPES;
      LCP->NEXT = C.FWPTR;
      C.FWPTR = LCP;
    }
    INSYMBOL(C);
  } else {
    ERROR(C, XPKTIT);
  }
}

// "array" "[" simple-type { "," simple-type } "]" "of" type.  One
// descriptor per index, the first one outermost; only it is packed.
void arrayType(Compiler& C, SETOFSYS FSYS, STP& FSP, bool PACKDTYPE, bool ANONYMOUS) {
  INSYMBOL(C);
  if (C.SY == LBRACK) {
    INSYMBOL(C);
  } else if (C.SY == LPARENT) {
    // A parenthesis in place of the bracket is reported and then accepted, so the indexes are
    // still parsed; the closing side does the same.
    ERROR(C, XPKTLB);
    INSYMBOL(C);
  } else {
    ERROR(C, XPKTLB);
  }
  STP LSP1 = nullptr;  // the last index's descriptor, linked back
  int LSIZE = 1;
  do {
    STP LSP = newRec<STRUCTURE>(C);
    // AELTYPE is borrowed as the link to the previous index until the element type is known, and
    // the loop after TYP replaces it.
    LSP->AELTYPE = LSP1;
    LSP->INXTYPE = nullptr;
    LSP->FORM = ARRAYS;
    LSP->PKDARRAY = PACKDTYPE;
    PACKDTYPE = false;
    STP LSP2 = nullptr;
    SIMPLETYPE(C, FSYS + SETOFSYS{COMMA, RBRACK, RPARENT, OFSY}, LSP2, LSIZE);
    LSP->SIZE = LSIZE;
    if (LSP2) {
      if (LSP2->FORM == SCALAR || LSP2->FORM == SUBRANGE) {
        if (LSP2 == C.REALPTR) {
          ERROR(C, XNOTREAL);
          LSP2 = nullptr;
        } else if (LSP2 == C.INTPTR) {
          ERROR(C, XNOIXINT);
          // A plain integer has no usable bounds for an array; a null index type makes the size
          // loop pass over this dimension.
          LSP2 = nullptr;
        }
        LSP->INXTYPE = LSP2;
      } else {
        ERROR(C, XIDXTYP);
      }
    }
    LSP1 = LSP;
  } while (!NOTGOBBLE(C, COMMA));
  if (C.SY == RBRACK) {
    INSYMBOL(C);
  } else if (C.SY == RPARENT) {
    ERROR(C, XPKTRB);
    INSYMBOL(C);
  } else {
    ERROR(C, XPKTRB);
  }
  SWALLOW(C, OFSY, XPKTOF);
  STP LSP = nullptr;
  TYP(C, FSYS, LSP, LSIZE, ANONYMOUS);
  bool TOOBIG = false;
  // Works from the last index outwards, each finished array becoming the element of the next. For
  // [1..3, 1..4] with elements of size 2 and no padding, the inner array is 4 * 2 = 8 and the
  // outer 3 * 8 = 24.
  while (LSP1) {
    STP PREV = LSP1->AELTYPE;
    LSP1->AELTYPE = LSP;
    if (LSP1->INXTYPE) {
      int LMIN, LMAX;
      GETBOUNDS(C, LSP1->INXTYPE, LMIN, LMAX);
      ALIGN(C, LSP, LSIZE);
      // The product is formed in long long so that it can be tested against 16 bits before it is
      // narrowed.
      const long long N = static_cast<long long>(LSIZE) *
                          (static_cast<long long>(LMAX) - LMIN + 1);
      if (fitsInt16(N)) {
        LSIZE = static_cast<int>(N);
      } else {
        TOOBIG = true;
        // A size of 1 lets the outer dimensions be worked out without further trouble; the error
        // is given once, after the loop.
        LSIZE = 1;
      }
      LSP1->SIZE = LSIZE;
    }
    LSP = LSP1;
    LSP1 = PREV;
  }
  if (TOOBIG) {
    ERROR(C, XINTOVF);
    FSP = nullptr;
  } else {
    FSP = LSP;
  }
}

// "record" field-list "end", its fields in a display level of their own.
void recordType(Compiler& C, SETOFSYS FSYS, STP& FSP, bool ANONYMOUS) {
  INSYMBOL(C);
  const int OLDTOP = C.TOP;
  if (C.TOP < DISPLIMIT) {
    C.TOP++;
    C.DISPLAY[C.TOP] = DISPREC{};
    C.DISPLAY[C.TOP].FNAME = nullptr;
    C.DISPLAY[C.TOP].FLABEL = nullptr;
    // This mark lets SIMPLETYPE step over the level when it enters enumeration constants, which
    // then remain visible after the record.
    C.DISPLAY[C.TOP].OCCUR = REC;
  } else {
    ERROR(C, XIDNESTS);
  }
  int DISPL = 0;
  bool TOOBIG = false;
  STP LSP1 = nullptr;
  FIELDLIST(C, FSYS - SETOFSYS{SEMICOLON} + SETOFSYS{ENDSY}, LSP1, DISPL, ANONYMOUS, TOOBIG);
  STP LSP = newRec<STRUCTURE>(C);
  // The field names must be taken before TOP is restored, or those of the enclosing scope would be
  // stored instead.
  LSP->FSTFLD = C.DISPLAY[C.TOP].FNAME;
  LSP->RECVAR = LSP1;
  LSP->SIZE = DISPL;
  LSP->FORM = RECORDS;
  FSP = LSP;
  C.TOP = OLDTOP;
  if (TOOBIG) {
    ERROR(C, XINTOVF);
    // The descriptor is dropped, so the oversized record is treated as an unknown type from here
    // on.
    FSP = nullptr;
  }
  SWALLOW(C, ENDSY, XPKTEND);
}

// "set" "of" simple-type.
void setType(Compiler& C, SETOFSYS FSYS, STP& FSP) {
  INSYMBOL(C);
  SWALLOW(C, OFSY, XPKTOF);
  STP LSP1 = nullptr;
  int LSIZE = 1;
  SIMPLETYPE(C, FSYS, LSP1, LSIZE);
  if (LSP1) {
    if (LSP1->FORM != SCALAR && LSP1->FORM != SUBRANGE) {
      ERROR(C, XBASTYP);
      // The set is still built after an error, with an unknown base that is compatible with any
      // other set.
      LSP1 = nullptr;
    } else if (LSP1 == C.REALPTR) {
      ERROR(C, XBREALX);
      LSP1 = nullptr;
    } else if (LSP1 == C.INTPTR) {
      ERROR(C, XBASETX);
      LSP1 = nullptr;
    } else {
      int LMIN, LMAX;
      GETBOUNDS(C, LSP1, LMIN, LMAX);
      // Plain char is exempt from the limits, but a subrange of char has its own descriptor and is
      // tested like the rest.
      if ((LMIN < SETLOW || LMAX > SETHIGH) && LSP1 != C.CHARPTR) ERROR(C, XBASETX);
    }
  }
  STP LSP = newRec<STRUCTURE>(C);
  LSP->ELSET = LSP1;
  // All sets take the same room, whatever the range of their base type.
  LSP->SIZE = C.SETSIZE;
  LSP->FORM = POWER;
  FSP = LSP;
}

// "file" "of" type.
void fileType(Compiler& C, SETOFSYS FSYS, STP& FSP, bool ANONYMOUS) {
  INSYMBOL(C);
  SWALLOW(C, OFSY, XPKTOF);
  STP LSP1 = nullptr;
  int LSIZE = 1;
  TYP(C, FSYS, LSP1, LSIZE, ANONYMOUS);
  // A file cannot be the direct component of another file; the outer file is kept with an unknown
  // component.
  if (LSP1 && (LSP1->FORM == FILES || LSP1->FORM == TAGFLD || LSP1->FORM == VARIANT)) {
    ERROR(C, XNOFILE);
    LSP1 = nullptr;
    LSIZE = 0;
  }
  STP LSP = newRec<STRUCTURE>(C);
  LSP->FORM = FILES;
  LSP->FILTYPE = LSP1;
  // Off a byte machine, a component of 8 units or fewer is counted as 9, which includes the 0 set
  // after an error.
  if (!C.BYTEMACHINE && LSIZE <= 8) LSIZE = 9;
  const int BUFF = C.BYTEMACHINE && !C.ISON(BOPT) ? C.OPTIONSTATE.NOBUFFSIZE : C.IOBUFFSIZE;
  // A file variable has room for FILECBSIZE, one component and the buffer. NOBUFFSIZE replaces the
  // full buffer only on a byte machine with BOPT off.
  const long long N = static_cast<long long>(C.FILECBSIZE) + LSIZE + BUFF;
  if (fitsInt16(N)) {
    LSP->SIZE = static_cast<int>(N);
    FSP = LSP;
  } else {
    ERROR(C, XINTOVF);
    FSP = nullptr;
  }
}

}  // namespace

// type = simple-type | "^" ident | [ "packed" ] ( array | record | set | file ) .
void TYP(Compiler& C, SETOFSYS FSYS, STP& FSP, int& FSIZE, bool ANONYMOUS) {
  DepthGuard g(C);
  FSP = nullptr;
  // The skip can stop at a symbol that begins a type or at one that follows it, so the same test
  // is made again before parsing.
  if (!C.TYPEBEGSYS.has(C.SY)) ERRORSKIP(C, XTYPERR, FSYS + C.TYPEBEGSYS);
  if (C.TYPEBEGSYS.has(C.SY)) {
    if (C.SIMPTYPEBEGSYS.has(C.SY)) {
      SIMPLETYPE(C, FSYS, FSP, FSIZE);
    } else if (C.SY == ARROW) {
      pointerType(C, FSP, ANONYMOUS);
    } else {
      bool PACKDTYPE = false;
      bool STRUCTURED = true;
      if (C.SY == PACKEDSY) {
        PACKDTYPE = true;
        INSYMBOL(C);
        // Only a structured type may follow "packed". For "packed integer" the error is given, and
        // parsing resumes only if the skip finds a structured type.
        if (!C.TYPEDELS.has(C.SY)) {
          ERRORSKIP(C, XTYPERR, FSYS + C.TYPEDELS);
          STRUCTURED = C.TYPEDELS.has(C.SY);
        }
      }
      if (!STRUCTURED) FSP = nullptr;
      else if (C.SY == ARRAYSY) arrayType(C, FSYS, FSP, PACKDTYPE, ANONYMOUS);
      else if (C.SY == RECORDSY) recordType(C, FSYS, FSP, ANONYMOUS);
      else if (C.SY == SETSY) setType(C, FSYS, FSP);
      else fileType(C, FSYS, FSP, ANONYMOUS);  // FILESY
    }
    if (!FSYS.has(C.SY)) ERRORSKIP(C, XBADSYM, FSYS);
  }
  // An unknown type counts as one unit, so callers that lay out fields or elements have a size to
  // work with after an error.
  FSIZE = FSP ? FSP->SIZE : 1;
}
