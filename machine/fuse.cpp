#include "machine/fuse.h"

namespace {

bool sameRoutine(const Program& p, size_t i, size_t n) {
  if (i + n > p.code.size()) return false;
  for (size_t k = 1; k < n; k++)
    if (p.routineOf[i + k] != p.routineOf[i]) return false;
  return true;
}

}  // namespace

void fuseInstructions(Program& prog) {
  if (prog.fused) return;
  prog.fused = true;
  std::vector<Instr>& c = prog.code;
  for (size_t i = 0; i + 1 < c.size(); i++) {
    uint16_t a = c[i].op, b = c[i + 1].op;
    if (!sameRoutine(prog, i, 2)) continue;
    if (a >= OP_EQUI && a <= OP_GEQI && b == OP_FJP) {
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
    }
  }
}
