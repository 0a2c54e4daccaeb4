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

static_assert(std::endian::native == std::endian::little, "the machine's memory image is little-endian");

volatile std::sig_atomic_t interruptRequested = 0;

namespace {

[[noreturn]] __attribute__((cold, noinline)) void overflow() { runError(FAIL_RANGE, "integer overflow"); }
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
[[noreturn]] __attribute__((cold, noinline)) void badPointer(uint32_t a) {
  runError(FAIL_INVALID_POINTER, a == 0 ? "nil pointer" : "invalid pointer " + std::to_string(a));
}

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
  if (a - GUARDEND > MEMSIZE - GUARDEND - w) Machine::badAccess(a, w);
}

// A finite result of real arithmetic, else 205 (overflow) or 207 (NaN).
inline float realResult(float r) {
  if (!std::isfinite(r)) {
    if (std::isnan(r)) realInvalid("invalid real operation");
    realOverflow();
  }
  return r;
}

inline int16_t intResult(int32_t r, bool wrap) {
  if (r < -32768 || r > 32767) {
    if (!wrap) overflow();
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(r) & 0xFFFF));
  }
  return static_cast<int16_t>(r);
}

inline int16_t realToInt(double r, const char* what) {
  if (std::isnan(r) || r < -32768.0 || r >= 32768.0) realInvalid(what);
  return static_cast<int16_t>(r);
}

}  // namespace

namespace {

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
  int moved = (static_cast<int>(m.SP) - before) / 2;
  if (moved == rt.par || std::strcmp(rt.name, "FPO") == 0) return;
  m.stdErr.puts("brixrun: CSP " + std::string(rt.name) + " removed " + std::to_string(moved) +
                " stack elements, its PAR says " + std::to_string(rt.par) + "\n");
}

template <bool TRACE, bool COUNT>
void run(Machine& m) {
  uint8_t* const M = m.mem;
  const Instr* const code = m.prog.code.data();
  const uint32_t ncode = static_cast<uint32_t>(m.prog.code.size());
  const bool wrap = m.opt.wrap;
  const Instr* ip = code + m.PC;
  uint16_t sp = m.SP;
  uint16_t fb = m.FB;
  uint32_t hp = m.HP;
  // Backward jumps and calls left before the step limit (if any) stops the run.
  int64_t budget = m.opt.stepLimit > 0 ? m.opt.stepLimit : INT64_MAX;

// The stack: a push may not pass HP (202).
#define NEED(n) \
  if (sp < hp + (n)) Machine::stackOverflow()
#define PUSH16(v)    \
  do {               \
    NEED(2);         \
    sp -= 2;         \
    st16(M, sp, (v)); \
  } while (0)
#define TOPI() static_cast<int16_t>(ld16(M, sp))
#define SECI() static_cast<int16_t>(ld16(M, sp + 2u))
#define SYNC()                                          \
  do {                                                  \
    m.PC = static_cast<uint32_t>(ip - code);            \
    m.SP = sp;                                          \
    m.FB = fb;                                          \
  } while (0)
#define POLL()                                                                    \
  if (__builtin_expect((--budget < 0) | interruptRequested | m.timerArmed, 0)) { \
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

  try {
    for (;;) {
      const Instr& I = *ip;
      if constexpr (TRACE) traceStep(m, static_cast<uint32_t>(ip - code), sp, fb);
      if constexpr (COUNT) m.steps++;
      switch (I.op) {
        // ---- constants and addresses
        case OP_LDC2: PUSH16(static_cast<uint16_t>(I.a)); break;
        case OP_LDC4:
          NEED(4);
          sp -= 4;
          st32(M, sp, static_cast<uint32_t>(I.a));
          break;
        case OP_LCA:
        case OP_LAO: PUSH16(static_cast<uint16_t>(I.a)); break;
        case OP_LAR: {
          uint16_t b = fb;
          for (int k = I.x; k > 0; k--) b = ld16(M, b);
          PUSH16(static_cast<uint16_t>(b - I.a));
          break;
        }

#define LOADS(NAME, ADDR, PRE)                                                   \
  case NAME##1: { PRE; uint32_t a = (ADDR); chk(a, 1); PUSH16(M[a]); break; }    \
  case NAME##2: { PRE; uint32_t a = (ADDR); chk(a, 2); PUSH16(ld16(M, a)); break; } \
  case NAME##4: {                                                                \
    PRE;                                                                         \
    uint32_t a = (ADDR);                                                         \
    chk(a, 4);                                                                   \
    NEED(4);                                                                     \
    sp -= 4;                                                                     \
    std::memcpy(M + sp, M + a, 4);                                               \
    break;                                                                       \
  }                                                                              \
  case NAME##16: {                                                               \
    PRE;                                                                         \
    uint32_t a = (ADDR);                                                         \
    chk(a, 16);                                                                  \
    NEED(16);                                                                    \
    sp -= 16;                                                                    \
    std::memmove(M + sp, M + a, 16);                                             \
    break;                                                                       \
  }
#define STORES(NAME, ADDR, PRE)                                                        \
  case NAME##1: { PRE; uint32_t a = (ADDR); chk(a, 1); M[a] = M[sp]; sp += 2; break; }  \
  case NAME##2: { PRE; uint32_t a = (ADDR); chk(a, 2); std::memcpy(M + a, M + sp, 2); sp += 2; break; } \
  case NAME##4: { PRE; uint32_t a = (ADDR); chk(a, 4); std::memcpy(M + a, M + sp, 4); sp += 4; break; } \
  case NAME##16: { PRE; uint32_t a = (ADDR); chk(a, 16); std::memmove(M + a, M + sp, 16); sp += 16; break; }
#define NOPRE (void)0
#define FRAMEBASE                          \
  uint16_t b = fb;                         \
  for (int k = I.x; k > 0; k--) b = ld16(M, b)

        LOADS(OP_LDO, static_cast<uint32_t>(I.a), NOPRE)
        LOADS(OP_LDL, static_cast<uint16_t>(fb - I.a), NOPRE)
        LOADS(OP_LDR, static_cast<uint16_t>(b - I.a), FRAMEBASE)
        STORES(OP_STO, static_cast<uint32_t>(I.a), NOPRE)
        STORES(OP_STL, static_cast<uint16_t>(fb - I.a), NOPRE)
        STORES(OP_STR, static_cast<uint16_t>(b - I.a), FRAMEBASE)

        // LDI o: [a] -> [value at a + o]; STI: [a, v] -> [].  One case per
        // width, so that the copies are inlined.
#define LDI(OP, W, ON)                                        \
  case OP: {                                                  \
    uint32_t a = static_cast<uint16_t>(ld16(M, sp) + I.a);    \
    chk(a, W);                                                \
    NEED(ON - 2);                                             \
    sp = static_cast<uint16_t>(sp + 2 - ON);                  \
    if (W == 1)                                               \
      st16(M, sp, M[a]);                                      \
    else                                                      \
      std::memmove(M + sp, M + a, W);                         \
    break;                                                    \
  }
#define STI(OP, W, ON)                                        \
  case OP: {                                                  \
    uint32_t a = ld16(M, sp + ON);                            \
    chk(a, W);                                                \
    std::memmove(M + a, M + sp, W);                           \
    sp = static_cast<uint16_t>(sp + ON + 2);                  \
    break;                                                    \
  }
        LDI(OP_LDI1, 1, 2)
        LDI(OP_LDI2, 2, 2)
        LDI(OP_LDI4, 4, 4)
        LDI(OP_LDI16, 16, 16)
        STI(OP_STI1, 1, 2)
        STI(OP_STI2, 2, 2)
        STI(OP_STI4, 4, 4)
        STI(OP_STI16, 16, 16)

        case OP_RES:
          NEED(static_cast<uint32_t>(I.a));
          sp = static_cast<uint16_t>(sp - I.a);
          std::memset(M + sp, 0, static_cast<size_t>(I.a));
          break;
        case OP_DUP: {
          uint16_t v = ld16(M, sp);
          PUSH16(v);
          break;
        }
        case OP_DEL: sp += 2; break;
        case OP_MVS: {
          uint32_t a = ld16(M, sp);
          uint32_t n = static_cast<uint32_t>(I.a);
          uint32_t padded = (n + 1) & ~1u;
          chk(a, n);
          sp += 2;
          NEED(padded);
          sp = static_cast<uint16_t>(sp - padded);
          std::memmove(M + sp, M + a, n);
          if (padded != n) M[sp + n] = 0;
          break;
        }
        case OP_MOV: {
          uint32_t src = ld16(M, sp), dst = ld16(M, sp + 2u);
          uint32_t n = static_cast<uint32_t>(I.a);
          chk(src, n);
          chk(dst, n);
          std::memmove(M + dst, M + src, n);
          sp += 4;
          break;
        }
        case OP_MVL:
        case OP_MVR: {
          int32_t n = TOPI();
          uint32_t dst = ld16(M, sp + 2u), src = ld16(M, sp + 4u);
          sp += 6;
          if (n > 0) {
            uint32_t un = static_cast<uint32_t>(n);
            chk(src, un);
            chk(dst, un);
            if (I.op == OP_MVL)
              for (uint32_t i = 0; i < un; i++) M[dst + i] = M[src + i];
            else
              for (uint32_t i = un; i-- > 0;) M[dst + i] = M[src + i];
          }
          break;
        }
        case OP_IXA: {
          int64_t i = TOPI();
          uint32_t a = ld16(M, sp + 2u);
          sp += 2;
          st16(M, sp, static_cast<uint16_t>((a + static_cast<uint64_t>(i * I.a)) & 0xFFFF));
          break;
        }

        case OP_INCI: st16(M, sp, static_cast<uint16_t>(intResult(TOPI() + I.a, wrap))); break;
        case OP_DECI: st16(M, sp, static_cast<uint16_t>(intResult(TOPI() - I.a, wrap))); break;
        case OP_INCC:
        case OP_DECC: {
          int32_t v = ld16(M, sp) + (I.op == OP_INCC ? I.a : -I.a);
          if (v < 0 || v > 255) rangeError(v, 0, 255);
          st16(M, sp, static_cast<uint16_t>(v));
          break;
        }
        case OP_INCB:
        case OP_DECB: {
          int32_t v = (ld16(M, sp) != 0) + (I.op == OP_INCB ? I.a : -I.a);
          if (v < 0 || v > 1) rangeError(v, 0, 1);
          st16(M, sp, static_cast<uint16_t>(v));
          break;
        }
        case OP_INCA: st16(M, sp, static_cast<uint16_t>(ld16(M, sp) + I.a)); break;
        case OP_DECA: st16(M, sp, static_cast<uint16_t>(ld16(M, sp) - I.a)); break;
        case OP_INCR: stR(M, sp, realResult(ldR(M, sp) + static_cast<float>(I.a))); break;
        case OP_DECR: stR(M, sp, realResult(ldR(M, sp) - static_cast<float>(I.a))); break;

        case OP_FPT: {
          uint16_t f = ld16(M, sp);
          SYNC();
          fileBuffer(m, f);
          hp = m.HP;
          st16(M, sp, static_cast<uint16_t>(f + FCBSIZE));
          break;
        }
        case OP_EOF: {
          uint16_t f = ld16(M, sp);
          SYNC();
          bool e = fileEof(m, f);
          hp = m.HP;
          st16(M, sp, e ? 1 : 0);
          break;
        }

        // ---- integer arithmetic: [i, j] -> [k]
        case OP_ADI: {
          int16_t r = intResult(SECI() + TOPI(), wrap);
          sp += 2;
          st16(M, sp, static_cast<uint16_t>(r));
          break;
        }
        case OP_SBI: {
          int16_t r = intResult(SECI() - TOPI(), wrap);
          sp += 2;
          st16(M, sp, static_cast<uint16_t>(r));
          break;
        }
        case OP_MPI: {
          int16_t r = intResult(SECI() * TOPI(), wrap);
          sp += 2;
          st16(M, sp, static_cast<uint16_t>(r));
          break;
        }
        case OP_DVI: {
          int32_t j = TOPI(), i = SECI();
          if (j == 0) divZero();
          int16_t r = intResult(i / j, wrap);
          sp += 2;
          st16(M, sp, static_cast<uint16_t>(r));
          break;
        }
        case OP_MOD: {
          int32_t j = TOPI(), i = SECI();
          if (j == 0) divZero();
          if (j < 0) runError(FAIL_RANGE, "mod by a negative number " + std::to_string(j));
          int32_t r = i % j;
          if (r < 0) r += j;
          sp += 2;
          st16(M, sp, static_cast<uint16_t>(r));
          break;
        }
        case OP_NGI: st16(M, sp, static_cast<uint16_t>(intResult(-TOPI(), wrap))); break;
        case OP_ABI: {
          int32_t v = TOPI();
          st16(M, sp, static_cast<uint16_t>(intResult(v < 0 ? -v : v, wrap)));
          break;
        }
        case OP_SQI: {
          int32_t v = TOPI();
          st16(M, sp, static_cast<uint16_t>(intResult(v * v, wrap)));
          break;
        }
        case OP_ODD: st16(M, sp, ld16(M, sp) & 1); break;
        case OP_ADA: {
          uint16_t r = static_cast<uint16_t>(ld16(M, sp + 2u) + ld16(M, sp));
          sp += 2;
          st16(M, sp, r);
          break;
        }
        case OP_SBA: {
          uint16_t r = static_cast<uint16_t>(ld16(M, sp + 2u) - ld16(M, sp));
          sp += 2;
          st16(M, sp, r);
          break;
        }
        case OP_MSK: {
          uint16_t r = ld16(M, sp + 2u) & ld16(M, sp);
          sp += 2;
          st16(M, sp, r);
          break;
        }
        case OP_AND: {
          const bool a = ld16(M, sp + 2u) != 0, b = ld16(M, sp) != 0;
          uint16_t r = a && b;
          sp += 2;
          st16(M, sp, r);
          break;
        }
        case OP_IOR: {
          const bool a = ld16(M, sp + 2u) != 0, b = ld16(M, sp) != 0;
          uint16_t r = a || b;
          sp += 2;
          st16(M, sp, r);
          break;
        }
        case OP_NOT: st16(M, sp, ld16(M, sp) == 0); break;

        // ---- reals: [r1, r2] -> [r]
        case OP_ADR: {
          float r = realResult(ldR(M, sp + 4u) + ldR(M, sp));
          sp += 4;
          stR(M, sp, r);
          break;
        }
        case OP_SBR: {
          float r = realResult(ldR(M, sp + 4u) - ldR(M, sp));
          sp += 4;
          stR(M, sp, r);
          break;
        }
        case OP_MPR: {
          float r = realResult(ldR(M, sp + 4u) * ldR(M, sp));
          sp += 4;
          stR(M, sp, r);
          break;
        }
        case OP_DVR: {
          float d = ldR(M, sp);
          if (d == 0.0f) divZero();
          float r = realResult(ldR(M, sp + 4u) / d);
          sp += 4;
          stR(M, sp, r);
          break;
        }
        case OP_NGR: stR(M, sp, -ldR(M, sp)); break;
        case OP_ABR: stR(M, sp, std::fabs(ldR(M, sp))); break;
        case OP_SQR: {
          float v = ldR(M, sp);
          stR(M, sp, realResult(v * v));
          break;
        }
        case OP_FLT: {
          float r = static_cast<float>(TOPI());
          NEED(2);
          sp -= 2;
          stR(M, sp, r);
          break;
        }
        case OP_FLO: {  // [i, r] -> [r(i), r]
          uint32_t top = ld32(M, sp);
          float r = static_cast<float>(static_cast<int16_t>(ld16(M, sp + 4u)));
          NEED(2);
          sp -= 2;
          st32(M, sp, top);
          stR(M, sp + 4u, r);
          break;
        }
        case OP_TRC: {
          int16_t v = realToInt(std::trunc(static_cast<double>(ldR(M, sp))), "trunc of a real out of range");
          sp += 2;
          st16(M, sp, static_cast<uint16_t>(v));
          break;
        }
        case OP_RND: {
          int16_t v = realToInt(std::round(static_cast<double>(ldR(M, sp))), "round of a real out of range");
          sp += 2;
          st16(M, sp, static_cast<uint16_t>(v));
          break;
        }

        // ---- sets
        case OP_SGS: {
          int32_t v = TOPI();
          if (v < 0 || v > 127) setElement(v);
          NEED(14);
          sp -= 14;
          std::memset(M + sp, 0, 16);
          M[sp + static_cast<uint32_t>(v >> 3)] = static_cast<uint8_t>(1u << (v & 7));
          break;
        }
        case OP_SRS: {
          int32_t hi = TOPI(), lo = SECI();
          NEED(12);
          sp -= 12;
          std::memset(M + sp, 0, 16);
          if (lo <= hi) {
            if (lo < 0 || lo > 127) setElement(lo);
            if (hi < 0 || hi > 127) setElement(hi);
            for (int32_t e = lo; e <= hi; e++) M[sp + static_cast<uint32_t>(e >> 3)] |= static_cast<uint8_t>(1u << (e & 7));
          }
          break;
        }
        case OP_UNI:
          for (uint32_t i = 0; i < 16; i++) M[sp + 16 + i] |= M[sp + i];
          sp += 16;
          break;
        case OP_INT:
          for (uint32_t i = 0; i < 16; i++) M[sp + 16 + i] &= M[sp + i];
          sp += 16;
          break;
        case OP_DIF:
          for (uint32_t i = 0; i < 16; i++) M[sp + 16 + i] &= static_cast<uint8_t>(~M[sp + i]);
          sp += 16;
          break;
        case OP_INN: {
          int32_t e = static_cast<int16_t>(ld16(M, sp + 16u));
          bool in = e >= 0 && e <= 127 && (M[sp + static_cast<uint32_t>(e >> 3)] >> (e & 7) & 1);
          sp += 16;
          st16(M, sp, in);
          break;
        }

        // ---- comparisons: [left, right] -> [b]
// One case per relation, so that no second dispatch picks it.
#define COMPARE1(OP, T, CONV, REL)                         \
  case OP: {                                               \
    T r = CONV(ld16(M, sp)), l = CONV(ld16(M, sp + 2u));   \
    sp += 2;                                               \
    st16(M, sp, l REL r);                                  \
    break;                                                 \
  }
#define COMPARE2(L, T, CONV)            \
  COMPARE1(OP_EQU##L, T, CONV, ==)      \
  COMPARE1(OP_NEQ##L, T, CONV, !=)      \
  COMPARE1(OP_LES##L, T, CONV, <)       \
  COMPARE1(OP_LEQ##L, T, CONV, <=)      \
  COMPARE1(OP_GRT##L, T, CONV, >)       \
  COMPARE1(OP_GEQ##L, T, CONV, >=)
#define ASINT(v) static_cast<int16_t>(v)
#define ASUNS(v) static_cast<uint16_t>(v)
#define ASBOOL(v) static_cast<int>((v) != 0)
        COMPARE2(I, int32_t, ASINT)
        COMPARE2(U, uint32_t, ASUNS)
        COMPARE2(B, int, ASBOOL)
        case OP_EQUR: case OP_NEQR: case OP_LESR: case OP_LEQR: case OP_GRTR: case OP_GEQR: {
          float r = ldR(M, sp), l = ldR(M, sp + 4u);
          bool b;
          switch (I.op - OP_EQUR) {
            case 0: b = l == r; break;
            case 1: b = l != r; break;
            case 2: b = l < r; break;
            case 3: b = l <= r; break;
            case 4: b = l > r; break;
            default: b = l >= r; break;
          }
          sp += 6;
          st16(M, sp, b);
          break;
        }
        case OP_EQUS: case OP_NEQS: case OP_LESS: case OP_LEQS: case OP_GRTS: case OP_GEQS: {
          const uint8_t* r = M + sp;
          const uint8_t* l = M + sp + 16;
          bool eq = std::memcmp(l, r, 16) == 0, sub = true, sup = true;
          for (int i = 0; i < 16; i++) {
            if (l[i] & ~r[i]) sub = false;
            if (r[i] & ~l[i]) sup = false;
          }
          bool b;
          switch (I.op - OP_EQUS) {
            case 0: b = eq; break;
            case 1: b = !eq; break;
            case 2: b = sub && !eq; break;
            case 3: b = sub; break;
            case 4: b = sup && !eq; break;
            default: b = sup; break;
          }
          sp += 30;
          st16(M, sp, b);
          break;
        }
        case OP_EQUM: case OP_NEQM: case OP_LESM: case OP_LEQM: case OP_GRTM: case OP_GEQM: {
          uint32_t ra = ld16(M, sp), la = ld16(M, sp + 2u);
          uint32_t n = static_cast<uint32_t>(I.a);
          chk(ra, n);
          chk(la, n);
          int c = n ? std::memcmp(M + la, M + ra, n) : 0;
          bool b;
          switch (I.op - OP_EQUM) {
            case 0: b = c == 0; break;
            case 1: b = c != 0; break;
            case 2: b = c < 0; break;
            case 3: b = c <= 0; break;
            case 4: b = c > 0; break;
            default: b = c >= 0; break;
          }
          sp += 2;
          st16(M, sp, b);
          break;
        }

        // ---- checks
        case OP_CHKI: {
          int32_t v = TOPI();
          if (v < I.a || v > I.b) rangeError(v, I.a, I.b);
          break;
        }
        case OP_CHKA: {
          uint32_t a = ld16(M, sp);
          // The bound 32767 stands for the largest address.
          uint32_t hi = I.b == 32767 ? 0xFFFF : static_cast<uint32_t>(I.b);
          if (a == 0) {
            if (I.a > 0) badPointer(0);
          } else if (a < GUARDEND || a < static_cast<uint32_t>(I.a) || a > hi) {
            badPointer(a);
          }
          break;
        }
        case OP_CKB: {
          int32_t v = TOPI();
          m.lastSelector = v;
          if (v >= I.a && v <= I.b) {
            PUSH16(1);
          } else {
            st16(M, sp, 0);
          }
          break;
        }
        case OP_CER:
          runError(FAIL_RANGE, "case selector " + std::to_string(m.lastSelector) + " matches no label");

        // ---- jumps
        case OP_UJP:
          JUMPTO(I.a);
          continue;
        case OP_FJP: {
          uint16_t b = ld16(M, sp);
          sp += 2;
          if (b == 0) {
            JUMPTO(I.a);
            continue;
          }
          break;
        }
        case OP_XJP: {
          int32_t i = TOPI();
          sp += 2;
          m.lastSelector = i;
          if (i < 0 || i >= I.b) rangeError(i, 0, I.b - 1);
          // table entries lead back to the arms: only a malformed file
          // loops through them alone, but it must still end
          JUMPTO(I.a + i);
          continue;
        }
        case OP_XJC:
          JUMPTO(I.a);
          continue;

        // ---- calls
        case OP_ENT: {
          uint32_t n = static_cast<uint32_t>(I.a);
          if (fb < hp + n) Machine::stackOverflow();
          sp = static_cast<uint16_t>(fb - n);
          std::memset(M + sp, 0, n);
          break;
        }
        case OP_CUP:
        case OP_CGP: {
          POLL();
          uint16_t sl;
          if (I.op == OP_CUP) {
            sl = fb;
            for (int k = I.x; k > 0; k--) sl = ld16(M, sl);
          } else {
            sl = I.x;
          }
          NEED(MARKSIZE);
          sp -= MARKSIZE;
          st16(M, sp, sl);
          st16(M, sp + 2u, fb);
          st32(M, sp + 4u, static_cast<uint32_t>(ip - code) + 1);
          st16(M, sp + 8u, static_cast<uint16_t>(I.b));
          fb = sp;
          ip = code + I.a;
          continue;
        }
        case OP_LPP: PUSH16(static_cast<uint16_t>(I.a)); break;
        case OP_CXP: {
          POLL();
          uint16_t d = ld16(M, sp);
          sp += 2;
          const std::vector<Routine>& rs = m.prog.routines;
          if (d >= rs.size() || !rs[d].level1) runError(FAIL_INVALID_POINTER, "invalid routine parameter " + std::to_string(d));
          const Routine& r = rs[d];
          if (r.retSize > 0)
            runError(FAIL_INVALID_FUNCTION, "routine " + r.name + " has parameters and is called through a routine parameter without them");
          NEED(MARKSIZE);
          sp -= MARKSIZE;
          st16(M, sp, m.prog.units[static_cast<size_t>(r.unit)].G);
          st16(M, sp + 2u, fb);
          st32(M, sp + 4u, static_cast<uint32_t>(ip - code) + 1);
          st16(M, sp + 8u, d);
          fb = sp;
          ip = code + r.entry;
          continue;
        }
        case OP_RET: {
          uint32_t ra = ld32(M, fb + 4u);
          uint16_t dl = ld16(M, fb + 2u);
          sp = static_cast<uint16_t>(fb + MARKSIZE + I.a);
          if (ra == RETURNHALT) {
            SYNC();
            return;
          }
          if (ra == 0 || ra >= ncode) runError(FAIL_INVALID_POINTER, "corrupted return address");
          if (m.files.frameLow < sp) {  // text files of the frame's arrays and records
            SYNC();
            filesLeaveFrame(m, sp);
          }
          fb = dl;
          ip = code + ra;
          continue;
        }
        case OP_CSP: {
          SYNC();
          RTROUTINES[I.a].run(m);
          if constexpr (TRACE) traceCsp(m, RTROUTINES[I.a], sp);
          sp = m.SP;
          hp = m.HP;
          break;
        }
        // ---- fused runs (fuse.h): operands of the later instructions are read
        // from them in place
#define JCOMPARE(OP, REL)                    \
  case OP: {                                 \
    int32_t r = TOPI(), l = SECI();          \
    sp += 4;                                 \
    if (!(l REL r)) {                        \
      JUMPTO(ip[1].a);                       \
      continue;                              \
    }                                        \
    ip += 2;                                 \
    continue;                                \
  }
        JCOMPARE(OP_JEQI, ==)
        JCOMPARE(OP_JNEI, !=)
        JCOMPARE(OP_JLSI, <)
        JCOMPARE(OP_JLEI, <=)
        JCOMPARE(OP_JGTI, >)
        JCOMPARE(OP_JGEI, >=)
        case OP_IDX3:
        case OP_IDX2: {
          int32_t v = TOPI();
          if (v < I.a || v > I.b) rangeError(v, I.a, I.b);
          const Instr* ixa = ip + 1;
          if (I.op == OP_IDX3) {
            ++ip;
            v = intResult(v - ip->a, wrap);
            ixa = ip + 1;
          }
          uint32_t a = ld16(M, sp + 2u);
          sp += 2;
          st16(M, sp, static_cast<uint16_t>((a + static_cast<uint64_t>(int64_t{v} * ixa->a)) & 0xFFFF));
          ip = ixa + 1;
          continue;
        }
        case OP_ADC:
          st16(M, sp, static_cast<uint16_t>(intResult(TOPI() + I.a, wrap)));
          ip += 2;
          continue;
        case OP_SBC:
          st16(M, sp, static_cast<uint16_t>(intResult(TOPI() - I.a, wrap)));
          ip += 2;
          continue;
        case OP_LDOC:
          NEED(4);
          sp -= 4;
          std::memcpy(M + sp + 2, M + I.a, 2);
          st16(M, sp, static_cast<uint16_t>(ip[1].a));
          ip += 2;
          continue;
        case OP_LDLC: {
          uint32_t a = static_cast<uint16_t>(fb - I.a);
          chk(a, 2);
          NEED(4);
          sp -= 4;
          std::memcpy(M + sp + 2, M + a, 2);
          st16(M, sp, static_cast<uint16_t>(ip[1].a));
          ip += 2;
          continue;
        }
        case OP_LDLL: {
          uint32_t a = static_cast<uint16_t>(fb - I.a), b = static_cast<uint16_t>(fb - ip[1].a);
          chk(a, 2);
          chk(b, 2);
          NEED(4);
          sp -= 4;
          std::memcpy(M + sp + 2, M + a, 2);
          std::memcpy(M + sp, M + b, 2);
          ip += 2;
          continue;
        }
        case OP_LAOO:
          NEED(4);
          sp -= 4;
          st16(M, sp + 2, static_cast<uint16_t>(I.a));
          std::memcpy(M + sp, M + ip[1].a, 2);
          ip += 2;
          continue;

#define ARITHO(OP, EXPR)                                         \
  case OP: {                                                     \
    int32_t r = static_cast<int16_t>(ld16(M, static_cast<uint32_t>(I.a))), l = TOPI(); \
    st16(M, sp, static_cast<uint16_t>(intResult(EXPR, wrap)));  \
    ip += 2;                                                     \
    continue;                                                    \
  }
        ARITHO(OP_ADO, l + r)
        ARITHO(OP_SBO, l - r)
        ARITHO(OP_MPO, l * r)
        case OP_LDADD: {  // LDO2 a; LDO2 b; ADI
          int32_t l = static_cast<int16_t>(ld16(M, static_cast<uint32_t>(I.a)));
          int32_t r = static_cast<int16_t>(ld16(M, static_cast<uint32_t>(ip[1].a)));
          int16_t v = intResult(l + r, wrap);
          PUSH16(static_cast<uint16_t>(v));
          ip += 3;
          continue;
        }
        case OP_ADRO:
        case OP_MPRO: {
          float r = ldR(M, static_cast<uint32_t>(I.a)), l = ldR(M, sp);
          stR(M, sp, realResult(I.op == OP_ADRO ? l + r : l * r));
          ip += 2;
          continue;
        }
        case OP_LDCK:
          PUSH16(static_cast<uint16_t>(I.a));
          ip += 2;
          continue;
        case OP_ADIS: {
          int16_t r = intResult(SECI() + TOPI(), wrap);
          sp += 4;
          st16(M, static_cast<uint32_t>(ip[1].a), static_cast<uint16_t>(r));
          ip += 2;
          continue;
        }
        case OP_STOJ:
          std::memcpy(M + ip->a, M + sp, 2);
          sp += 2;
          JUMPTO(ip[1].a);
          continue;
        case OP_IXL: {
          int64_t i = TOPI();
          uint32_t a = static_cast<uint16_t>((ld16(M, sp + 2u) + static_cast<uint64_t>(i * I.a) + ip[1].a) & 0xFFFF);
          chk(a, 2);
          sp += 2;
          st16(M, sp, ld16(M, a));
          ip += 2;
          continue;
        }

        case OP_IDXO:    // LDO2 v; CHKI lo,hi; DECI d; IXA n
        case OP_IDXOL: {  // ... and LDI2 o
          int32_t v = static_cast<int16_t>(ld16(M, static_cast<uint32_t>(I.a)));
          if (v < ip[1].a || v > ip[1].b) {
            ++ip;
            rangeError(v, ip->a, ip->b);
          }
          v = intResult(v - ip[2].a, wrap);
          uint32_t a = static_cast<uint16_t>((ld16(M, sp) + static_cast<uint64_t>(int64_t{v} * ip[3].a)) & 0xFFFF);
          if (I.op == OP_IDXO) {
            st16(M, sp, static_cast<uint16_t>(a));
            ip += 4;
            continue;
          }
          a = static_cast<uint16_t>(a + ip[4].a);
          ip += 4;
          chk(a, 2);
          st16(M, sp, ld16(M, a));
          ++ip;
          continue;
        }
        case OP_JOC: {  // LDO2 v; LDC2 c; compare; FJP
          int32_t l = static_cast<int16_t>(ld16(M, static_cast<uint32_t>(I.a))), r = ip[1].a;
          bool b;
          switch (I.x) {
            case 0: b = l == r; break;
            case 1: b = l != r; break;
            case 2: b = l < r; break;
            case 3: b = l <= r; break;
            case 4: b = l > r; break;
            default: b = l >= r; break;
          }
          if (!b) {
            JUMPTO(ip[3].a);
          } else {
            ip += 4;
          }
          continue;
        }
        case OP_STIC: {  // [a] LDC2 c; [CHKI]; STI1/STI2
          uint32_t a = ld16(M, sp);
          sp += 2;
          if (I.x & 2) {
            chk(a, 2);
            st16(M, a, static_cast<uint16_t>(I.a));
          } else {
            chk(a, 1);
            M[a] = static_cast<uint8_t>(I.a);
          }
          ip += I.x & 1 ? 3 : 2;
          continue;
        }
        case OP_LAIX: {  // LAO a; LDO2 v; CHKI lo,hi; [DECI d;] IXA n
          int32_t v = static_cast<int16_t>(ld16(M, static_cast<uint32_t>(ip[1].a)));
          if (v < ip[2].a || v > ip[2].b) {
            ip += 2;
            rangeError(v, ip->a, ip->b);
          }
          const Instr* ixa = ip + 3;
          uint16_t x = I.x;
          if (x & 1) {
            ip += 3;
            v = intResult(v - ip->a, wrap);
            ixa = ip + 1;
          }
          uint32_t a = static_cast<uint16_t>((static_cast<uint32_t>(I.a) + static_cast<uint64_t>(int64_t{v} * ixa->a)) & 0xFFFF);
          NEED(2);
          sp -= 2;
          ip = ixa + 1;
          if (x & 2) {  // LDI2 o
            a = static_cast<uint16_t>(a + ip->a);
            chk(a, 2);
            st16(M, sp, ld16(M, a));
            ++ip;
          } else {
            st16(M, sp, static_cast<uint16_t>(a));
          }
          continue;
        }
        case OP_FOR: {
          uint32_t va = I.x & 1 ? static_cast<uint16_t>(fb - I.a) : static_cast<uint32_t>(I.a);
          uint32_t la = static_cast<uint16_t>(fb - ip[2].a);
          chk(va, 2);
          chk(la, 2);
          int32_t v = static_cast<int16_t>(ld16(M, va)), lim = static_cast<int16_t>(ld16(M, la));
          if (I.x & 2 ? v > lim : v < lim) {
            st16(M, va, static_cast<uint16_t>(intResult(I.x & 2 ? v - 1 : v + 1, wrap)));
            JUMPTO(ip[7].a);
          } else {
            PUSH16(static_cast<uint16_t>(v));
            JUMPTO(ip[4].a);
          }
          continue;
        }

        case OP_STP: SYNC(); return;
        case OP_FAIL: runError(I.x, m.prog.stops[static_cast<size_t>(I.a)]);
        default: __builtin_unreachable();  // the loader writes no other op
      }
      ++ip;
    }
  } catch (...) {
    m.PC = static_cast<uint32_t>(ip - code);
    m.SP = sp;
    m.FB = fb;
    throw;
  }
}

}  // namespace

void execute(Machine& m) {
  // Tracing and counting show every instruction as written.
  if (!m.opt.trace && !m.opt.count) fuseInstructions(m.prog);
  if (m.opt.trace)
    run<true, true>(m);
  else if (m.opt.count)
    run<false, true>(m);
  else
    run<false, false>(m);
}
