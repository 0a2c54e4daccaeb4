// What every layer shares of the context: recording a diagnostic, the code
// label counter, the options a run starts with.
#include "symbols/context.h"

#include <climits>

namespace {

void bumpCount(int& N) {
  if (N < INT_MAX) N++;
}

}  // namespace

Compiler::Compiler() = default;
Compiler::~Compiler() = default;

void ERROR(Compiler& C, ERRINDEX FERRNR) {
  if (C.ERRINX < 9) {
    C.ERRINX++;
    C.ERRLIST[C.ERRINX].NMR = FERRNR;
  } else {
    C.ERRLIST[10].NMR = XMANYERR;
    C.ERRINX = 10;
  }
  int POS = C.CHCNT;
  // The column of the expanded line on an indentation-compressed one.
  if (C.INPUTBUFF[1] == INDCHARORD) POS = static_cast<unsigned char>(C.INPUTBUFF[2]) + C.CHCNT - 34;
  C.ERRLIST[C.ERRINX].POS = POS;
  bumpCount(C.TOTALERR);
}

void WARNING(Compiler& C, ERRINDEX FERRNR) {
  if (C.ERRINX < 9) {
    C.TOTALERR--;
    ERROR(C, FERRNR);
  }
  bumpCount(C.WARNCOUNT);
}

void GENLABEL(Compiler& C, int& NXTLAB) {
  if (C.INTLABEL >= MAXINT) {
    ERROR(C, XINTOVF);
    NXTLAB = MAXINT;
    return;
  }
  C.INTLABEL++;
  NXTLAB = C.INTLABEL;
}

void INITOPTIONS(Compiler& C) {
  OPTSTATE& O = C.OPTIONSTATE;
  O.ISON.fill(false);
  for (OPTION o : {BOPT, COPT, DOPT, LOPT, NOPT, POPT, SOPT}) O.ISON[o] = true;
  O.NOBUFFSIZE = 0;
  O.LINEWIDTH = 80;
  C.PREVOPTIONS = O;
  C.STDSTDPROC = SET128{};
  for (STDPROC p : {GET_, GCH_, PUT_, PCH_, RRR, RDC_, RDI_, RDR_, RLN_, WRS_, WRB_, WWW,
                    WRC_, WRI_, WRR_, WLN_, PAK_, UPK_, NEW_, DIS_, PAG_, RES__, REW_, RND,
                    TRC, SQR__, ABS_, ORD__, ODD__, CHR__, PRED_, SUCC_, EOF__, ELN_, ATN_,
                    COS_, EXP_, LOG_, SIN_, SQT_})
    C.STDSTDPROC.add(p);
}
