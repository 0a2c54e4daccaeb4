// Running hand-written code files in process, with the machine's streams
// in memory, and looking at the memory afterwards.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "machine/loader.h"
#include "machine/machine.h"

struct RunResult {
  int status;
  std::string out;  // the program's standard output
  std::string err;  // the machine's messages
  std::unique_ptr<Machine> m;
  // The integer global at displacement d of the main program.
  int global(int d) const { return static_cast<int16_t>(m->mem[GBASE - d] | (m->mem[GBASE - d + 1] << 8)); }
  float realGlobal(int d) const {
    float f;
    std::memcpy(&f, m->mem + GBASE - d, 4);
    return f;
  }
  const uint8_t* bytes(int d) const { return m->mem + GBASE - d; }
  // The first line of err.
  std::string firstLine() const { return err.substr(0, err.find('\n')); }
};

// count: count the instructions, which runs them unfused.
inline RunResult runUnits(const std::vector<CodeFile>& files, bool wrap = false, bool count = false) {
  RunResult r;
  r.m = std::make_unique<Machine>();
  Machine& m = *r.m;
  m.opt.wrap = wrap;
  m.opt.count = count;
  m.opt.stepLimit = 10000000;
  m.stdIn.openMemory("");
  m.stdOut.rewriteMemory();
  m.stdErr.rewriteMemory();
  assemble(files, m.prog);
  r.status = runProgram(m);
  r.out = m.stdOut.text();
  r.err = m.stdErr.text();
  return r;
}

inline RunResult runCode(const std::string& text, bool wrap = false, bool count = false) {
  return runUnits({CodeFile{"t.TIC", text}}, wrap, count);
}

// A main program T whose body is `body` (instruction lines), with a frame
// of `frame` bytes for its globals.
inline std::string mainProgram(const std::string& body, int frame = 32) {
  return ".PGM T       \n.MAI T       \nT:\n.ENT 1,@4\n.PCL 1\n" + body + ".STP\n@4=" + std::to_string(frame) +
         "\n END\n";
}

// The message of the load error a code file gives ("" if it loads).
inline std::string loadError(const std::string& text, long* line = nullptr) {
  Program p;
  try {
    assemble({CodeFile{"t.TIC", text}}, p);
  } catch (const LoadError& e) {
    if (line) *line = e.line;
    return e.text;
  }
  return "";
}
