// Every heap, real, word, data and system routine, called many times with
// random arguments (addresses near both ends of memory included), either
// works or stops with a run-time error: under the sanitizers nothing may
// reach host memory, and nothing may be written past the top of the 64 KiB.
#include <random>

#include "tests/machine/machine_fixture.h"

namespace {

using RandomArgsTest = MachineTest;

TEST_F(RandomArgsTest, NoRoutineLeavesTheMachine) {
  const char* names[] = {"NEW", "ALO", "DIS", "SAV", "RST", "ATN", "COS", "EXP", "LOG", "SIN",
                         "SQT", "SDR", "MRS", "RAN", "SKF", "SKW", "SCP", "CRC", "MVL", "MVR",
                         "ASL", "ASR", "LSL", "LSR", "UCP", "MPA", "DVA", "MGB", "SPB", "MGR",
                         "SPR", "SJW", "GJW", "GPM", "DLY", "PWS", "DAT", "TMS", "DTS", "DGT",
                         "TCK", "CCK", "ITV", "ETM", "IRR", "PEK", "POK"};
  m.opt.sleeps = false;
  std::mt19937 rng(20261225);
  // Mostly small numbers and addresses at the edges, where the faults are.
  const uint16_t edges[] = {0,      1,      2,      0x00FF, 0x0100, 0x0101, 0x7FFF, 0x8000,
                            0xFFF0, 0xFFFA, 0xFFFC, 0xFFFD, 0xFFFE, 0xFFFF, 0x1000, 0x1002};
  auto value = [&]() -> uint16_t {
    switch (rng() % 3) {
      case 0: return edges[rng() % (sizeof edges / sizeof edges[0])];
      case 1: return static_cast<uint16_t>(rng() % 64);
      default: return static_cast<uint16_t>(rng());
    }
  };
  for (int round = 0; round < 20000; round++) {
    const char* name = names[rng() % (sizeof names / sizeof names[0])];
    int k = findRtRoutine(name);
    ASSERT_GE(k, 0);
    m.SP = GBASE;
    int elements = RTROUTINES[k].par + 2;  // the arguments, a slot, and one spare
    for (int i = 0; i < elements; i++) m.push16(value());
    try {
      RTROUTINES[k].run(m);
      if (m.timerArmed) timerPoll(m);
    } catch (const RunError&) {}
    for (uint32_t i = MEMSIZE; i < MEMSIZE + MEMSPARE; i++)
      ASSERT_EQ(m.mem[i], 0) << name << " wrote past the top";
    ASSERT_GE(m.SP, m.HP) << name;
    ASSERT_LE(m.SP, GBASE) << name;
  }
}

}  // namespace
