// The parser: declarations, bodies, operands, expressions, statements and
// calls.  Every parse procedure is entered with its first symbol read and
// leaves the next symbol read.
#pragma once

#include "symbols/model.h"

// The context of one activation of BLOCK, read and extended by the
// declaration parts and by BODY; C.BLK points at the innermost one.
struct BlockCtx {
  SETOFSYS FSYS;             // follow set given to BLOCK (a private copy)
  SYMBOL FSY = PERIOD;       // symbol that closes the block
  CTP FPROCP = nullptr;      // the routine whose block this is; nil: main
  FILEVARP FILELIST = nullptr;  // file variables of the block, newest first
  STRPT STRSAVE = nullptr;   // STRHEAD on entry
  SYMBOL LSY = PROCSY;       // PROCSY or FUNCSY of the routine being declared
  bool TEST = false;         // loop flag of the read and write handlers
  // Body state.
  int ENTNAME = 0;           // entry label
  int SEGSIZE = 0;           // label of the frame-size equation
  int LCMAX = 0;             // high-water mark of LC in the statement part
  BlockCtx* OUTER = nullptr;
};

// Program heading, block and declaration parts.
void INITSETS(Compiler& C);
void PROGRAMME(Compiler& C, SETOFSYS FSYS);
void BLOCK(Compiler& C, SETOFSYS FSYS, SYMBOL FSY, CTP FPROCP);
bool NOTGOBBLE(Compiler& C, SYMBOL SYM);
void LABELDECLARATION(Compiler& C);
void CONSTDECLARATION(Compiler& C);
void TYPEDECLARATION(Compiler& C);
void VARDECLARATION(Compiler& C);

// Constants and type denoters.  (A constant's body is a CONSTREC.)
void CONSTANT(Compiler& C, SETOFSYS FSYS, STP& FSP, VALU& FVALU);
void TYP(Compiler& C, SETOFSYS FSYS, STP& FSP, int& FSIZE, bool ANONYMOUS);
void SIMPLETYPE(Compiler& C, SETOFSYS FSYS, STP& FSP, int& FSIZE);
bool COMPTYPES(Compiler& C, STP FSP1, STP FSP2);
bool EQUALBOUNDS(Compiler& C, STP FSP1, STP FSP2);
bool ISSTRING(Compiler& C, STP FSP);
STP STRTYPE(Compiler& C, int LEN);

// Procedure and function declarations.
void PROCDECLARATION(Compiler& C, SYMBOL FSY);

// Body and frame.
void BODY(Compiler& C, SETOFSYS FSYS);
void TEMPSTORE(Compiler& C, int& TEMPLC, int TSIZE);
void FILEINIT(Compiler& C, EXTFILEP EP, bool FORMFILE);

// Operands.
void LOAD(Compiler& C);
void STORE(Compiler& C, const ATTR& FATTR);
void LOADADDRESS(Compiler& C);
void SELECTOR(Compiler& C, SETOFSYS FSYS, CTP FCP);

// Expressions.
void EXPRESSION(Compiler& C, SETOFSYS FSYS);
void SIMPLEEXPRESSION(Compiler& C, SETOFSYS FSYS);
void TERM(Compiler& C, SETOFSYS FSYS);
void FACTOR(Compiler& C, SETOFSYS FSYS);
void SETFACTOR(Compiler& C, SETOFSYS FSYS);
void TYPECONVERT(Compiler& C, SETOFSYS FSYS, CTP FCP);
void FLOATIT(Compiler& C);

// Statements.
void STATEMENT(Compiler& C, SETOFSYS FSYS);
void CASESTATEMENT(Compiler& C, SETOFSYS FSYS);

// Calls.
void CALL(Compiler& C, SETOFSYS FSYS, CTP FCP);
