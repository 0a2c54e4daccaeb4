// A run: memory set-up, the interpreter, and the report of how it ended.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/failures.h"
#include "machine/interp.h"
#include "machine/machine.h"

void Machine::reset() {
  std::memset(mem, 0, sizeof mem);
  uint32_t top = POOLBASE;
  if (!prog.pool.empty()) std::memcpy(mem + POOLBASE, prog.pool.data(), prog.pool.size());
  top += static_cast<uint32_t>(prog.pool.size());
  for (size_t u = 0; u < prog.units.size(); u++) {
    if (static_cast<int>(u) == prog.mainUnit) continue;
    uint16_t g = prog.units[u].G;
    wr16(static_cast<uint16_t>(g + INPUTSLOT), INPUTFILE);
    wr16(static_cast<uint16_t>(g + OUTPUTSLOT), OUTPUTFILE);
    if (g + 16u > top) top = g + 16u;
  }
  top = (top + 1) & ~1u;
  heapBase = HP = static_cast<uint16_t>(top);
  // The main mark: SL 0, DL 0, return "halt", routine 0.
  wr16(GBASE, 0);
  wr16(GBASE + 2, 0);
  wr32(GBASE + 4, RETURNHALT);
  wr16(GBASE + 8, 0);
  wr16(GBASE + INPUTSLOT, INPUTFILE);
  wr16(GBASE + OUTPUTSLOT, OUTPUTFILE);
  SP = FB = GBASE;
  PC = prog.mainEntry;
  JCW = 0;
  lastSelector = 0;
}

namespace {

void putLine(TextOut& out, const std::string& s) {
  out.puts(s);
  out.put('\n');
}

// One traceback line per frame, following the dynamic links; a deep
// recursion shows its first and last frames only.
void traceback(Machine& m) {
  uint32_t pc = m.PC;
  uint16_t fb = m.FB;
  std::vector<std::string> lines;
  for (int depth = 0; depth < 40000; depth++) {
    if (pc >= m.prog.code.size()) break;
    const Routine& r = m.prog.routines[m.prog.routineOf[pc]];
    int line = m.prog.line[pc];
    std::string s = depth == 0 ? "  at line " : "  called from line ";
    s += line ? std::to_string(line) : "?";
    s += " in " + r.name;
    lines.push_back(std::move(s));
    if (r.isMain || fb > GBASE - MARKSIZE) break;
    uint32_t ra;
    std::memcpy(&ra, m.mem + fb + 4, 4);
    uint16_t dl = static_cast<uint16_t>(m.mem[fb + 2] | (m.mem[fb + 3] << 8));
    if (ra == RETURNHALT || ra == 0 || ra > m.prog.code.size()) break;
    pc = ra - 1;  // the call instruction
    fb = dl;
  }
  const size_t HEAD = 20, TAIL = 5;
  for (size_t i = 0; i < lines.size(); i++) {
    if (lines.size() > HEAD + TAIL + 1 && i == HEAD) {
      putLine(m.stdErr, "  ... " + std::to_string(lines.size() - HEAD - TAIL) + " more calls");
      i = lines.size() - TAIL;
    }
    putLine(m.stdErr, lines[i]);
  }
}

// The error's line, and the traceback while the program still runs.  A
// standard error that cannot be written loses the report, not the status.
void report(Machine& m, const RunError& e, bool running) {
  try {
    std::string s = "Run-time error " + std::to_string(e.code) + ": " + ERRMSGTEXT(e.code);
    if (!e.detail.empty()) s += " (" + e.detail + ")";
    putLine(m.stdErr, s);
    if (running) traceback(m);
    m.stdErr.flush();
  } catch (const RunFailure&) {
  }
}

}  // namespace

int runProgram(Machine& m) {
  int status = 0;
  interruptRequested = 0;
  try {
    m.reset();
    heapStart(m);
    systemStart(m);
    filesStart(m);
    std::optional<int> halted;
    try {
      execute(m);
    } catch (const RunHalt& h) {
      halted = h.status;
    }
    // A Ctrl-C after the last poll (in straight code before the end, or
    // during a routine that does not look at it) still aborts the run.
    if (interruptRequested) runError(FAIL_ABORTED);
    status = halted ? *halted : m.JCW & 255;
  } catch (const RunHalt& h) {
    status = h.status;
  } catch (const RunError& caught) {
    // A read interrupted by Ctrl-C fails; the user's abort is the cause.
    RunError e = interruptRequested ? RunError{FAIL_ABORTED, ""} : caught;
    try {
      filesFlush(m);
    } catch (...) {
    }
    report(m, e, true);
    status = e.code;
  } catch (const RunFailure& f) {
    // Standard error failed under a trace or a DEBUG line: output was lost.
    status = f.code;
  }
  try {
    filesCloseAll(m);
  } catch (const RunError& e) {
    if (status == 0) {
      report(m, e, false);
      status = e.code;
    }
  }
  try {
    m.stdOut.flush();
  } catch (const RunFailure& f) {
    if (status == 0) status = f.code;
  }
  try {
    m.stdErr.flush();
  } catch (const RunFailure&) {
  }
  return status;
}
