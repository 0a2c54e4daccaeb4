// The decoded program in readable form (-l) and the trace line (-t).
#include "machine/listing.h"

#include <cstdio>

namespace {
// In the order of enum Op.
const char* const OPNAMES[] = {
    "LDC2", "LDC4", "LCA", "LAO", "LAR", "LDO1", "LDO2", "LDO4", "LDO16", "LDR1", "LDR2",
    "LDR4", "LDR16", "LDL1", "LDL2", "LDL4", "LDL16", "LDI1", "LDI2", "LDI4", "LDI16",
    "STO1", "STO2", "STO4", "STO16", "STR1", "STR2", "STR4", "STR16", "STL1", "STL2",
    "STL4", "STL16", "STI1", "STI2", "STI4", "STI16", "RES", "DUP", "DEL", "MVS", "MOV",
    "MVL", "MVR", "IXA", "INCI", "INCC", "INCB", "INCA", "INCR", "DECI", "DECC", "DECB",
    "DECA", "DECR", "FPT", "EOF", "ADI", "SBI", "MPI", "DVI", "MOD", "NGI", "ABI", "SQI",
    "ODD", "ADA", "SBA", "MSK", "AND", "IOR", "NOT", "ADR", "SBR", "MPR", "DVR", "NGR",
    "ABR", "SQR", "FLT", "FLO", "TRC", "RND", "SGS", "SRS", "UNI", "INT", "DIF", "INN",
    "EQUI", "NEQI", "LESI", "LEQI", "GRTI", "GEQI", "EQUU", "NEQU", "LESU", "LEQU",
    "GRTU", "GEQU", "EQUB", "NEQB", "LESB", "LEQB", "GRTB", "GEQB", "EQUR", "NEQR",
    "LESR", "LEQR", "GRTR", "GEQR", "EQUS", "NEQS", "LESS", "LEQS", "GRTS", "GEQS",
    "EQUM", "NEQM", "LESM", "LEQM", "GRTM", "GEQM", "CHKI", "CHKA", "CKB", "CER", "UJP",
    "FJP", "XJP", "XJC", "ENT", "CUP", "CGP", "LPP", "CXP", "RET", "CSP", "STP", "JEQI",
    "JNEI", "JLSI", "JLEI", "JGTI", "JGEI", "IDX3", "IDX2", "ADC", "SBC", "LDOC", "LDLC",
    "LDLL", "LAOO", "ADO", "SBO", "MPO", "ADRO", "MPRO", "LDADD", "LDCK", "ADIS", "STOJ",
    "IXL", "IDXO", "IDXOL", "JOC", "STIC", "LAIX", "FOR", "LDMPR", "LAIXL", "FAIL",
};
// This compares only the counts, so two names in the wrong order would still compile; a new
// operation has to go in at the same position here as in enum Op.
static_assert(sizeof OPNAMES / sizeof OPNAMES[0] == OP_COUNT, "one name per operation");
}  // namespace

// A number past the last operation gives "?" instead of reading beyond the table.
const char* opName(uint16_t op) { return op < OP_COUNT ? OPNAMES[op] : "?"; }

// The index is not checked, so i must be below prog.code.size(). The text carries no line end;
// listProgram adds the source line and the newline.
std::string instrText(const Program& prog, uint32_t i) {
  const Instr& in = prog.code[i];
  char buf[96];
  // Operands are printed raw and a and b as signed numbers, so an LDC4 that loads 1.0 shows its
  // bit pattern, a=1065353216.
  std::snprintf(buf, sizeof buf, "%6u %-6s x=%u a=%d b=%d", i, opName(in.op), in.x, in.a, in.b);
  return buf;
}

void listProgram(const Program& prog, TextOut& out) {
  // No routine has this number, because the loader keeps routine numbers below 0xFFF0; the first
  // instruction therefore prints a header too.
  uint32_t r = 0xFFFFFFFFu;
  for (uint32_t i = 0; i < prog.code.size(); i++) {
    if (prog.routineOf[i] != r) {
      r = prog.routineOf[i];
      const Routine& rt = prog.routines[r];
      // The entry is printed because it can lie after the routine's first instruction.
      out.puts("; routine " + rt.name + " (unit " + prog.units[static_cast<size_t>(rt.unit)].file + "), entry " +
               std::to_string(rt.entry) + "\n");
    }
    out.puts(instrText(prog, i) + "   ; line " + std::to_string(prog.line[i]) + "\n");
  }
}
