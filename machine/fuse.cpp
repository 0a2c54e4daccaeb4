/*
 * Rewrites the first op of frequent instruction runs so that one dispatch can do the whole run.
 * fuseInstructions makes a forward pass that changes just the instruction at i, so the ones ahead
 * still show their original ops, and then a second pass that joins two fused index runs.
 * sameRoutine keeps a run inside one routine, and details of a run go into x and b of its first
 * instruction.
 */
#include "machine/fuse.h"

namespace {

bool sameRoutine(const Program& p, size_t i, size_t n) {
  if (i + n > p.code.size()) return false;
  for (size_t k = 1; k < n; k++)
    if (p.routineOf[i + k] != p.routineOf[i]) return false;
  return true;
}

// The step of a FOR loop: load v; DUP; load the limit; v < limit (up) or
// v > limit (down); FJP exit; v + 1 or v - 1; store v; UJP head.
bool forStep(const Program& p, size_t i, uint16_t& x) {
  // x is set only on a match: bit 0 for a local variable, bit 1 for counting down, so a global
  // variable counting down gives 2. The store must go back to the address loaded first.
  if (!sameRoutine(p, i, 8)) return false;
  const Instr* c = &p.code[i];
  bool local = c[0].op == OP_LDL2;
  if (!local && c[0].op != OP_LDO2) return false;
  if (c[1].op != OP_DUP || c[2].op != OP_LDL2 || c[4].op != OP_FJP || c[7].op != OP_UJP) return false;
  bool down = c[3].op == OP_GRTI;
  if (!down && c[3].op != OP_LESI) return false;
  if (c[5].op != (down ? OP_DECI : OP_INCI) || c[5].a != 1) return false;
  if (c[6].op != (local ? OP_STL2 : OP_STO2) || c[6].a != c[0].a) return false;
  x = static_cast<uint16_t>((local ? 1 : 0) | (down ? 2 : 0));
  return true;
}

// CHKI lo,hi then DECI d: after the check passes the decrement cannot
// overflow, so the index's address can take -d * n as a constant.
bool decFolds(const Instr& chki, const Instr& deci) {
  // CHKI 1,10 with DECI 1 leaves 0 to 9 and folds. CHKI -32768,0 with DECI 1 could reach -32769,
  // outside 16 bits, and does not.
  return int64_t{chki.a} - deci.a >= -32768 && int64_t{chki.b} - deci.a <= 32767;
}

// (base - d * n + o) modulo 65536, which is what IXA and LDI make of it.
int32_t foldedBase(int64_t base, int64_t d, int64_t n, int64_t o) {
  return static_cast<int32_t>(static_cast<uint64_t>(base - d * n + o) & 0xFFFF);
}

}  // namespace

void fuseInstructions(Program& prog) {
  if (prog.fused) return;
  prog.fused = true;
  std::vector<Instr>& c = prog.code;
  for (size_t i = 0; i + 1 < c.size(); i++) {
    uint16_t a = c[i].op, b = c[i + 1].op;
    if (!sameRoutine(prog, i, 2)) continue;
    uint16_t x = 0;
    if (a == OP_LDO2 && b == OP_LDC2 && i + 3 < c.size() && c[i + 2].op >= OP_EQUI && c[i + 2].op <= OP_GEQI &&
        c[i + 3].op == OP_FJP && sameRoutine(prog, i, 4)) {
      // the relation as its truth for less, equal, greater (bits 0, 1, 2)
      static constexpr uint16_t TRUTH[] = {2, 5, 1, 3, 4, 6};  // EQU NEQ LES LEQ GRT GEQ
      c[i].op = OP_JOC;
      // LEQ gives 3, so less and equal both count as true. This run is tried before the pair LDO2,
      // LDC2 below, which would otherwise take its first two instructions.
      c[i].x = TRUTH[c[i + 2].op - OP_EQUI];
      continue;
    }
    if (a == OP_LDC2) {
      // A constant inside the bounds needs no check at run time; one outside is left unfused so
      // that CHKI still meets it.
      bool checked = b == OP_CHKI && c[i].a >= c[i + 1].a && c[i].a <= c[i + 1].b;
      size_t st = checked ? i + 2 : i + 1;
      if (st < c.size() && (c[st].op == OP_STI1 || c[st].op == OP_STI2) && sameRoutine(prog, i, st - i + 1)) {
        c[i].op = OP_STIC;
        c[i].x = static_cast<uint16_t>((checked ? 1 : 0) | (c[st].op == OP_STI2 ? 2 : 0));
        continue;
      }
    }
    bool withDec = i + 4 < c.size() && c[i + 3].op == OP_DECI && c[i + 4].op == OP_IXA;
    if (a == OP_LAO && b == OP_LDO2 && i + 3 < c.size() && c[i + 2].op == OP_CHKI &&
        (withDec ? decFolds(c[i + 2], c[i + 3]) : c[i + 3].op == OP_IXA) && sameRoutine(prog, i, withDec ? 5 : 4)) {
      size_t after = i + (withDec ? 5 : 4);
      bool load = after < c.size() && c[after].op == OP_LDI2 && sameRoutine(prog, i, after - i + 1);
      c[i].op = OP_LAIX;
      c[i].x = static_cast<uint16_t>((withDec ? 1 : 0) | (load ? 2 : 0));
      // With LAO 1000, CHKI 1,10, DECI 1, IXA 2 and LDI2 0 the base is 1000 - 2 + 0 = 998, and
      // index 1 gives 998 + 2 = 1000, the first element.
      c[i].b = foldedBase(c[i].a, withDec ? c[i + 3].a : 0, c[after - 1].a, load ? c[after].a : 0);
    } else if (forStep(prog, i, x)) {
      c[i].op = OP_FOR;
      c[i].x = x;
    } else if (a == OP_LDO2 && b == OP_CHKI && i + 3 < c.size() && c[i + 2].op == OP_DECI &&
               c[i + 3].op == OP_IXA && sameRoutine(prog, i, 4) && decFolds(c[i + 1], c[i + 2])) {
      bool load = i + 4 < c.size() && c[i + 4].op == OP_LDI2 && sameRoutine(prog, i, 5);
      c[i].op = load ? OP_IDXOL : OP_IDXO;
      // The array's address comes from the stack at run time, so folding starts from 0: DECI 1 and
      // IXA 2 give -2, stored as 65534.
      c[i].b = foldedBase(0, c[i + 2].a, c[i + 3].a, load ? c[i + 4].a : 0);
    } else if (a >= OP_EQUI && a <= OP_GEQI && b == OP_FJP) {
      c[i].op = static_cast<uint16_t>(OP_JEQI + (a - OP_EQUI));
    } else if (a == OP_CHKI && b == OP_DECI && i + 2 < c.size() && c[i + 2].op == OP_IXA && sameRoutine(prog, i, 3)) {
      c[i].op = OP_IDX3;
    } else if (a == OP_CHKI && b == OP_IXA) {
      c[i].op = OP_IDX2;
    } else if (a == OP_LDC2 && b == OP_ADI) {
      c[i].op = OP_ADC;
    } else if (a == OP_LDC2 && b == OP_SBI) {
      c[i].op = OP_SBC;
    } else if (a == OP_LDO2 && b == OP_LDC2) {
      c[i].op = OP_LDOC;
    } else if (a == OP_LDL2 && b == OP_LDC2) {
      c[i].op = OP_LDLC;
    } else if (a == OP_LDL2 && b == OP_LDL2) {
      c[i].op = OP_LDLL;
    } else if (a == OP_LAO && b == OP_LDO2) {
      c[i].op = OP_LAOO;
    } else if (a == OP_LDO2 && b == OP_LDO2 && i + 2 < c.size() && c[i + 2].op == OP_ADI && sameRoutine(prog, i, 3)) {
      c[i].op = OP_LDADD;
    } else if (a == OP_LDO2 && (b == OP_ADI || b == OP_SBI || b == OP_MPI)) {
      c[i].op = b == OP_ADI ? OP_ADO : b == OP_SBI ? OP_SBO : OP_MPO;
    } else if (a == OP_LDO4 && b == OP_LDO4 && i + 2 < c.size() && c[i + 2].op == OP_MPR && sameRoutine(prog, i, 3)) {
      c[i].op = OP_LDMPR;
    } else if (a == OP_LDO4 && (b == OP_ADR || b == OP_MPR)) {
      c[i].op = b == OP_ADR ? OP_ADRO : OP_MPRO;
    } else if (a == OP_LDC2 && b == OP_CHKI && c[i].a >= c[i + 1].a && c[i].a <= c[i + 1].b) {
      c[i].op = OP_LDCK;
    } else if (a == OP_ADI && b == OP_STO2) {
      c[i].op = OP_ADIS;
    } else if (a == OP_STO2 && b == OP_UJP) {
      c[i].op = OP_STOJ;
    } else if (a == OP_IXA && b == OP_LDI2) {
      c[i].op = OP_IXL;
    }
  }
  // an element's address, then indexed again and loaded: a[i, j]
  for (size_t i = 0; i < c.size(); i++) {
    if (c[i].op != OP_LAIX || (c[i].x & 2)) continue;
    // The LAIX run has 4 instructions, or 5 with DECI, and j is the one after it. The IDXOL run
    // has 5, hence j - i + 5 in all.
    size_t j = i + 4 + (c[i].x & 1);
    if (j < c.size() && c[j].op == OP_IDXOL && sameRoutine(prog, i, j - i + 5)) c[i].op = OP_LAIXL;
  }
}
