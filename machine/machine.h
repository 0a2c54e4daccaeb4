// brixrun, the P-machine: one context object holds everything of a run.
//
// Who owns what:
//   machine.h, program.h, loader*.cpp, interp.cpp, report.cpp, main.cpp:
//     the machine's core (memory, registers, stack, loader, instructions,
//     errors and traceback, command line).
//   files.h, rt_text.cpp, rt_files.cpp, rt_file*.cpp: files and text I/O
//     (FileTable, the standard streams, every file and text routine, and
//     the FPT/EOF instructions' hooks).
//   heap.h, rt_heap.cpp: the heap (HeapState, NEW/DISPOSE/MARK/RELEASE...).
//   rt_math.cpp, rt_data.cpp, rt_words.cpp, rt_system.cpp: the other
//     run-time routines.
//   runtime.h, runtime.cpp: the table of CSP routines (core; each family
//     fills in its own handlers).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/textio.h"
#include "machine/files.h"
#include "machine/heap.h"
#include "machine/program.h"
#include "machine/system.h"

// The memory map of the byte target.
constexpr uint32_t MEMSIZE = 0x10000;
constexpr uint32_t MEMSPARE = 32;     // so a 16-byte access at the top needs no second test
constexpr uint16_t GUARDEND = 0x0100; // 0x0000..0x00FF is the guard page; 0 is nil
constexpr uint16_t POOLBASE = 0x0100;
constexpr uint16_t GBASE = 0xFE00;    // main frame base and absolute base of LDO/STO/LAO
constexpr uint16_t INPUTSLOT = 10;    // G + 10 holds INPUT's address (displacement -10)
constexpr uint16_t OUTPUTSLOT = 12;   // G + 12 holds OUTPUT's address
constexpr uint16_t INPUTFILE = 0xFE20;
constexpr uint16_t OUTPUTFILE = 0xFEE0;
constexpr uint16_t TEXTFILESIZE = 186;  // control block 52 + buffer 134
constexpr uint16_t FCBSIZE = 52;
constexpr int MARKSIZE = 10;          // SL, DL, return index (4), routine number
constexpr uint32_t RETURNHALT = 0xFFFFFFFFu;  // the main mark's return index

// A run-time error: unwinds to the top, where the program's output is
// flushed and the message and traceback are printed.
struct RunError {
  int code;
  std::string detail;  // shown in parentheses after the message, if any
};

// An orderly end before STP (TERMINATE): status is the exit status.
struct RunHalt {
  int status;
};

[[noreturn]] void runError(int code, std::string detail = {});

struct Options {
  bool ioStatus = false;  // -i: I/O errors set STATUS instead of stopping
  bool wrap = false;      // -w: integer overflow wraps instead of 201
  bool crlf = false;      // -c: CR LF line ends on output
  bool trace = false;     // -t: trace every instruction on stderr
  long traceLimit = 0;    // -t N: stop tracing after N instructions (0: no limit)
  bool list = false;      // -l: print the assembled program
  bool count = false;     // -s: count the instructions executed (m.steps)
  long stepLimit = 0;     // stop (48) after this many backward jumps, calls and returns; 0: none
  bool sleeps = true;     // DELAY and PAUSE really wait (off in the fuzz target)
  // Host files only in the current directory, plus /dev/null and /dev/full
  // (the fuzz target: a mutated name must not reach the developer's files).
  bool localFilesOnly = false;
};

// NAME=path from the command line: binds a program-heading file.
struct Binding {
  std::string name;  // as given; compared without regard to case
  std::string path;
};

struct Machine {
  Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // ---- data memory: 64 KiB plus spare bytes past 0xFFFF
  uint8_t mem[MEMSIZE + MEMSPARE];

  // ---- registers (the interpreter keeps PC, SP and FB in locals while it
  // runs and stores them here before any run-time routine is called)
  uint32_t PC = 0;      // index of the current instruction
  uint16_t SP = GBASE;  // lowest byte in use on the stack; always even
  uint16_t FB = GBASE;  // frame base: lowest byte of the current mark
  uint16_t HP = 0;      // heap top; the stack may not pass it
  uint16_t heapBase = 0;  // first byte after the constant pool
  int JCW = 0;          // job control word: SETJCW/GETJCW, the exit status
  int32_t lastSelector = 0;  // the value of the last CKB/XJP, for CER
  long traced = 0;           // instructions traced so far (-t)
  uint64_t steps = 0;        // instructions executed (-s, -t)
  bool timerArmed = false;   // STARTINT pending: timerPoll at backward jumps and calls

  // ---- the program and the run's settings
  Program prog;
  Options opt;
  std::vector<Binding> bindings;
  bool hasParm = false;  // [n] given
  int parm = 0;          // GETPARM's value

  // ---- streams: the program's standard input and output, and the
  // machine's own messages (load errors, run-time errors, trace)
  TextIn stdIn;
  TextOut stdOut;
  TextOut stdErr;

  // ---- state owned by the run-time routine families
  FileTable files;  // files.h
  HeapState heap;   // heap.h
  SystemState sys;  // system.h: clock, CPU time, interval timer

  // ---- checked data memory access: [a, a + w) must lie in 0x0100..0xFFFF,
  // else 204.  PEEK and POKE are exempt and use mem directly.
  static void checkAccess(uint32_t a, uint32_t w) {
    if (a < GUARDEND || a + w > MEMSIZE) badAccess(a, w);
  }
  [[noreturn]] static void badAccess(uint32_t a, uint32_t w);

  uint8_t rd8(uint16_t a) const { checkAccess(a, 1); return mem[a]; }
  uint16_t rd16(uint16_t a) const {
    checkAccess(a, 2);
    return static_cast<uint16_t>(mem[a] | (mem[a + 1] << 8));
  }
  int16_t rdInt(uint16_t a) const { return static_cast<int16_t>(rd16(a)); }
  uint32_t rd32(uint16_t a) const {
    checkAccess(a, 4);
    uint32_t v;
    std::memcpy(&v, mem + a, 4);
    return v;
  }
  float rdReal(uint16_t a) const {
    uint32_t v = rd32(a);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
  }
  void rdBlock(uint16_t a, void* dst, uint32_t n) const {
    checkAccess(a, n);
    if (n) std::memcpy(dst, mem + a, n);
  }
  void wr8(uint16_t a, uint8_t v) { checkAccess(a, 1); mem[a] = v; }
  void wr16(uint16_t a, uint16_t v) {
    checkAccess(a, 2);
    mem[a] = static_cast<uint8_t>(v);
    mem[a + 1] = static_cast<uint8_t>(v >> 8);
  }
  void wrInt(uint16_t a, int16_t v) { wr16(a, static_cast<uint16_t>(v)); }
  void wr32(uint16_t a, uint32_t v) { checkAccess(a, 4); std::memcpy(mem + a, &v, 4); }
  void wrReal(uint16_t a, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    wr32(a, v);
  }
  void wrBlock(uint16_t a, const void* src, uint32_t n) {
    checkAccess(a, n);
    if (n) std::memmove(mem + a, src, n);
  }
  // A pointer into memory for a checked block, for routines that scan.
  uint8_t* at(uint16_t a, uint32_t n) { checkAccess(a, n); return mem + a; }

  // ---- the evaluation stack (for run-time routines; 202 when a push would
  // pass HP, 204 when a pop would pass G)
  void reserve(uint32_t n) {  // make room for n bytes; SP := SP - n
    if (SP < static_cast<uint32_t>(HP) + n) stackOverflow();
    SP = static_cast<uint16_t>(SP - n);
  }
  void release(uint32_t n) {  // drop n bytes; the stack never reaches above G
    if (SP + n > GBASE) stackUnderflow();
    SP = static_cast<uint16_t>(SP + n);
  }
  [[noreturn]] static void stackOverflow();
  [[noreturn]] static void stackUnderflow();

  void push16(uint16_t v) {
    reserve(2);
    mem[SP] = static_cast<uint8_t>(v);
    mem[SP + 1] = static_cast<uint8_t>(v >> 8);
  }
  void pushInt(int16_t v) { push16(static_cast<uint16_t>(v)); }
  void pushBool(bool b) { push16(b ? 1 : 0); }
  uint16_t pop16() {
    release(2);
    return static_cast<uint16_t>(mem[SP - 2] | (mem[SP - 1] << 8));
  }
  int16_t popInt() { return static_cast<int16_t>(pop16()); }
  uint16_t top16(uint32_t depth = 0) const {  // the element depth*2 bytes above SP
    uint32_t a = SP + depth * 2;
    if (a + 2 > GBASE) stackUnderflow();
    return static_cast<uint16_t>(mem[a] | (mem[a + 1] << 8));
  }
  void push32(uint32_t v) { reserve(4); std::memcpy(mem + SP, &v, 4); }
  uint32_t pop32() {
    release(4);
    uint32_t v;
    std::memcpy(&v, mem + SP - 4, 4);
    return v;
  }
  void pushReal(float f) { uint32_t v; std::memcpy(&v, &f, 4); push32(v); }
  float popReal() { uint32_t v = pop32(); float f; std::memcpy(&f, &v, 4); return f; }
  void pushSet(const uint8_t* s) { reserve(16); std::memcpy(mem + SP, s, 16); }
  void popSet(uint8_t* s) { release(16); std::memcpy(s, mem + SP - 16, 16); }

  // ---- where the program is (for routines that report or trace)
  int currentLine() const;
  const std::string& currentRoutineName() const;

  // Put the memory and registers into the state at program start (after the
  // loader has built prog).
  void reset();
};

// Load, run, report: the whole of a run once the options are set.  The
// load errors, run-time errors and traceback go to stdErr; the result is
// the exit status.
int runProgram(Machine& m);
