// Temporary weak definitions of every interface operation, so that each
// part links while the others are being written.  Each real definition
// overrides its weak one; this file goes once all parts exist.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "driver/driver.h"
#include "source/source.h"
#include "symbols/symbols.h"
#include "pcode/pcode.h"
#include "parser/parser.h"

__attribute__((weak)) int RUNCOMPILER(Compiler& C) { FAIL(1); }
__attribute__((weak)) int BRIXOLTMAIN(int argc, char** argv) { FAIL(1); }
// An override works only if the name, case included, and the parameter types match exactly,
// because C++ builds the link name from both. A real definition that differs in either is simply
// another function, and calls through the header still land here.
__attribute__((weak)) void SETJCW(Compiler& C, int V) { FAIL(1); }
// The attribute is a promise to callers, and the body keeps it because FAIL does not return; a
// real definition that returned would be undefined behaviour. compile calls this last, after
// SETJCW has been given -1 for errors or 16384 for warnings alone.
__attribute__((weak)) [[noreturn]] void TERMINATE(Compiler& C) { FAIL(1); }
// driver/run.cpp holds a strong definition with this signature, so the linker takes that one and
// this body never runs there. compile calls it twice, for the console and for the listing, after
// addProgSize.
__attribute__((weak)) void SUMMARY(Compiler& C, TextOut& F) { FAIL(1); }
__attribute__((weak)) void DATESTAMP(Compiler& C, TextOut& F) { FAIL(1); }
__attribute__((weak)) void ADDPROGSIZE(Compiler& C) { FAIL(1); }
// compile calls this straight after the banner and then asks PRR and PASCLIST whether they are the
// console and opens PASCTEXT, so all file choices must be settled when it returns.
__attribute__((weak)) void ASSIGNFILES(Compiler& C) { FAIL(1); }
// Stubs with a result need no return statement, since FAIL never comes back; the caller cannot
// mistake a made-up value for a real one.
__attribute__((weak)) int GETPARM(Compiler& C) { FAIL(1); }
__attribute__((weak)) void SPLIT(const std::string& SRC, std::string& BASE, std::string& FN, std::string& FEX) { FAIL(1); }
// reportFailure asks for this text inside a catch-all, so a failure raised here costs only the
// console message; the exit status was chosen before and stands.
__attribute__((weak)) const char* ERRMSGTEXT(int code) { FAIL(1); }
__attribute__((weak)) bool EXISTXT(TextIn& F) { FAIL(1); }
__attribute__((weak)) char FPTR(TextIn& F) { FAIL(1); }
__attribute__((weak)) void GET(TextIn& F) { FAIL(1); }
__attribute__((weak)) void PAGE(TextOut& F) { FAIL(1); }
__attribute__((weak)) void PROMPT(TextOut& F) { FAIL(1); }
__attribute__((weak)) void NEXTCH(Compiler& C) { FAIL(1); }
__attribute__((weak)) void GETLINE(Compiler& C) { FAIL(1); }
__attribute__((weak)) int READLNSTRG(Compiler& C, TextIn& F, ALINEBUFF& L) { FAIL(1); }
__attribute__((weak)) void RESETEXT(Compiler& C, TextIn& F, const FNTYP& S) { FAIL(1); }
__attribute__((weak)) void ERROR(Compiler& C, ERRINDEX FERRNR) { FAIL(1); }
__attribute__((weak)) void WARNING(Compiler& C, ERRINDEX FERRNR) { FAIL(1); }
__attribute__((weak)) void SWALLOW(Compiler& C, SYMBOL S, ERRINDEX X) { FAIL(1); }
__attribute__((weak)) void ERRORSKIP(Compiler& C, ERRINDEX FERRN, SETOFSYS FSYS) { FAIL(1); }
__attribute__((weak)) void ENDOFLINE(Compiler& C) { FAIL(1); }
__attribute__((weak)) void SOURCEOUT(Compiler& C, TextOut& LISTOUT, int LEN) { FAIL(1); }
__attribute__((weak)) void WRTSUBSTRING(TextOut& F, const ALINEBUFF& B, int FIRST, int LENGTH, int FIELD) { FAIL(1); }
__attribute__((weak)) void DUALOUT(Compiler& C, char CH) { FAIL(1); }
__attribute__((weak)) void DUALEOLN(Compiler& C) { FAIL(1); }
__attribute__((weak)) void ERRABORTMSG(Compiler& C, TextOut& F) { FAIL(1); }
// compile calls this once before PROGRAMME, so a parser routine starts with its first symbol
// already in C.SY and reads on only when it has dealt with that one.
__attribute__((weak)) void INSYMBOL(Compiler& C) { FAIL(1); }
__attribute__((weak)) void STRINSERT(Compiler& C, CSP K, const char* S, int LEN) { FAIL(1); }
__attribute__((weak)) void RESWORDS(Compiler& C) { FAIL(1); }
__attribute__((weak)) void SYMBOLS(Compiler& C) { FAIL(1); }
__attribute__((weak)) void RATORS(Compiler& C) { FAIL(1); }
__attribute__((weak)) void CHARTYPES(Compiler& C) { FAIL(1); }
__attribute__((weak)) void OPTIONS(Compiler& C) { FAIL(1); }
__attribute__((weak)) void INITOPTIONS(Compiler& C) { FAIL(1); }
__attribute__((weak)) void READINTEGER(Compiler& C, int& I) { FAIL(1); }
__attribute__((weak)) void ENTERID(Compiler& C, CTP FCP) { FAIL(1); }
// The result comes back through the reference FCP1. The reference is part of the signature: a
// definition taking a plain CTP there would not replace this one.
__attribute__((weak)) void SEARCHSECTION(Compiler& C, CTP FCP, CTP& FCP1) { FAIL(1); }
__attribute__((weak)) void SEARCHID(Compiler& C, SETOFIDS FIDCLS, CTP& FCP) { FAIL(1); }
// openScopes calls this, ENTSTDNAMES and ENTERUNDECL in that order while LEVEL and TOP are 0, and
// only then opens level 1. What they enter therefore belongs to the outermost scope, and the
// program's own names go above it.
__attribute__((weak)) void ENTERSTDTYPES(Compiler& C) { FAIL(1); }
__attribute__((weak)) void ENTSTDNAMES(Compiler& C) { FAIL(1); }
__attribute__((weak)) void ENTERUNDECL(Compiler& C) { FAIL(1); }
// First of the three set-up calls in startRun, before INITSETS and INITTABLES. startRun sets
// MAINNAME, EOL and ERRINX after all three, so values given to those fields here do not last.
__attribute__((weak)) void INITSCALARS(Compiler& C) { FAIL(1); }
__attribute__((weak)) void ALIGN(Compiler& C, STP FSP, int& FLC) { FAIL(1); }
__attribute__((weak)) void GETBOUNDS(Compiler& C, STP FSP, int& FMIN, int& FMAX) { FAIL(1); }
__attribute__((weak)) void PRINTTABLES(Compiler& C, CTP WHOSE) { FAIL(1); }
__attribute__((weak)) void INITTABLES(Compiler& C) { FAIL(1); }
__attribute__((weak)) void INSTRMNEMONICS(Compiler& C) { FAIL(1); }
__attribute__((weak)) void PROCMNEMONICS(Compiler& C) { FAIL(1); }
__attribute__((weak)) void GEN0(Compiler& C, PCODE FOP) { FAIL(1); }
__attribute__((weak)) void GEN1(Compiler& C, PCODE FOP, int FP2) { FAIL(1); }
__attribute__((weak)) void GEN2(Compiler& C, PCODE FOP, int FP1, int FP2) { FAIL(1); }
__attribute__((weak)) void GEN0T(Compiler& C, PCODE FOP, STP FSP) { FAIL(1); }
__attribute__((weak)) void GEN1T(Compiler& C, PCODE FOP, int FP2, STP FSP) { FAIL(1); }
__attribute__((weak)) void GEN2T(Compiler& C, PCODE FOP, int FP1, int FP2, STP FSP) { FAIL(1); }
__attribute__((weak)) void GENTYPINDICATOR(Compiler& C, STP FSP) { FAIL(1); }
__attribute__((weak)) void GENLCA(Compiler& C, CSP FP2) { FAIL(1); }
__attribute__((weak)) void GENREALCONST(Compiler& C, CSP R) { FAIL(1); }
__attribute__((weak)) void GENSETCONST(Compiler& C, CSP SVAL) { FAIL(1); }
__attribute__((weak)) void GENSTP(Compiler& C, STDPROC FP) { FAIL(1); }
__attribute__((weak)) void GENFJP(Compiler& C, PCODE FOP, int FADDR) { FAIL(1); }
__attribute__((weak)) void GENUJPXJP(Compiler& C, PCODE FOP, int FP2) { FAIL(1); }
__attribute__((weak)) void GENCUPENT(Compiler& C, PCODE FOP, int FP1, int FP2) { FAIL(1); }
__attribute__((weak)) void GENCGPCIP(Compiler& C, PCODE FOP, int FP1, const ALPHA& ALFA) { FAIL(1); }
__attribute__((weak)) void CHECKBNDS(Compiler& C, STP FSP) { FAIL(1); }
__attribute__((weak)) void PUTLABEL(Compiler& C, int LABNAME) { FAIL(1); }
__attribute__((weak)) void PUTGOLABEL(Compiler& C, int LABNAME) { FAIL(1); }
__attribute__((weak)) void PUTALPHALBL(Compiler& C, const ALPHA& ALFA) { FAIL(1); }
__attribute__((weak)) void GENALPHADECL(Compiler& C, PCODE FOP, const ALPHA& ALFA) { FAIL(1); }
__attribute__((weak)) void GENLBLDECL(Compiler& C, PCODE FOP, int FP1) { FAIL(1); }
__attribute__((weak)) void GENEQUATE(Compiler& C, int LBL, int VALUE) { FAIL(1); }
__attribute__((weak)) void GENEND(Compiler& C) { FAIL(1); }
__attribute__((weak)) void GENSEGMENT(Compiler& C, const FNTYP& SNAME, int LGH) { FAIL(1); }
__attribute__((weak)) void GENLABEL(Compiler& C, int& NXTLAB) { FAIL(1); }
__attribute__((weak)) void INITSETS(Compiler& C) { FAIL(1); }
// Until the program-heading parser exists: read symbols up to the final
// period (a period after END).
__attribute__((weak)) void PROGRAMME(Compiler& C, SETOFSYS FSYS) {
  // Tells whether the symbol just before the current one was END. A period elsewhere, as in a
  // field selection, finds it false and does not stop the loop.
  bool afterEnd = false;
  // For "end; end." the first END sets the flag, the semicolon clears it, the second END sets it
  // again and the period stops the loop. There is no test here for the end of the source: without
  // such a period, only INSYMBOL ending the run gets out.
  while (!(C.SY == PERIOD && afterEnd)) {
    // Must come before INSYMBOL, which replaces C.SY with the next symbol.
    afterEnd = C.SY == ENDSY;
    // The weak INSYMBOL above is not bound to this call: the linker decides, so the real scanner
    // is used as soon as it is linked in.
    INSYMBOL(C);
  }
  // The loop stops on the period without reading past it, so the line that holds it is still to be
  // finished.
  ENDOFLINE(C);
}
__attribute__((weak)) void BLOCK(Compiler& C, SETOFSYS FSYS, SYMBOL FSY, CTP FPROCP) { FAIL(1); }
__attribute__((weak)) bool NOTGOBBLE(Compiler& C, SYMBOL SYM) { FAIL(1); }
__attribute__((weak)) void LABELDECLARATION(Compiler& C) { FAIL(1); }
__attribute__((weak)) void CONSTDECLARATION(Compiler& C) { FAIL(1); }
__attribute__((weak)) void TYPEDECLARATION(Compiler& C) { FAIL(1); }
__attribute__((weak)) void VARDECLARATION(Compiler& C) { FAIL(1); }
__attribute__((weak)) void CONSTANT(Compiler& C, SETOFSYS FSYS, STP& FSP, VALU& FVALU) { FAIL(1); }
__attribute__((weak)) void TYP(Compiler& C, SETOFSYS FSYS, STP& FSP, int& FSIZE, bool ANONYMOUS) { FAIL(1); }
__attribute__((weak)) void SIMPLETYPE(Compiler& C, SETOFSYS FSYS, STP& FSP, int& FSIZE) { FAIL(1); }
__attribute__((weak)) bool COMPTYPES(Compiler& C, STP FSP1, STP FSP2) { FAIL(1); }
__attribute__((weak)) bool EQUALBOUNDS(Compiler& C, STP FSP1, STP FSP2) { FAIL(1); }
__attribute__((weak)) bool ISSTRING(Compiler& C, STP FSP) { FAIL(1); }
// The return type is not part of the link name of an ordinary function. A real definition
// returning something else would still replace this one without a word from the linker, so the
// header must be included where it is defined.
__attribute__((weak)) STP STRTYPE(Compiler& C, int LEN) { FAIL(1); }
__attribute__((weak)) void PROCDECLARATION(Compiler& C, SYMBOL FSY) { FAIL(1); }
__attribute__((weak)) void BODY(Compiler& C, SETOFSYS FSYS) { FAIL(1); }
__attribute__((weak)) void TEMPSTORE(Compiler& C, int& TEMPLC, int TSIZE) { FAIL(1); }
__attribute__((weak)) void FILEINIT(Compiler& C, EXTFILEP EP, bool FORMFILE) { FAIL(1); }
__attribute__((weak)) void LOAD(Compiler& C) { FAIL(1); }
__attribute__((weak)) void STORE(Compiler& C, const ATTR& FATTR) { FAIL(1); }
__attribute__((weak)) void LOADADDRESS(Compiler& C) { FAIL(1); }
__attribute__((weak)) void SELECTOR(Compiler& C, SETOFSYS FSYS, CTP FCP) { FAIL(1); }
__attribute__((weak)) void EXPRESSION(Compiler& C, SETOFSYS FSYS) { FAIL(1); }
__attribute__((weak)) void SIMPLEEXPRESSION(Compiler& C, SETOFSYS FSYS) { FAIL(1); }
__attribute__((weak)) void TERM(Compiler& C, SETOFSYS FSYS) { FAIL(1); }
__attribute__((weak)) void FACTOR(Compiler& C, SETOFSYS FSYS) { FAIL(1); }
__attribute__((weak)) void SETFACTOR(Compiler& C, SETOFSYS FSYS) { FAIL(1); }
__attribute__((weak)) void TYPECONVERT(Compiler& C, SETOFSYS FSYS, CTP FCP) { FAIL(1); }
__attribute__((weak)) void FLOATIT(Compiler& C) { FAIL(1); }
__attribute__((weak)) void STATEMENT(Compiler& C, SETOFSYS FSYS) { FAIL(1); }
__attribute__((weak)) void CASESTATEMENT(Compiler& C, SETOFSYS FSYS) { FAIL(1); }
__attribute__((weak)) void CALL(Compiler& C, SETOFSYS FSYS, CTP FCP) { FAIL(1); }
