// System, time and machine routines.
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <initializer_list>

#include "machine/interp.h"
#include "machine/machine.h"
#include "machine/rt_result.h"
#include "machine/runtime.h"
#include "machine/system.h"

namespace {

int64_t clockNanos(clockid_t id) {
  timespec ts;
  clock_gettime(id, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Output written before a pause is shown before it.  Ctrl-C ends the
// sleep and the run at once (the program may poll no more before its end);
// any other signal only wakes it, and it sleeps on.
void sleepNanos(Machine& m, int64_t ns) {
  filesFlush(m);
  if (!m.opt.sleeps) return;
  timespec ts{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
  timespec rest{};
  while (nanosleep(&ts, &rest) != 0 && errno == EINTR) {
    if (interruptRequested) runError(FAIL_ABORTED);
    ts = rest;
  }
}

std::string invalid(const char* what, int a, int b, int c) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "invalid %s %d, %d, %d", what, a, b, c);
  return buf;
}

}  // namespace

void systemStart(Machine& m) {
  m.sys = SystemState{};
  m.sys.cpuStart = clockNanos(CLOCK_PROCESS_CPUTIME_ID);
  m.timerArmed = false;
}

// ---- job control, parameter, end

void rtSJW(Machine& m) { m.JCW = m.popInt(); }
void rtGJW(Machine& m) { setIntResult(m, static_cast<int16_t>(m.JCW)); }
void rtGPM(Machine& m) { setIntResult(m, static_cast<int16_t>(m.parm)); }
void rtTRM(Machine& m) { throw RunHalt{m.JCW & 255}; }

void rtDBG(Machine& m) {
  char buf[128];
  int line = m.currentLine();
  std::string where = line ? std::to_string(line) : "?";
  std::snprintf(buf, sizeof buf, "DEBUG: line %s in %s, SP %04X, HP %04X\n", where.c_str(),
                m.currentRoutineName().c_str(), m.SP, m.HP);
  filesFlush(m);
  m.stdErr.puts(buf);
  m.stdErr.flush();
}

// ---- pauses

// [n] -> []: n milliseconds.
void rtDLY(Machine& m) {
  int16_t n = m.popInt();
  if (n > 0) sleepNanos(m, static_cast<int64_t>(n) * 1000000);
}

// [r] -> []: r seconds.
void rtPWS(Machine& m) {
  float r = m.popReal();
  if (!(r > 0)) return;
  // A day is more than anyone waits for; it keeps the count in range.
  double s = r < 86400 ? r : 86400;
  sleepNanos(m, static_cast<int64_t>(s * 1e9));
}

// ---- date and time on the virtual clock

// [a] -> []: DD-Mmm-YY HH:MM.
void rtDAT(Machine& m) {
  uint16_t a = m.pop16();
  char text[15];
  formatDater(m.sys.clock.now(hostLocalCentis()), text);
  m.wrBlock(a, text, sizeof text);
}

// The date and time records are written and read as a record of integer
// fields: the compiler places a record's first field at its highest
// address, so (year, month, day) fill a, a + 2, a + 4 from the top down.
namespace {

void putFields(Machine& m, uint16_t a, std::initializer_list<int> values) {
  uint32_t n = static_cast<uint32_t>(values.size());
  Machine::checkAccess(a, 2 * n);
  uint32_t at = a + 2 * n;
  for (int v : values) {
    at -= 2;
    m.wrInt(static_cast<uint16_t>(at), static_cast<int16_t>(v));
  }
}

int field(Machine& m, uint16_t a, uint32_t count, uint32_t k) {
  return m.rdInt(static_cast<uint16_t>(a + 2 * (count - 1 - k)));
}

}  // namespace

// [a] -> []: year, month, day.
void rtDGT(Machine& m) {
  CivilTime t = m.sys.clock.now(hostLocalCentis());
  putFields(m, m.pop16(), {t.year, t.month, t.day});
}

void rtDTS(Machine& m) {
  uint16_t a = m.pop16();
  Machine::checkAccess(a, 6);
  int y = field(m, a, 3, 0), mo = field(m, a, 3, 1), d = field(m, a, 3, 2);
  if (!validDate(y, mo, d)) runError(201, invalid("date", y, mo, d));
  m.sys.clock.setDate(hostLocalCentis(), y, mo, d);
}

// [a] -> []: hour * 100 + minute, second * 100 + hundredths.
void rtTCK(Machine& m) {
  CivilTime t = m.sys.clock.now(hostLocalCentis());
  putFields(m, m.pop16(), {t.hour * 100 + t.minute, t.second * 100 + t.centi});
}

// [x, y] -> []: the time in TIMECLK's encoding.
void rtTMS(Machine& m) {
  int16_t y = m.popInt();
  int16_t x = m.popInt();
  int h = x / 100, mi = x % 100, s = y / 100, c = y % 100;
  if (x < 0 || y < 0 || !validTime(h, mi, s, c)) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "invalid time %d, %d", x, y);
    runError(201, buf);
  }
  m.sys.clock.setTime(hostLocalCentis(), h, mi, s, c);
}

// [a] -> []: CPU seconds of this run (at most 32767) and hundredths.
void rtCCK(Machine& m) {
  uint16_t a = m.pop16();
  int64_t cs = (clockNanos(CLOCK_PROCESS_CPUTIME_ID) - m.sys.cpuStart) / 10000000;
  if (cs < 0) cs = 0;
  if (cs > INT16_MAX * 100LL + 99) cs = INT16_MAX * 100LL + 99;
  putFields(m, a, {static_cast<int>(cs / 100), static_cast<int>(cs % 100)});
}

// ---- the interval timer

// [n, a_b] -> []: after n milliseconds the boolean at a_b becomes true.
void rtITV(Machine& m) {
  uint16_t flag = m.pop16();
  int16_t n = m.popInt();
  // Checked now, so that delivery can never fail.
  Machine::checkAccess(flag, 1);
  SystemState& s = m.sys;
  s.timerFlag = flag;
  s.timerDeadline = clockNanos(CLOCK_MONOTONIC) + (n > 0 ? static_cast<int64_t>(n) * 1000000 : 0);
  s.timerPending = true;
  m.timerArmed = !s.timerHeld;
}

void rtETM(Machine& m) {
  m.sys.timerPending = false;
  m.timerArmed = false;
}

// [b] -> []: false holds the timer's delivery, true lets it through.
void rtIRR(Machine& m) {
  bool on = m.pop16() != 0;
  SystemState& s = m.sys;
  s.timerHeld = !on;
  m.timerArmed = on && s.timerPending;
  if (m.timerArmed) timerPoll(m);
}

void timerPoll(Machine& m) {
  SystemState& s = m.sys;
  if (!s.timerPending || s.timerHeld) {
    m.timerArmed = false;
    return;
  }
  if (clockNanos(CLOCK_MONOTONIC) < s.timerDeadline) return;
  m.mem[s.timerFlag] = 1;
  s.timerPending = false;
  m.timerArmed = false;
}

// ---- memory and ports

// [slot, addr] -> [i]: every byte of the 64 KiB can be read.
void rtPEK(Machine& m) {
  uint16_t a = m.pop16();
  setIntResult(m, m.mem[a]);
}

// [addr, v] -> []: the low byte of v, anywhere in the 64 KiB.
void rtPOK(Machine& m) {
  int16_t v = m.popInt();
  uint16_t a = m.pop16();
  m.mem[a] = static_cast<uint8_t>(v);
}

void rtGPT(Machine&) { rtNotSupported("GETPORT"); }
void rtPPT(Machine&) { rtNotSupported("PUTPORT"); }
void rtSYS(Machine&) { rtNotSupported("SYSCALL"); }
void rtIOC(Machine&) { rtNotSupported("IOCALL"); }
void rtBPF(Machine&) { rtNotSupported("STARTPRO"); }
