// The records of the symbol table and of the code being compiled: entries,
// type descriptors, constant bodies, labels, the operand, display levels.
#pragma once

#include "symbols/enums.h"
#include "symbols/limits.h"

struct IDENTIFIER;
struct STRUCTURE;
struct CONSTREC;
struct LABL;
struct CASEINFO;
struct FILEREC;
struct FILEVARREC;
struct STRTAB;

using CTP = IDENTIFIER*;
using STP = STRUCTURE*;
using CSP = CONSTREC*;
using LBP = LABL*;
using CIP = CASEINFO*;
using EXTFILEP = FILEREC*;
using FILEVARP = FILEVARREC*;
using STRPT = STRTAB*;

// A value: IVAL for ordinal types, VALP for real, set and string values.
struct VALU {
  int IVAL = 0;
  CSP VALP = nullptr;
};

// One symbol-table entry.  Variant fields are all present; only those of the
// entry's KLASS (and PFDECKIND, PFKIND) are meaningful.
struct IDENTIFIER {
  ALPHA NAME;
  CTP LLINK;
  CTP RLINK;
  STP IDTYPE;
  CTP NEXT;
  IDCLASS KLASS;
  int SERIAL;  // identity number for the symbol-table listing; never 0
  // KONST
  VALU VALUES;
  // VARS
  IDKIND VKIND;
  int VLEV;
  int VADDR;
  // FIELD
  int FLDADDR;
  // PROC, FUNC
  DECLKIND PFDECKIND;
  STDPROC KEY;     // STANDARD
  int PFLEV;       // DECLARED
  int PFNAME;
  int FIRSTFP;
  IDKIND PFKIND;
  bool FORWDECL;   // DECLARED, ACTUAL
  bool EXTERN;
  bool INTRINSIC;
  int PFPTR;       // DECLARED, FORMAL
  CTP FRMLPARM;
};

// One type descriptor.  Variant fields by FORM.
struct STRUCTURE {
  bool MARKED;
  int SIZE;
  STRUCTFORM FORM;
  int SERIAL;  // identity number for the symbol-table listing; never 0
  // SCALAR
  DECLKIND SCALKIND;
  CTP FCONST;
  // SUBRANGE
  STP RANGETYPE;
  VALU MIN, MAX;
  // POINTER
  STP ELTYPE;
  // POWER
  STP ELSET;
  // ARRAYS
  STP AELTYPE;
  STP INXTYPE;
  bool PKDARRAY;
  // RECORDS
  CTP FSTFLD;
  STP RECVAR;
  // FILES
  STP FILTYPE;
  // TAGFLD
  CTP TAGFIELDP;
  STP FSTVAR;
  // VARIANT
  STP NXTVAR;
  STP SUBVAR;
  VALU VARVAL;
};

// The body of a real, set or string constant (named apart from the
// parser's procedure CONSTANT, which it would otherwise hide).
struct CONSTREC {
  CSTCLASS CCLASS;
  DIGSTRING RVAL;  // REEL
  SET128 PVAL;     // PSET
  STRPT STRTABLE;  // STRG
  int STRFIRST;
  int STRLEN;
  bool STRTEMP;
};

// The operand being compiled.
//   TYPTR  the operand's type; nil after an error (then nothing is emitted
//          or reported for it).
//   KIND   CST: a compile-time constant, value in CVAL (IVAL for ordinals,
//               VALP for real, set and string constants);
//          VARBL: a variable not yet loaded, addressed as ACCESS says:
//               DRCT   level VLEVEL and displacement DPLMT known;
//               INDRCT address on the stack, plus IDPLMT;
//               INXD   never produced (its use raises XLDEXPR);
//          EXPR: the value is already on top of the evaluation stack.
struct ATTR {
  STP TYPTR = nullptr;
  ATTRKIND KIND = CST;
  VALU CVAL;
  VACCESS ACCESS = DRCT;
  int VLEVEL = 0;
  int DPLMT = 0;
  int IDPLMT = 0;
};

struct LABL {
  LBP NEXTLAB;
  bool DEFINED;
  int LABVAL;
  int LABNAME;
};

struct CASEINFO {
  CIP NEXT;
  int CSSTART;
  int CSLAB;
};

struct FILEREC {
  ALPHA FILENAME;
  EXTFILEP NEXTFILE;
  int FILENO;
};

struct FILEVARREC {
  CTP FI;
  FILEVARP NEXT;
};

struct STRTAB {
  STRPT LINK;
  int LAST;
  char CH[STRTBLEN + 1];  // 1..500 used
};

struct OPTSTATE {
  std::array<bool, OPTIONCOUNT> ISON{};
  int NOBUFFSIZE = 0;
  int LINEWIDTH = 0;
};

struct DISPREC {
  CTP FNAME = nullptr;
  LBP FLABEL = nullptr;
  WHERE OCCUR = BLCK;
  int CLEV = 0;   // CREC
  int CDSPL = 0;  // CREC
  int VDSPL = 0;  // VREC
};

struct ERRREC {
  int POS = 0;
  ERRINDEX NMR = XSPARE0;
};
