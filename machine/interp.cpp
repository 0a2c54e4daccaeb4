// The interpreter: one loop over the decoded instructions, with the
// instruction pointer, stack pointer and frame base in locals.  Values on
// the stack have their memory image (little-endian), so an argument pushed
// by the caller is read in place by the callee.
#include "machine/interp.h"

#include <bit>
#include <cmath>
#include <csignal>
#include <cstdio>

#include "base/failures.h"
#include "machine/fuse.h"
#include "machine/listing.h"
#include "machine/machine.h"
#include "machine/runtime.h"

// The load and store helpers copy host integers straight to and from memory, so another byte order
// would change what the program sees when it reads a word bytewise.
static_assert(std::endian::native == std::endian::little, "the machine's memory image is little-endian");

// Of a type that a signal handler may set; POLL looks at it on backward jumps and calls, and
// HostFile::readSome before each read, and both end the run with FAIL_ABORTED.
volatile std::sig_atomic_t interruptRequested = 0;

namespace {

// The failure helpers are kept cold and out of line, so the building of messages does not weigh on
// the handlers that call them.
[[noreturn]] __attribute__((cold, noinline)) void overflow() { runError(FAIL_RANGE, "integer overflow"); }
// Takes the bounds as well as the value, so callers that run fused code must have the operands of
// the right check at hand.
[[noreturn]] __attribute__((cold, noinline)) void rangeError(int32_t v, int32_t lo, int32_t hi) {
  runError(FAIL_RANGE, "value " + std::to_string(v) + " not in " + std::to_string(lo) + ".." + std::to_string(hi));
}
[[noreturn]] __attribute__((cold, noinline)) void setElement(int32_t v) {
  runError(FAIL_RANGE, "set element " + std::to_string(v) + " not in 0..127");
}
[[noreturn]] __attribute__((cold, noinline)) void divZero() { runError(FAIL_DIVISION_BY_ZERO); }
[[noreturn]] __attribute__((cold, noinline)) void realOverflow() { runError(FAIL_REAL_OVERFLOW); }
[[noreturn]] __attribute__((cold, noinline)) void realInvalid(const char* what) {
  runError(FAIL_INVALID_REAL_OP, what);
}
// Address 0 gets its own wording, because nil is the likelier mistake than a stray address.
[[noreturn]] __attribute__((cold, noinline)) void badPointer(uint32_t a) {
  runError(FAIL_INVALID_POINTER, a == 0 ? "nil pointer" : "invalid pointer " + std::to_string(a));
}

// memcpy carries the value because an address may be odd; a cast pointer would need alignment, and
// compilers turn this into one plain load.
inline uint16_t ld16(const uint8_t* M, uint32_t a) {
  uint16_t v;
  std::memcpy(&v, M + a, 2);
  return v;
}
inline void st16(uint8_t* M, uint32_t a, uint16_t v) { std::memcpy(M + a, &v, 2); }
inline uint32_t ld32(const uint8_t* M, uint32_t a) {
  uint32_t v;
  std::memcpy(&v, M + a, 4);
  return v;
}
inline void st32(uint8_t* M, uint32_t a, uint32_t v) { std::memcpy(M + a, &v, 4); }
inline float ldR(const uint8_t* M, uint32_t a) {
  float v;
  std::memcpy(&v, M + a, 4);
  return v;
}
inline void stR(uint8_t* M, uint32_t a, float v) { std::memcpy(M + a, &v, 4); }

// [a, a + w) inside 0x0100..0xFFFF, in one unsigned comparison.
inline void chk(uint32_t a, uint32_t w) {
  // An address below GUARDEND wraps to a huge number and fails the same test as one too high. For
  // w = 2, address 0xFFFF gives 0xFEFF, just above the limit 0xFEFE, while 0xFFFE passes.
  if (a - GUARDEND > MEMSIZE - GUARDEND - w) Machine::badAccess(a, w);
}

// A finite result of real arithmetic, else 205 (overflow) or 207 (NaN).
inline float realResult(float r) {
  // Returns only for finite values, so handlers call it before they move sp or store the result.
  if (!std::isfinite(r)) {
    if (std::isnan(r)) realInvalid("invalid real operation");
    realOverflow();
  }
  return r;
}

// r is the exact result in 32 bits. 32767 + 1 gives 32768, which stops the run, or under wrap
// keeps its low 16 bits 0x8000 and becomes -32768.
inline int16_t intResult(int32_t r, bool wrap) {
  if (r < -32768 || r > 32767) {
    if (!wrap) overflow();
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(r) & 0xFFFF));
  }
  return static_cast<int16_t>(r);
}

// Relation k of the comparisons (0 EQU, 1 NEQ, 2 LES, 3 LEQ, 4 GRT, 5 GEQ).
template <typename T>
inline bool relation(int k, T l, T r) {
  // The handlers get k by subtracting the first opcode of a group of six, so each group must stand
  // in the enum in this order. Memory comparisons pass memcmp's result as l and 0 as r.
  switch (k) {
    case 0: return l == r;
    case 1: return l != r;
    case 2: return l < r;
    case 3: return l <= r;
    case 4: return l > r;
    default: return l >= r;
  }
}

inline int16_t realToInt(double r, const char* what) {
  // Tested before the cast, since converting a value outside the target's range is undefined.
  // -32768.0 is allowed and 32768.0 is not; NaN needs its own test, as comparisons with it are
  // false.
  if (std::isnan(r) || r < -32768.0 || r >= 32768.0) realInvalid(what);
  return static_cast<int16_t>(r);
}

}  // namespace

// Dispatch through label addresses where the compiler has them
// (-DBRIXRUN_THREADED=0 builds the portable switch).
#ifndef BRIXRUN_THREADED
#if defined(__GNUC__) || defined(__clang__)
#define BRIXRUN_THREADED 1
#else
#define BRIXRUN_THREADED 0
#endif
#endif

// Every op in the order of enum Op, for the table of handler addresses.
#define BRIXRUN_OPS(X) \
  X(OP_LDC2) X(OP_LDC4) X(OP_LCA) X(OP_LAO) X(OP_LAR) X(OP_LDO1) X(OP_LDO2) X(OP_LDO4) X(OP_LDO16) \
  X(OP_LDR1) X(OP_LDR2) X(OP_LDR4) X(OP_LDR16) X(OP_LDL1) X(OP_LDL2) X(OP_LDL4) X(OP_LDL16) \
  X(OP_LDI1) X(OP_LDI2) X(OP_LDI4) X(OP_LDI16) X(OP_STO1) X(OP_STO2) X(OP_STO4) X(OP_STO16) \
  X(OP_STR1) X(OP_STR2) X(OP_STR4) X(OP_STR16) X(OP_STL1) X(OP_STL2) X(OP_STL4) X(OP_STL16) \
  X(OP_STI1) X(OP_STI2) X(OP_STI4) X(OP_STI16) X(OP_RES) X(OP_DUP) X(OP_DEL) X(OP_MVS) X(OP_MOV) \
  X(OP_MVL) X(OP_MVR) X(OP_IXA) X(OP_INCI) X(OP_INCC) X(OP_INCB) X(OP_INCA) X(OP_INCR) X(OP_DECI) \
  X(OP_DECC) X(OP_DECB) X(OP_DECA) X(OP_DECR) X(OP_FPT) X(OP_EOF) X(OP_ADI) X(OP_SBI) X(OP_MPI) \
  X(OP_DVI) X(OP_MOD) X(OP_NGI) X(OP_ABI) X(OP_SQI) X(OP_ODD) X(OP_ADA) X(OP_SBA) X(OP_MSK) \
  X(OP_AND) X(OP_IOR) X(OP_NOT) X(OP_ADR) X(OP_SBR) X(OP_MPR) X(OP_DVR) X(OP_NGR) X(OP_ABR) \
  X(OP_SQR) X(OP_FLT) X(OP_FLO) X(OP_TRC) X(OP_RND) X(OP_SGS) X(OP_SRS) X(OP_UNI) X(OP_INT) \
  X(OP_DIF) X(OP_INN) X(OP_EQUI) X(OP_NEQI) X(OP_LESI) X(OP_LEQI) X(OP_GRTI) X(OP_GEQI) X(OP_EQUU) \
  X(OP_NEQU) X(OP_LESU) X(OP_LEQU) X(OP_GRTU) X(OP_GEQU) X(OP_EQUB) X(OP_NEQB) X(OP_LESB) \
  X(OP_LEQB) X(OP_GRTB) X(OP_GEQB) X(OP_EQUR) X(OP_NEQR) X(OP_LESR) X(OP_LEQR) X(OP_GRTR) \
  X(OP_GEQR) X(OP_EQUS) X(OP_NEQS) X(OP_LESS) X(OP_LEQS) X(OP_GRTS) X(OP_GEQS) X(OP_EQUM) \
  X(OP_NEQM) X(OP_LESM) X(OP_LEQM) X(OP_GRTM) X(OP_GEQM) X(OP_CHKI) X(OP_CHKA) X(OP_CKB) X(OP_CER) \
  X(OP_UJP) X(OP_FJP) X(OP_XJP) X(OP_XJC) X(OP_ENT) X(OP_CUP) X(OP_CGP) X(OP_LPP) X(OP_CXP) \
  X(OP_RET) X(OP_CSP) X(OP_STP) X(OP_JEQI) X(OP_JNEI) X(OP_JLSI) X(OP_JLEI) X(OP_JGTI) X(OP_JGEI) \
  X(OP_IDX3) X(OP_IDX2) X(OP_ADC) X(OP_SBC) X(OP_LDOC) X(OP_LDLC) X(OP_LDLL) X(OP_LAOO) X(OP_ADO) \
  X(OP_SBO) X(OP_MPO) X(OP_ADRO) X(OP_MPRO) X(OP_LDADD) X(OP_LDCK) X(OP_ADIS) X(OP_STOJ) X(OP_IXL) \
  X(OP_IDXO) X(OP_IDXOL) X(OP_JOC) X(OP_STIC) X(OP_LAIX) X(OP_FOR) X(OP_LDMPR) X(OP_LAIXL) X(OP_FAIL)
// Takes the address of a label, a GNU extension. The table is indexed by the opcode, so a new op
// must enter BRIXRUN_OPS at its place in the enum; the size assertion notices a missing entry but
// not two that are swapped.
#define BRIXRUN_LABEL(OP) &&L_##OP,

namespace {

// Prints the instruction before it is carried out. sp and fb come as arguments because run keeps
// them in locals, and the copies in m may be out of date; a traceLimit of 0 means no limit.
void traceStep(Machine& m, uint32_t pc, uint16_t sp, uint16_t fb) {
  if (m.opt.traceLimit && m.traced >= m.opt.traceLimit) return;
  m.traced++;
  char buf[64];
  std::snprintf(buf, sizeof buf, "  sp=%u fb=%u line %d\n", sp, fb, m.prog.line[pc]);
  m.stdErr.puts(instrText(m.prog, pc));
  m.stdErr.puts(buf);
}

// TRACE prints every instruction; COUNT counts them into m.steps.
// The stack moves by PAR elements over a run-time routine (POSITION
// excepted, whose PAR does not count the file it pops).
void traceCsp(Machine& m, const RtRoutine& rt, uint16_t before) {
  // The stack grows downwards, so a routine that pops raises SP: from 1000 to 1004 counts as 2
  // elements removed. A routine that leaves more than it takes gives a negative number.
  int moved = (static_cast<int>(m.SP) - before) / 2;
  if (moved == rt.par || std::strcmp(rt.name, "FPO") == 0) return;
  m.stdErr.puts("brixrun: CSP " + std::string(rt.name) + " removed " + std::to_string(moved) +
                " stack elements, its PAR says " + std::to_string(rt.par) + "\n");
}

// TRACE and COUNT are template arguments, so a plain run carries no test for either. The registers
// live in locals: whatever works on m needs SYNC before it, and sp and hp must be read back
// afterwards if it may have changed them. The loop ends at OP_STP, at a return to RETURNHALT or by
// an exception.
template <bool TRACE, bool COUNT>
void run(Machine& m) {
  uint8_t* const M = m.mem;
  const Instr* const code = m.prog.code.data();
  // Bounds the return addresses that OP_RET reads from memory.
  const uint32_t ncode = static_cast<uint32_t>(m.prog.code.size());
  const bool wrap = m.opt.wrap;
  const Instr* ip = code + m.PC;
  uint16_t sp = m.SP;
  uint16_t fb = m.FB;
  // Wider than the 16-bit register, so that hp plus a size cannot wrap around in NEED and in
  // OP_ENT.
  uint32_t hp = m.HP;
  // Backward jumps and calls left before the step limit (if any) stops the run.
  int64_t budget = m.opt.stepLimit > 0 ? m.opt.stepLimit : INT64_MAX;

// The stack: a push may not pass HP (202).
#define NEED(n) \
  if (sp < hp + (n)) Machine::stackOverflow()
// v is expanded after sp has moved, so a value that itself lies at sp must be fetched beforehand,
// as OP_DUP does.
#define PUSH16(v)    \
  do {               \
    NEED(2);         \
    sp -= 2;         \
    st16(M, sp, (v)); \
  } while (0)
// TOPI is the top element and SECI the one below it, both read as signed and neither popped.
#define TOPI() static_cast<int16_t>(ld16(M, sp))
#define SECI() static_cast<int16_t>(ld16(M, sp + 2u))
// hp is missing here because the loop never changes it; it is only read back from m.
#define SYNC()                                          \
  do {                                                  \
    m.PC = static_cast<uint32_t>(ip - code);            \
    m.SP = sp;                                          \
    m.FB = fb;                                          \
  } while (0)
// Both flags are joined into one rarely taken test. With a step limit of 3, three polls pass and
// the fourth stops the run. timerPoll may move the stack and heap tops, so both are reloaded; a
// change to m.FB would go unseen here.
#define POLL()                                                                    \
  if (__builtin_expect(--budget < 0, 0) || __builtin_expect(interruptRequested | m.timerArmed, 0)) { \
    SYNC();                                                                       \
    if (interruptRequested) runError(FAIL_ABORTED);                               \
    if (budget < 0) runError(FAIL_ABORTED, "step limit reached");                 \
    timerPoll(m);                                                \
    sp = m.SP;                                                   \
    hp = m.HP;                                                   \
  }

// Jump to instruction T, polling when it is not ahead (a loop); pointers are
// compared, as an index would cost a division by the record size.
#define JUMPTO(T)                               \
  do {                                          \
    const Instr* to = code + (T);               \
    if (to <= ip) POLL();                       \
    ip = to;                                    \
  } while (0)

// Every handler ends with NEXT() (on to the next instruction) or DISPATCH()
// (ip is set).  Under GCC and clang each of them jumps straight to the next
// handler through a table of label addresses, which gives every handler its
// own indirect branch to predict; elsewhere the loop's switch dispatches.
#define STEPHOOKS()                                                                  \
  do {                                                                               \
    if constexpr (TRACE) traceStep(m, static_cast<uint32_t>(ip - code), sp, fb);   \
    if constexpr (COUNT) m.steps++;                                                  \
  } while (0)
#if BRIXRUN_THREADED
// Each handler gets a case and a label: the labels are jumped to, and the switch merely holds the
// bodies.
#define CASE(OP) case OP: L_##OP:
#define DISPATCH()              \
  do {                          \
    STEPHOOKS();                \
    goto* HANDLER[ip->op];      \
  } while (0)
  // Must list handlers by opcode value, since DISPATCH uses ip->op as the index without any test.
  static const void* const HANDLER[] = {BRIXRUN_OPS(BRIXRUN_LABEL)};
  static_assert(sizeof HANDLER / sizeof HANDLER[0] == OP_COUNT, "a handler for each op, in the order of enum Op");
#else
#define CASE(OP) case OP:
// Goes back to the top of the for loop, where the hooks and the switch stand, so it must not be
// used inside a loop of a handler's own.
#define DISPATCH() continue
#endif
// A bare block instead of do ... while (0), because the continue that DISPATCH may stand for would
// only leave that inner loop.
#define NEXT() \
  {            \
    ++ip;      \
    DISPATCH(); \
  }

  // Failures leave the handlers as exceptions; the catch at the end puts the local registers back
  // into m first.
  try {
    for (;;) {
#if BRIXRUN_THREADED
      DISPATCH();
#else
      STEPHOOKS();
#endif
      switch (ip->op) {
        // ---- constants and addresses
        CASE(OP_LDC2) PUSH16(static_cast<uint16_t>(ip->a)); NEXT();
        // Pushes both halves at once, so the constant already has the byte order of a value loaded
        // from memory.
        CASE(OP_LDC4)
          NEED(4);
          sp -= 4;
          st32(M, sp, static_cast<uint32_t>(ip->a));
          NEXT();
        CASE(OP_LCA)
        CASE(OP_LAO) PUSH16(static_cast<uint16_t>(ip->a)); NEXT();
        CASE(OP_LAR) {
          uint16_t b = fb;
          // The word at a frame base is the static link, so x steps lead x levels outwards; x = 0
          // stays in the current frame. Variables are then addressed downwards from that base.
          for (int k = ip->x; k > 0; k--) b = ld16(M, b);
          PUSH16(static_cast<uint16_t>(b - ip->a));
          NEXT();
        }

// One pattern for the four widths. A single byte is widened to a whole stack element, and the
// address is checked before sp moves. The 16-byte copy uses memmove, as the source may overlap the
// new top of the stack.
#define LOADS(NAME, ADDR, PRE, CHK)                                                 \
  CASE(NAME##1) { PRE; uint32_t a = (ADDR); CHK(a, 1); PUSH16(M[a]); NEXT(); }    \
  CASE(NAME##2) { PRE; uint32_t a = (ADDR); CHK(a, 2); PUSH16(ld16(M, a)); NEXT(); } \
  CASE(NAME##4) {                                                                \
    PRE;                                                                         \
    uint32_t a = (ADDR);                                                         \
    CHK(a, 4);                                                                   \
    NEED(4);                                                                     \
    sp -= 4;                                                                     \
    std::memcpy(M + sp, M + a, 4);                                               \
    NEXT();                                                                       \
  }                                                                              \
  CASE(NAME##16) {                                                               \
    PRE;                                                                         \
    uint32_t a = (ADDR);                                                         \
    CHK(a, 16);                                                                  \
    NEED(16);                                                                    \
    sp -= 16;                                                                    \
    std::memmove(M + sp, M + a, 16);                                             \
    NEXT();                                                                       \
  }
// A 1-byte store takes the low byte of the element but still pops 2, so the stack stays in whole
// elements. sp moves after the copy, since the source lies at sp.
#define STORES(NAME, ADDR, PRE, CHK)                                                      \
  CASE(NAME##1) { PRE; uint32_t a = (ADDR); CHK(a, 1); M[a] = M[sp]; sp += 2; NEXT(); }  \
  CASE(NAME##2) { PRE; uint32_t a = (ADDR); CHK(a, 2); std::memcpy(M + a, M + sp, 2); sp += 2; NEXT(); } \
  CASE(NAME##4) { PRE; uint32_t a = (ADDR); CHK(a, 4); std::memcpy(M + a, M + sp, 4); sp += 4; NEXT(); } \
  CASE(NAME##16) { PRE; uint32_t a = (ADDR); CHK(a, 16); std::memmove(M + a, M + sp, 16); sp += 16; NEXT(); }
#define NOPRE (void)0
// Absolute addresses were checked by the loader; the others are checked here.
#define NOCHK(a, w) (void)0
// Declares b in the handler's own block, which the ADDR argument then uses; this is why PRE is
// expanded ahead of ADDR.
#define FRAMEBASE                          \
  uint16_t b = fb;                         \
  for (int k = ip->x; k > 0; k--) b = ld16(M, b)

        // Offsets from a frame base are cut to 16 bits before chk sees them, so a difference below
        // 0 turns into a high address and not into an index outside the array.
        LOADS(OP_LDO, static_cast<uint32_t>(ip->a), NOPRE, NOCHK)
        LOADS(OP_LDL, static_cast<uint16_t>(fb - ip->a), NOPRE, chk)
        LOADS(OP_LDR, static_cast<uint16_t>(b - ip->a), FRAMEBASE, chk)
        STORES(OP_STO, static_cast<uint32_t>(ip->a), NOPRE, NOCHK)
        STORES(OP_STL, static_cast<uint16_t>(fb - ip->a), NOPRE, chk)
        STORES(OP_STR, static_cast<uint16_t>(b - ip->a), FRAMEBASE, chk)

        // LDI o: [a] -> [value at a + o]; STI: [a, v] -> [].  One case per
        // width, so that the copies are inlined.
#define LDI(OP, W, ON)                                        \
  CASE(OP) {                                                  \
    uint32_t a = static_cast<uint16_t>(ld16(M, sp) + ip->a);    \
    chk(a, W);                                                \
    NEED(ON - 2);                                             \
    sp = static_cast<uint16_t>(sp + 2 - ON);                  \
    if (W == 1)                                               \
      st16(M, sp, M[a]);                                      \
    else                                                      \
      std::memmove(M + sp, M + a, W);                         \
    NEXT();                                                    \
  }
#define STI(OP, W, ON)                                        \
  CASE(OP) {                                                  \
    uint32_t a = ld16(M, sp + ON);                            \
    chk(a, W);                                                \
    std::memmove(M + a, M + sp, W);                           \
    sp = static_cast<uint16_t>(sp + ON + 2);                  \
    NEXT();                                                    \
  }
        LDI(OP_LDI1, 1, 2)
        LDI(OP_LDI2, 2, 2)
        LDI(OP_LDI4, 4, 4)
        LDI(OP_LDI16, 16, 16)
        STI(OP_STI1, 1, 2)
        STI(OP_STI2, 2, 2)
        STI(OP_STI4, 4, 4)
        STI(OP_STI16, 16, 16)

        CASE(OP_RES)
          NEED(static_cast<uint32_t>(ip->a));
          // The reserved space is cleared, so leftovers of earlier calls cannot show through.
          sp = static_cast<uint16_t>(sp - ip->a);
          std::memset(M + sp, 0, static_cast<size_t>(ip->a));
          NEXT();
        CASE(OP_DUP) {
          uint16_t v = ld16(M, sp);
          PUSH16(v);
          NEXT();
        }
        CASE(OP_DEL) sp += 2; NEXT();
        CASE(OP_MVS) {
          uint32_t a = ld16(M, sp);
          uint32_t n = static_cast<uint32_t>(ip->a);
          // A string of 5 bytes takes 6 on the stack, with the spare byte set to 0 below, so sp
          // stays even.
          uint32_t padded = (n + 1) & ~1u;
          chk(a, n);
          // The address is popped before the room is tested, so its 2 bytes count towards the
          // copy.
          sp += 2;
          NEED(padded);
          sp = static_cast<uint16_t>(sp - padded);
          // The source may itself lie on the stack where the copy goes, hence memmove.
          std::memmove(M + sp, M + a, n);
          if (padded != n) M[sp + n] = 0;
          NEXT();
        }
        CASE(OP_MOV) {
          uint32_t src = ld16(M, sp), dst = ld16(M, sp + 2u);
          uint32_t n = static_cast<uint32_t>(ip->a);
          // Both areas are checked in full before the first byte moves, so a bad address leaves
          // memory unchanged.
          chk(src, n);
          chk(dst, n);
          std::memmove(M + dst, M + src, n);
          sp += 4;
          NEXT();
        }
        CASE(OP_MVL)
        CASE(OP_MVR) {
          int32_t n = TOPI();
          // The copying direction is part of the result when the areas overlap, so memmove would
          // not do. Going upwards with dst = src + 1, OP_MVL spreads the first byte over the whole
          // target, while OP_MVR shifts the contents intact.
          uint32_t dst = ld16(M, sp + 2u), src = ld16(M, sp + 4u);
          sp += 6;
          // A length of 0 or less moves nothing and checks no address, but the three operands are
          // gone all the same.
          if (n > 0) {
            uint32_t un = static_cast<uint32_t>(n);
            chk(src, un);
            chk(dst, un);
            if (ip->op == OP_MVL)
              for (uint32_t i = 0; i < un; i++) M[dst + i] = M[src + i];
            else
              for (uint32_t i = un; i-- > 0;) M[dst + i] = M[src + i];
          }
          NEXT();
        }
        CASE(OP_IXA) {
          int64_t i = TOPI();
          uint32_t a = ld16(M, sp + 2u);
          sp += 2;
          // The product is formed in 64 bits and the sum cut to 16, so a negative index works:
          // base 1000, index -2 and size 4 give 992. The address is checked when it is used, not
          // here.
          st16(M, sp, static_cast<uint16_t>((a + static_cast<uint64_t>(i * ip->a)) & 0xFFFF));
          NEXT();
        }

        // The operand is changed in place, so the stack pointer stays and no room is needed.
        CASE(OP_INCI) st16(M, sp, static_cast<uint16_t>(intResult(TOPI() + ip->a, wrap))); NEXT();
        CASE(OP_DECI) st16(M, sp, static_cast<uint16_t>(intResult(TOPI() - ip->a, wrap))); NEXT();
        CASE(OP_INCC)
        CASE(OP_DECC) {
          // Characters stop the run outside 0..255, whatever the wrap option says: 255 + 1 is an
          // error and not 0.
          int32_t v = ld16(M, sp) + (ip->op == OP_INCC ? ip->a : -ip->a);
          if (v < 0 || v > 255) rangeError(v, 0, 255);
          st16(M, sp, static_cast<uint16_t>(v));
          NEXT();
        }
        CASE(OP_INCB)
        CASE(OP_DECB) {
          // Any nonzero element counts as 1 before the step, so incrementing a true value fails
          // however it is stored.
          int32_t v = (ld16(M, sp) != 0) + (ip->op == OP_INCB ? ip->a : -ip->a);
          if (v < 0 || v > 1) rangeError(v, 0, 1);
          st16(M, sp, static_cast<uint16_t>(v));
          NEXT();
        }
        // Address steps wrap at 16 bits without a report; a load or store through the result does
        // the checking.
        CASE(OP_INCA) st16(M, sp, static_cast<uint16_t>(ld16(M, sp) + ip->a)); NEXT();
        CASE(OP_DECA) st16(M, sp, static_cast<uint16_t>(ld16(M, sp) - ip->a)); NEXT();
        CASE(OP_INCR) stR(M, sp, realResult(ldR(M, sp) + static_cast<float>(ip->a))); NEXT();
        CASE(OP_DECR) stR(M, sp, realResult(ldR(M, sp) - static_cast<float>(ip->a))); NEXT();

        CASE(OP_FPT) {
          uint16_t f = ld16(M, sp);
          SYNC();
          // Works on m, hence the SYNC before it, and the heap top is read back after it. sp is
          // not, so the file's address is still at the top and gets replaced by the address just
          // behind its FCBSIZE bytes.
          fileBuffer(m, f);
          hp = m.HP;
          st16(M, sp, static_cast<uint16_t>(f + FCBSIZE));
          NEXT();
        }
        CASE(OP_EOF) {
          uint16_t f = ld16(M, sp);
          SYNC();
          // The answer is held in a local because hp has to be read back before the file's address
          // is overwritten.
          bool e = fileEof(m, f);
          hp = m.HP;
          st16(M, sp, e ? 1 : 0);
          NEXT();
        }

        // ---- integer arithmetic: [i, j] -> [k]
        CASE(OP_ADI) {
          // Computed before sp moves, because both operands are read relative to sp; on an
          // overflow they are still on the stack. The other two-operand handlers keep to the same
          // order.
          int16_t r = intResult(SECI() + TOPI(), wrap);
          sp += 2;
          st16(M, sp, static_cast<uint16_t>(r));
          NEXT();
        }
        CASE(OP_SBI) {
          int16_t r = intResult(SECI() - TOPI(), wrap);
          sp += 2;
          st16(M, sp, static_cast<uint16_t>(r));
          NEXT();
        }
        CASE(OP_MPI) {
          // The largest product, -32768 times -32768, is 1073741824 and fits the 32-bit int.
          int16_t r = intResult(SECI() * TOPI(), wrap);
          sp += 2;
          st16(M, sp, static_cast<uint16_t>(r));
          NEXT();
        }
        CASE(OP_DVI) {
          int32_t j = TOPI(), i = SECI();
          if (j == 0) divZero();
          // Truncates towards 0, so -7 / 2 is -3. The one quotient out of range is -32768 / -1 =
          // 32768, which intResult catches.
          int16_t r = intResult(i / j, wrap);
          sp += 2;
          st16(M, sp, static_cast<uint16_t>(r));
          NEXT();
        }
        CASE(OP_MOD) {
          int32_t j = TOPI(), i = SECI();
          if (j == 0) divZero();
          if (j < 0) runError(FAIL_RANGE, "mod by a negative number " + std::to_string(j));
          int32_t r = i % j;
          // C++ gives the remainder the sign of i; adding j brings it into 0..j - 1. For -7 mod 3
          // the remainder -1 becomes 2.
          if (r < 0) r += j;
          sp += 2;
          st16(M, sp, static_cast<uint16_t>(r));
          NEXT();
        }
        // -32768 has no positive counterpart: it overflows, or under wrap stays -32768. The same
        // holds for OP_ABI.
        CASE(OP_NGI) st16(M, sp, static_cast<uint16_t>(intResult(-TOPI(), wrap))); NEXT();
        CASE(OP_ABI) {
          int32_t v = TOPI();
          st16(M, sp, static_cast<uint16_t>(intResult(v < 0 ? -v : v, wrap)));
          NEXT();
        }
        CASE(OP_SQI) {
          int32_t v = TOPI();
          st16(M, sp, static_cast<uint16_t>(intResult(v * v, wrap)));
          NEXT();
        }
        // The low bit also answers for negative numbers in two's complement: -3 is 0xFFFD and
        // gives 1.
        CASE(OP_ODD) st16(M, sp, ld16(M, sp) & 1); NEXT();
        CASE(OP_ADA) {
          uint16_t r = static_cast<uint16_t>(ld16(M, sp + 2u) + ld16(M, sp));
          sp += 2;
          st16(M, sp, r);
          NEXT();
        }
        CASE(OP_SBA) {
          uint16_t r = static_cast<uint16_t>(ld16(M, sp + 2u) - ld16(M, sp));
          sp += 2;
          st16(M, sp, r);
          NEXT();
        }
        CASE(OP_MSK) {
          // Works bit by bit, unlike OP_AND: 2 and 1 give 0 here.
          uint16_t r = ld16(M, sp + 2u) & ld16(M, sp);
          sp += 2;
          st16(M, sp, r);
          NEXT();
        }
        CASE(OP_AND) {
          // Both operands are reduced to true or false first, so the result is exactly 0 or 1, and
          // 2 and 1 give 1.
          const bool a = ld16(M, sp + 2u) != 0, b = ld16(M, sp) != 0;
          uint16_t r = a && b;
          sp += 2;
          st16(M, sp, r);
          NEXT();
        }
        CASE(OP_IOR) {
          const bool a = ld16(M, sp + 2u) != 0, b = ld16(M, sp) != 0;
          uint16_t r = a || b;
          sp += 2;
          st16(M, sp, r);
          NEXT();
        }
        CASE(OP_NOT) st16(M, sp, ld16(M, sp) == 0); NEXT();

        // ---- reals: [r1, r2] -> [r]
        CASE(OP_ADR) {
          float r = realResult(ldR(M, sp + 4u) + ldR(M, sp));
          sp += 4;
          stR(M, sp, r);
          NEXT();
        }
        CASE(OP_SBR) {
          float r = realResult(ldR(M, sp + 4u) - ldR(M, sp));
          sp += 4;
          stR(M, sp, r);
          NEXT();
        }
        CASE(OP_MPR) {
          float r = realResult(ldR(M, sp + 4u) * ldR(M, sp));
          sp += 4;
          stR(M, sp, r);
          NEXT();
        }
        CASE(OP_DVR) {
          float d = ldR(M, sp);
          // Tested first, because the division would yield infinity and be reported as an
          // overflow. Negative zero compares equal to 0 and is caught as well.
          if (d == 0.0f) divZero();
          float r = realResult(ldR(M, sp + 4u) / d);
          sp += 4;
          stR(M, sp, r);
          NEXT();
        }
        // Changing or clearing the sign cannot make a finite real infinite, so this and OP_ABR
        // need no realResult.
        CASE(OP_NGR) stR(M, sp, -ldR(M, sp)); NEXT();
        CASE(OP_ABR) stR(M, sp, std::fabs(ldR(M, sp))); NEXT();
        CASE(OP_SQR) {
          float v = ldR(M, sp);
          stR(M, sp, realResult(v * v));
          NEXT();
        }
        CASE(OP_FLT) {
          // Fetched before sp moves; the real is 2 bytes larger than the integer it replaces. A
          // float holds each 16-bit integer exactly.
          float r = static_cast<float>(TOPI());
          NEED(2);
          sp -= 2;
          stR(M, sp, r);
          NEXT();
        }
        CASE(OP_FLO) {  // [i, r] -> [r(i), r]
          // The upper real is saved first, since it moves down by 2 bytes to let the integer
          // beneath it grow into a real at sp + 4.
          uint32_t top = ld32(M, sp);
          float r = static_cast<float>(static_cast<int16_t>(ld16(M, sp + 4u)));
          NEED(2);
          sp -= 2;
          st32(M, sp, top);
          stR(M, sp + 4u, r);
          NEXT();
        }
        CASE(OP_TRC) {
          // The fraction goes before the range test, so 32767.9 gives 32767 and -32768.9 gives
          // -32768.
          int16_t v = realToInt(std::trunc(static_cast<double>(ldR(M, sp))), "trunc of a real out of range");
          sp += 2;
          st16(M, sp, static_cast<uint16_t>(v));
          NEXT();
        }
        CASE(OP_RND) {
          // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. 32767.5 rounds to 32768 and
          // is refused.
          int16_t v = realToInt(std::round(static_cast<double>(ldR(M, sp))), "round of a real out of range");
          sp += 2;
          st16(M, sp, static_cast<uint16_t>(v));
          NEXT();
        }

        // ---- sets
        CASE(OP_SGS) {
          int32_t v = TOPI();
          if (v < 0 || v > 127) setElement(v);
          // The 16-byte set takes the place of the 2-byte element, so 14 more bytes are enough.
          NEED(14);
          sp -= 14;
          std::memset(M + sp, 0, 16);
          // Element e is bit e & 7 of byte e >> 3: element 10 sets bit 2 of byte 1, the value
          // 0x04. The other set handlers rely on the same layout.
          M[sp + static_cast<uint32_t>(v >> 3)] = static_cast<uint8_t>(1u << (v & 7));
          NEXT();
        }
        CASE(OP_SRS) {
          // Both bounds are read before the clearing below overwrites them.
          int32_t hi = TOPI(), lo = SECI();
          NEED(12);
          sp -= 12;
          std::memset(M + sp, 0, 16);
          // An empty range such as 5..3 gives the empty set, and its bounds are then not checked
          // at all.
          if (lo <= hi) {
            if (lo < 0 || lo > 127) setElement(lo);
            if (hi < 0 || hi > 127) setElement(hi);
            for (int32_t e = lo; e <= hi; e++) M[sp + static_cast<uint32_t>(e >> 3)] |= static_cast<uint8_t>(1u << (e & 7));
          }
          NEXT();
        }
        // The result is built in the lower set, the left operand, and the right one is popped;
        // OP_INT and OP_DIF work alike.
        CASE(OP_UNI)
          for (uint32_t i = 0; i < 16; i++) M[sp + 16 + i] |= M[sp + i];
          sp += 16;
          NEXT();
        CASE(OP_INT)
          for (uint32_t i = 0; i < 16; i++) M[sp + 16 + i] &= M[sp + i];
          sp += 16;
          NEXT();
        // Clears in the left set what the right one contains, so the order of the operands matters
        // here.
        CASE(OP_DIF)
          for (uint32_t i = 0; i < 16; i++) M[sp + 16 + i] &= static_cast<uint8_t>(~M[sp + i]);
          sp += 16;
          NEXT();
        CASE(OP_INN) {
          int32_t e = static_cast<int16_t>(ld16(M, sp + 16u));
          // An element outside 0..127 is simply not in the set and no error, unlike in OP_SGS. The
          // range test must come first, as it keeps the shift and the byte index valid.
          bool in = e >= 0 && e <= 127 && (M[sp + static_cast<uint32_t>(e >> 3)] >> (e & 7) & 1);
          // Drops the set and leaves sp on the element, whose place the answer takes.
          sp += 16;
          st16(M, sp, in);
          NEXT();
        }

        // ---- comparisons: [left, right] -> [b]
// One case per relation, so that no second dispatch picks it.
#define COMPARE1(OP, T, CONV, REL)                         \
  CASE(OP) {                                               \
    T r = CONV(ld16(M, sp)), l = CONV(ld16(M, sp + 2u));   \
    sp += 2;                                               \
    st16(M, sp, l REL r);                                  \
    NEXT();                                                 \
  }
// L is the suffix that completes the six opcode names, and CONV decides how the 16 bits are read.
#define COMPARE2(L, T, CONV)            \
  COMPARE1(OP_EQU##L, T, CONV, ==)      \
  COMPARE1(OP_NEQ##L, T, CONV, !=)      \
  COMPARE1(OP_LES##L, T, CONV, <)       \
  COMPARE1(OP_LEQ##L, T, CONV, <=)      \
  COMPARE1(OP_GRT##L, T, CONV, >)       \
  COMPARE1(OP_GEQ##L, T, CONV, >=)
// The same element 0xFFFF is -1 for ASINT, 65535 for ASUNS and 1 for ASBOOL, so OP_LESI and
// OP_LESU can disagree on equal bits.
#define ASINT(v) static_cast<int16_t>(v)
#define ASUNS(v) static_cast<uint16_t>(v)
#define ASBOOL(v) static_cast<int>((v) != 0)
        COMPARE2(I, int32_t, ASINT)
        COMPARE2(U, uint32_t, ASUNS)
        COMPARE2(B, int, ASBOOL)
        CASE(OP_EQUR) CASE(OP_NEQR) CASE(OP_LESR) CASE(OP_LEQR) CASE(OP_GRTR) CASE(OP_GEQR) {
          float r = ldR(M, sp), l = ldR(M, sp + 4u);
          bool b = relation(ip->op - OP_EQUR, l, r);
          // 8 bytes of reals go and a 2-byte answer comes, which nets 6.
          sp += 6;
          st16(M, sp, b);
          NEXT();
        }
        CASE(OP_EQUS) CASE(OP_NEQS) CASE(OP_LESS) CASE(OP_LEQS) CASE(OP_GRTS) CASE(OP_GEQS) {
          const uint8_t* r = M + sp;
          const uint8_t* l = M + sp + 16;
          bool eq = std::memcmp(l, r, 16) == 0, sub = true, sup = true;
          for (int i = 0; i < 16; i++) {
            // A bit in l that r lacks means l is no subset; the next line asks the same the other
            // way round.
            if (l[i] & ~r[i]) sub = false;
            if (r[i] & ~l[i]) sup = false;
          }
          bool b;
          // k is 0 for equal, 1 for unequal, 2 and 3 for subset, 4 and 5 for superset, with 2 and
          // 4 demanding a proper one. [1] against [1, 2] has sub set and eq clear, so OP_LESS
          // holds; [1] against [2] fulfils OP_NEQS alone.
          int k = ip->op - OP_EQUS;
          if (k < 2)
            b = eq == (k == 0);
          else if (k < 4)
            b = sub && (k == 3 || !eq);
          else
            b = sup && (k == 5 || !eq);
          // Two sets of 16 bytes go and 2 bytes of answer come.
          sp += 30;
          st16(M, sp, b);
          NEXT();
        }
        CASE(OP_EQUM) CASE(OP_NEQM) CASE(OP_LESM) CASE(OP_LEQM) CASE(OP_GRTM) CASE(OP_GEQM) {
          uint32_t ra = ld16(M, sp), la = ld16(M, sp + 2u);
          uint32_t n = static_cast<uint32_t>(ip->a);
          chk(ra, n);
          chk(la, n);
          // memcmp compares as unsigned bytes and the first difference decides; its sign is then
          // held against 0. With n = 0 the areas are equal.
          int c = n ? std::memcmp(M + la, M + ra, n) : 0;
          bool b = relation(ip->op - OP_EQUM, c, 0);
          sp += 2;
          st16(M, sp, b);
          NEXT();
        }

        // ---- checks
        CASE(OP_CHKI) {
          int32_t v = TOPI();
          // The value stays on the stack for the next instruction; the check removes nothing.
          if (v < ip->a || v > ip->b) rangeError(v, ip->a, ip->b);
          NEXT();
        }
        CASE(OP_CHKA) {
          uint32_t a = ld16(M, sp);
          // The bound 32767 stands for the largest address.
          uint32_t hi = ip->b == 32767 ? 0xFFFF : static_cast<uint32_t>(ip->b);
          // Nil passes only when the lower bound is 0 or less. A nonzero address must lie at or
          // above GUARDEND even if the lower bound would allow less.
          if (a == 0) {
            if (ip->a > 0) badPointer(0);
          } else if (a < GUARDEND || a < static_cast<uint32_t>(ip->a) || a > hi) {
            badPointer(a);
          }
          NEXT();
        }
        CASE(OP_CKB) {
          int32_t v = TOPI();
          // Remembered because a miss overwrites the selector below, and OP_CER still wants to
          // name it.
          m.lastSelector = v;
          // A hit pushes 1 above the selector, so that it survives the test; a miss replaces it by
          // 0. The stack is therefore one element higher after a hit.
          if (v >= ip->a && v <= ip->b) {
            PUSH16(1);
          } else {
            st16(M, sp, 0);
          }
          NEXT();
        }
        CASE(OP_CER)
          runError(FAIL_RANGE, "case selector " + std::to_string(m.lastSelector) + " matches no label");

        // ---- jumps
        CASE(OP_UJP)
          JUMPTO(ip->a);
          DISPATCH();
        CASE(OP_FJP) {
          uint16_t b = ld16(M, sp);
          // The condition is popped before the jump, because POLL writes sp back to m and may read
          // it again.
          sp += 2;
          if (b == 0) {
            JUMPTO(ip->a);
            DISPATCH();
          }
          NEXT();
        }
        CASE(OP_XJP) {
          int32_t i = TOPI();
          sp += 2;
          m.lastSelector = i;
          // b is the number of table entries. With the table at 40, selector 2 continues at
          // instruction 42; without this test a wrong selector would jump outside the table.
          if (i < 0 || i >= ip->b) rangeError(i, 0, ip->b - 1);
          // table entries lead back to the arms: only a malformed file
          // loops through them alone, but it must still end
          JUMPTO(ip->a + i);
          DISPATCH();
        }
        CASE(OP_XJC)
          JUMPTO(ip->a);
          DISPATCH();

        // ---- calls
        CASE(OP_ENT) {
          uint32_t n = static_cast<uint32_t>(ip->a);
          // Measured from fb, not sp, since sp is then set to fb - n: the locals lie directly
          // below the mark that the call has just made.
          if (fb < hp + n) Machine::stackOverflow();
          sp = static_cast<uint16_t>(fb - n);
          std::memset(M + sp, 0, n);
          NEXT();
        }
        CASE(OP_CUP)
        CASE(OP_CGP) {
          // Polled before the mark is built, as timerPoll may move sp; this also makes endless
          // recursion count against the step limit.
          POLL();
          uint16_t sl;
          if (ip->op == OP_CUP) {
            // x = 0 makes the caller's own frame the static link, for a routine declared inside
            // the caller; each further step goes one level out. OP_CGP has the link ready in x.
            sl = fb;
            for (int k = ip->x; k > 0; k--) sl = ld16(M, sl);
          } else {
            sl = ip->x;
          }
          NEED(MARKSIZE);
          sp -= MARKSIZE;
          // The mark holds the static link at 0, the caller's frame base at 2, the return address
          // in 4 bytes at 4 and one more word at 8. OP_RET and the walks along static links depend
          // on these places.
          st16(M, sp, sl);
          st16(M, sp + 2u, fb);
          // Stored as an instruction index, not a pointer, and already one further, so the return
          // continues behind the call.
          st32(M, sp + 4u, static_cast<uint32_t>(ip - code) + 1);
          st16(M, sp + 8u, static_cast<uint16_t>(ip->b));
          fb = sp;
          ip = code + ip->a;
          DISPATCH();
        }
        CASE(OP_LPP) PUSH16(static_cast<uint16_t>(ip->a)); NEXT();
        CASE(OP_CXP) {
          POLL();
          uint16_t d = ld16(M, sp);
          sp += 2;
          const std::vector<Routine>& rs = m.prog.routines;
          // d comes from the stack, so it may be any number; the bound must be tested before rs[d]
          // is touched.
          if (d >= rs.size() || !rs[d].level1) runError(FAIL_INVALID_POINTER, "invalid routine parameter " + std::to_string(d));
          const Routine& r = rs[d];
          // This kind of call passes no parameters, so a routine that expects some would take
          // other stack contents for them.
          if (r.retSize > 0)
            runError(FAIL_INVALID_FUNCTION, "routine " + r.name + " has parameters and is called through a routine parameter without them");
          NEED(MARKSIZE);
          sp -= MARKSIZE;
          // A level1 routine needs no walk along the links: its static link is the G of its unit.
          st16(M, sp, m.prog.units[static_cast<size_t>(r.unit)].G);
          st16(M, sp + 2u, fb);
          st32(M, sp + 4u, static_cast<uint32_t>(ip - code) + 1);
          // Stores the index of the routine, in the word where OP_CUP and OP_CGP put b.
          st16(M, sp + 8u, d);
          fb = sp;
          ip = code + r.entry;
          DISPATCH();
        }
        CASE(OP_RET) {
          // Read from the mark before anything is released. sp then skips the mark and ip->a
          // further bytes above it.
          uint32_t ra = ld32(M, fb + 4u);
          uint16_t dl = ld16(M, fb + 2u);
          sp = static_cast<uint16_t>(fb + MARKSIZE + ip->a);
          // This return address marks the outermost frame; the registers are written back so the
          // caller of run finds the final stack.
          if (ra == RETURNHALT) {
            SYNC();
            return;
          }
          // The mark lies in memory the program can write to, so the address is tested before it
          // becomes a code pointer.
          if (ra == 0 || ra >= ncode) runError(FAIL_INVALID_POINTER, "corrupted return address");
          if (m.files.frameLow < sp) {  // text files of the frame's arrays and records
            SYNC();
            // Called while fb still names the frame being left; sp already stands above it, so
            // files below sp belong to what is going away.
            filesLeaveFrame(m, sp);
          }
          // A return address written over by the program can make a loop of
          // returns alone; a return backwards polls like a backward jump.
          if (code + ra <= ip) POLL();
          // Changed last, so a failure in the steps above is reported with the returning routine's
          // frame still in place.
          fb = dl;
          ip = code + ra;
          DISPATCH();
        }
        CASE(OP_CSP) {
          // The routine finds its arguments through m.SP and may move both SP and HP. Until they
          // are read back, the local sp keeps the old value, which traceCsp needs for its count.
          SYNC();
          RTROUTINES[ip->a].run(m);
          if constexpr (TRACE) traceCsp(m, RTROUTINES[ip->a], sp);
          sp = m.SP;
          hp = m.HP;
          NEXT();
        }
        // ---- fused runs (fuse.h): operands of the later instructions are read
        // from them in place
#define JCOMPARE(OP, REL)                    \
  CASE(OP) {                                 \
    int32_t r = TOPI(), l = SECI();          \
    sp += 4;                                 \
    if (!(l REL r)) {                        \
      JUMPTO(ip[1].a);                       \
      DISPATCH();                              \
    }                                        \
    ip += 2;                                 \
    DISPATCH();                                \
  }
        // Fuses a comparison with the FJP at ip[1], without pushing the truth value. OP_JLSI on 3
        // and 5 holds and steps over both instructions; on 5 and 3 it takes the jump. Both
        // operands are popped before that.
        JCOMPARE(OP_JEQI, ==)
        JCOMPARE(OP_JNEI, !=)
        JCOMPARE(OP_JLSI, <)
        JCOMPARE(OP_JLEI, <=)
        JCOMPARE(OP_JGTI, >)
        JCOMPARE(OP_JGEI, >=)
        CASE(OP_IDX3)
        CASE(OP_IDX2) {
          // OP_IDX3 stands for CHKI, DECI, IXA and OP_IDX2 for CHKI, IXA. With bounds 1..10,
          // decrement 1, size 4, base 200 and index 3, the index becomes 2 and the address 208.
          int32_t v = TOPI();
          if (v < ip->a || v > ip->b) rangeError(v, ip->a, ip->b);
          const Instr* ixa = ip + 1;
          if (ip->op == OP_IDX3) {
            // Moved on to the decrement, so that an overflow there is reported at its own
            // instruction.
            ++ip;
            v = intResult(v - ip->a, wrap);
            ixa = ip + 1;
          }
          uint32_t a = ld16(M, sp + 2u);
          sp += 2;
          st16(M, sp, static_cast<uint16_t>((a + static_cast<uint64_t>(int64_t{v} * ixa->a)) & 0xFFFF));
          ip = ixa + 1;
          DISPATCH();
        }
        // The constant operand is taken from the instruction, so the left operand is changed in
        // place and the stack does not move.
        CASE(OP_ADC)
          st16(M, sp, static_cast<uint16_t>(intResult(TOPI() + ip->a, wrap)));
          ip += 2;
          DISPATCH();
        CASE(OP_SBC)
          st16(M, sp, static_cast<uint16_t>(intResult(TOPI() - ip->a, wrap)));
          ip += 2;
          DISPATCH();
        // One room test covers both pushes. The variable goes to sp + 2 and the constant on top,
        // the same picture two separate pushes would leave.
        CASE(OP_LDOC)
          NEED(4);
          sp -= 4;
          std::memcpy(M + sp + 2, M + ip->a, 2);
          st16(M, sp, static_cast<uint16_t>(ip[1].a));
          ip += 2;
          DISPATCH();
        CASE(OP_LDLC) {
          uint32_t a = static_cast<uint16_t>(fb - ip->a);
          // The address depends on fb at run time, so unlike the global in OP_LDOC it has to be
          // checked.
          chk(a, 2);
          NEED(4);
          sp -= 4;
          std::memcpy(M + sp + 2, M + a, 2);
          st16(M, sp, static_cast<uint16_t>(ip[1].a));
          ip += 2;
          DISPATCH();
        }
        CASE(OP_LDLL) {
          // a is the operand pushed first and ends up deeper. Both addresses are checked before sp
          // moves, so a failure leaves the stack as it was.
          uint32_t a = static_cast<uint16_t>(fb - ip->a), b = static_cast<uint16_t>(fb - ip[1].a);
          chk(a, 2);
          chk(b, 2);
          NEED(4);
          sp -= 4;
          std::memcpy(M + sp + 2, M + a, 2);
          std::memcpy(M + sp, M + b, 2);
          ip += 2;
          DISPATCH();
        }
        CASE(OP_LAOO)
          NEED(4);
          sp -= 4;
          st16(M, sp + 2, static_cast<uint16_t>(ip->a));
          std::memcpy(M + sp, M + ip[1].a, 2);
          ip += 2;
          DISPATCH();

// EXPR is written in terms of l, the element on the stack, and r, the global variable; for OP_SBO
// this order decides the sign.
#define ARITHO(OP, EXPR)                                         \
  CASE(OP) {                                                     \
    int32_t r = static_cast<int16_t>(ld16(M, static_cast<uint32_t>(ip->a))), l = TOPI(); \
    st16(M, sp, static_cast<uint16_t>(intResult(EXPR, wrap)));  \
    ip += 2;                                                     \
    DISPATCH();                                                    \
  }
        ARITHO(OP_ADO, l + r)
        ARITHO(OP_SBO, l - r)
        ARITHO(OP_MPO, l * r)
        CASE(OP_LDADD) {  // LDO2 a; LDO2 b; ADI
          int32_t l = static_cast<int16_t>(ld16(M, static_cast<uint32_t>(ip->a)));
          int32_t r = static_cast<int16_t>(ld16(M, static_cast<uint32_t>(ip[1].a)));
          // The two globals are added directly and only the sum is pushed.
          int16_t v = intResult(l + r, wrap);
          PUSH16(static_cast<uint16_t>(v));
          ip += 3;
          DISPATCH();
        }
        CASE(OP_ADRO)
        CASE(OP_MPRO) {
          // As in ARITHO, the global is the right operand and the stack holds the left one, which
          // the result replaces.
          float r = ldR(M, static_cast<uint32_t>(ip->a)), l = ldR(M, sp);
          stR(M, sp, realResult(ip->op == OP_ADRO ? l + r : l * r));
          ip += 2;
          DISPATCH();
        }
        CASE(OP_LDCK)
          PUSH16(static_cast<uint16_t>(ip->a));
          ip += 2;
          DISPATCH();
        CASE(OP_ADIS) {
          // The sum goes to the global named by ip[1] without returning to the stack, so both
          // operands are popped at once.
          int16_t r = intResult(SECI() + TOPI(), wrap);
          sp += 4;
          st16(M, static_cast<uint32_t>(ip[1].a), static_cast<uint16_t>(r));
          ip += 2;
          DISPATCH();
        }
        CASE(OP_STOJ)
          std::memcpy(M + ip->a, M + sp, 2);
          // Must come before the jump: when it leads backwards, POLL saves sp and may reload it.
          sp += 2;
          JUMPTO(ip[1].a);
          DISPATCH();
        CASE(OP_IXL) {
          int64_t i = TOPI();
          // Index and load in one: base 200, index 3, size 4 and offset 2 give 214, and the word
          // there replaces the base. Only this final address is checked.
          uint32_t a = static_cast<uint16_t>((ld16(M, sp + 2u) + static_cast<uint64_t>(i * ip->a) + ip[1].a) & 0xFFFF);
          chk(a, 2);
          sp += 2;
          st16(M, sp, ld16(M, a));
          ip += 2;
          DISPATCH();
        }

        // The fuser has folded DECI d (and LDI2 o) into b, as the check
        // leaves the decrement no overflow.
        CASE(OP_IDXO) {  // LDO2 v; CHKI lo,hi; DECI d; IXA n
          int32_t v = static_cast<int16_t>(ld16(M, static_cast<uint32_t>(ip->a)));
          if (v < ip[1].a || v > ip[1].b) {
            // Steps to the check, so that ip->a and ip->b are its bounds and the error is reported
            // there.
            ++ip;
            rangeError(v, ip->a, ip->b);
          }
          // b already contains the decrement times the size, negated: for DECI 1 and IXA 4 it is
          // -4, so base 200 and index 3 give 200 - 4 + 12 = 208.
          st16(M, sp, static_cast<uint16_t>(static_cast<uint64_t>(int64_t{ld16(M, sp)} + ip->b + int64_t{v} * ip[3].a) & 0xFFFF));
          ip += 4;
          DISPATCH();
        }
        CASE(OP_IDXOL) {  // ... and LDI2 o
          int32_t v = static_cast<int16_t>(ld16(M, static_cast<uint32_t>(ip->a)));
          if (v < ip[1].a || v > ip[1].b) {
            ++ip;
            rangeError(v, ip->a, ip->b);
          }
          uint32_t a = static_cast<uint16_t>(static_cast<uint64_t>(int64_t{ld16(M, sp)} + ip->b + int64_t{v} * ip[3].a) & 0xFFFF);
          // ip has to stand on the load before chk, so that a bad address is blamed on it and not
          // on the start of the run.
          ip += 4;
          chk(a, 2);
          st16(M, sp, ld16(M, a));
          ++ip;
          DISPATCH();
        }
        CASE(OP_JOC) {  // LDO2 v; LDC2 c; compare; FJP
          int32_t l = static_cast<int16_t>(ld16(M, static_cast<uint32_t>(ip->a))), r = ip[1].a;
          // x holds the relation's truth for l < r, l = r, l > r in bits 0..2
          int c = (l > r) - (l < r) + 1;
          // c is 0, 1 or 2 for less, equal and greater. For "less or equal" x has bits 0 and 1
          // set, so 5 against 5 gives c = 1 and goes on, while 6 against 5 gives c = 2 and jumps.
          if (!((ip->x >> c) & 1)) {
            JUMPTO(ip[3].a);
          } else {
            ip += 4;
          }
          DISPATCH();
        }
        CASE(OP_STIC) {  // [a] LDC2 c; [CHKI]; STI1/STI2
          uint32_t a = ld16(M, sp);
          sp += 2;
          // Bit 1 of x chooses the 2-byte store; without it just the low byte of the constant is
          // written.
          if (ip->x & 2) {
            chk(a, 2);
            st16(M, a, static_cast<uint16_t>(ip->a));
          } else {
            chk(a, 1);
            M[a] = static_cast<uint8_t>(ip->a);
          }
          // Bit 0 of x says that a check stands between the constant and the store, which makes
          // the run 3 instructions long, not 2.
          ip += 2 + (ip->x & 1);
          DISPATCH();
        }
        CASE(OP_LAIX) {  // LAO a; LDO2 v; CHKI lo,hi; [DECI d;] IXA n [; LDI2 o]
          int32_t v = static_cast<int16_t>(ld16(M, static_cast<uint32_t>(ip[1].a)));
          if (v < ip[2].a || v > ip[2].b) {
            // On to the check, whose bounds the error message takes from ip.
            ip += 2;
            rangeError(v, ip->a, ip->b);
          }
          // b: the address of element 0 (+ o), as for IDXO
          const uint16_t x = ip->x;
          // Bit 0 of x tells whether a DECI sits in between, so IXA is the fourth or the fifth
          // instruction of the run.
          const Instr* ixa = ip + 3 + (x & 1);
          uint32_t a = static_cast<uint16_t>(static_cast<uint64_t>(ip->b + int64_t{v} * ixa->a) & 0xFFFF);
          NEED(2);
          sp -= 2;
          // Now on the instruction behind IXA: with bit 1 of x set that is the load, where a bad
          // address is to be reported; otherwise it is the next one to run.
          ip = ixa + 1;
          if (x & 2) {
            chk(a, 2);
            st16(M, sp, ld16(M, a));
            ++ip;
          } else {
            st16(M, sp, static_cast<uint16_t>(a));
          }
          DISPATCH();
        }
        CASE(OP_FOR) {
          // a global variable's address was checked by the loader
          const uint16_t x = ip->x;
          uint32_t va = static_cast<uint32_t>(ip->a);
          if (x & 1) {
            // Bit 0 of x marks a local control variable, addressed from the frame base and
            // therefore checked; the limit is a local in both cases.
            va = static_cast<uint16_t>(fb - ip->a);
            chk(va, 2);
          }
          uint32_t la = static_cast<uint16_t>(fb - ip[2].a);
          chk(la, 2);
          int32_t v = static_cast<int16_t>(ld16(M, va)), lim = static_cast<int16_t>(ld16(M, la));
          // Bit 1 of x means counting down. The test comes before the step, so a loop up to 32767
          // ends without ever computing 32768. From 3 with limit 5, the variable takes 4 and 5,
          // and the third visit leaves.
          if (x & 2 ? v > lim : v < lim) {
            // v is short of the limit, so the step cannot overflow
            st16(M, va, static_cast<uint16_t>(x & 2 ? v - 1 : v + 1));
            JUMPTO(ip[7].a);
          } else {
            // On leaving, the variable keeps the limit and its value goes on the stack, where the
            // code at the exit expects it.
            PUSH16(static_cast<uint16_t>(v));
            JUMPTO(ip[4].a);
          }
          DISPATCH();
        }

        CASE(OP_LDMPR) {  // LDO4 a; LDO4 b; MPR
          // Both factors would have been on the stack at once, so 8 bytes must be free although
          // only 4 are used.
          if (sp < hp + 8) {
            if (sp >= hp + 4) ++ip;  // the second load is the one without room
            Machine::stackOverflow();
          }
          float p = ldR(M, static_cast<uint32_t>(ip->a)) * ldR(M, static_cast<uint32_t>(ip[1].a));
          // On to the multiplication, so that an overflow in realResult is reported there.
          ip += 2;
          p = realResult(p);
          sp -= 4;
          stR(M, sp, p);
          ++ip;
          DISPATCH();
        }

        CASE(OP_LAIXL) {  // LAIX giving an address; then IDXOL: LDO2 w; CHKI; DECI; IXA m; LDI2 o
          int32_t v = static_cast<int16_t>(ld16(M, static_cast<uint32_t>(ip[1].a)));
          if (v < ip[2].a || v > ip[2].b) {
            ip += 2;
            rangeError(v, ip->a, ip->b);
          }
          // The first index works as in OP_LAIX, but its address stays in a local and is never
          // pushed.
          const Instr* ixa = ip + 3 + (ip->x & 1);
          uint32_t a = static_cast<uint16_t>(static_cast<uint64_t>(ip->b + int64_t{v} * ixa->a) & 0xFFFF);
          NEED(2);
          // Start of the second run, whose parts have fixed places: check at 1, DECI at 2, IXA at
          // 3 and load at 4.
          const Instr* j = ixa + 1;
          int32_t w = static_cast<int16_t>(ld16(M, static_cast<uint32_t>(j->a)));
          if (w < j[1].a || w > j[1].b) {
            ip = j + 1;
            rangeError(w, ip->a, ip->b);
          }
          // j->b carries the second decrement and the load's offset. With a = 200, j->b = -2, w =
          // 3 and size 2 the address is 204.
          a = static_cast<uint16_t>(static_cast<uint64_t>(int64_t{a} + j->b + int64_t{w} * j[3].a) & 0xFFFF);
          // Stands on the load while its address is checked, then moves past it below.
          ip = j + 4;
          chk(a, 2);
          sp -= 2;
          st16(M, sp, ld16(M, a));
          ip = j + 5;
          DISPATCH();
        }

        // Writes the registers back, so m describes the state at the stop.
        CASE(OP_STP) SYNC(); return;
        // The instruction carries its own error: the code in x and the index of the text in a.
        CASE(OP_FAIL) runError(ip->x, m.prog.stops[static_cast<size_t>(ip->a)]);
        default: __builtin_unreachable();  // the loader writes no other op
      }
    }
  } catch (...) {
    // Helpers that throw do not know the local registers, so m gets them here: PC is the
    // instruction ip stands on, which is why fused handlers move ip before a check that may fail.
    // After a failed run-time routine, SP is again what it was before the call.
    m.PC = static_cast<uint32_t>(ip - code);
    m.SP = sp;
    m.FB = fb;
    throw;
  }
}

}  // namespace

// Fusing rewrites m.prog in place, so it has to happen before run takes its pointers into the
// code.
void execute(Machine& m) {
  // Tracing and counting show every instruction as written.
  if (!m.opt.trace && !m.opt.count) fuseInstructions(m.prog);
  // Tracing wins when both options are on, and it counts the steps too.
  if (m.opt.trace)
    run<true, true>(m);
  else if (m.opt.count)
    run<false, true>(m);
  else
    run<false, false>(m);
}
