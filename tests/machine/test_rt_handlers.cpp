// The routines' stack pictures and their errors, called as compiled code
// calls them: arguments pushed in order, the result left in its slot.
#include <chrono>
#include <cstring>

#include "tests/machine/machine_fixture.h"

namespace {

using HandlerTest = MachineTest;

TEST_F(HandlerTest, HeapRoutinesWorkThroughPointerVariables) {
  const uint16_t p = 0x0200, q = 0x0202;
  m.push16(p);
  m.pushInt(5);
  rtNEW(m);
  EXPECT_EQ(m.SP, GBASE);
  EXPECT_EQ(m.rd16(p), 0x1002);
  m.push16(q);
  rtSAV(m);  // MARK(q)
  EXPECT_EQ(m.rd16(q), 0x1008);
  m.push16(p);
  m.pushInt(5);
  rtNEW(m);
  EXPECT_EQ(m.rd16(p), 0x100A);
  m.push16(p);
  m.pushInt(5);
  rtDIS(m);
  EXPECT_EQ(m.rd16(p), 0);  // DISPOSE leaves nil behind
  m.wr16(p, 0x100A);
  m.push16(p);
  m.pushInt(5);
  EXPECT_EQ(errorOf([&] { rtDIS(m); }), 204);  // twice
  m.SP = GBASE;
  m.push16(m.rd16(q));
  rtRST(m);  // RELEASE(q)
  EXPECT_EQ(m.HP, 0x1008);
  m.push16(0x2000);
  EXPECT_EQ(errorOf([&] { rtRST(m); }), 204);  // above the heap top
  m.SP = GBASE;
  // A pointer variable outside memory costs no block.
  m.push16(0x00F0);
  m.pushInt(4);
  EXPECT_EQ(errorOf([&] { rtALO(m); }), 204);
  EXPECT_EQ(m.HP, 0x1008);
  m.SP = GBASE;
  m.push16(p);
  m.pushInt(-4);
  EXPECT_EQ(errorOf([&] { rtALO(m); }), 201);
}

TEST_F(HandlerTest, HeapOverflowIsMeasuredFromTheStack) {
  m.SP = 0x2000;
  m.push16(0x0200);
  m.pushInt(0x2000 - 0x1000 - 512);  // would reach into the stack room
  EXPECT_EQ(errorOf([&] { rtNEW(m); }), 203);
}

// A function [slot, x, y] -> [i].
int16_t call2(Machine& m, RtHandler h, int16_t x, int16_t y) {
  m.SP = GBASE;
  m.pushInt(0x5555);
  m.pushInt(x);
  m.pushInt(y);
  h(m);
  EXPECT_EQ(m.SP, GBASE - 2);
  return m.popInt();
}

TEST_F(HandlerTest, WordFunctions) {
  EXPECT_EQ(call2(m, rtASL, 3, 2), 12);
  EXPECT_EQ(call2(m, rtLSL, -1, 15), -32768);
  EXPECT_EQ(call2(m, rtASR, -8, 1), -4);
  EXPECT_EQ(call2(m, rtLSR, -8, 1), 32764);
  EXPECT_EQ(call2(m, rtUCP, -1, 0), 1);
  EXPECT_EQ(call2(m, rtMGB, 0x12, 0x34), 0x1234);
  for (RtHandler h : {rtASL, rtASR, rtLSL, rtLSR}) {
    EXPECT_EQ(errorOf([&] { call2(m, h, 1, -1); }), 201);
    EXPECT_EQ(lastDetail, "negative shift count -1");
  }
}

TEST_F(HandlerTest, UnsignedMultAndDivHaveNoSlot) {
  m.pushInt(-1);
  m.pushInt(2);
  rtMPA(m);
  EXPECT_EQ(m.SP, GBASE - 2);
  EXPECT_EQ(m.popInt(), -2);
  m.pushInt(-1);
  m.pushInt(16);
  rtDVA(m);
  EXPECT_EQ(m.SP, GBASE - 2);
  EXPECT_EQ(m.popInt(), 4095);
  m.pushInt(7);
  m.pushInt(0);
  EXPECT_EQ(errorOf([&] { rtDVA(m); }), 200);
}

TEST_F(HandlerTest, SplitsStoreIntoVariables) {
  m.pushInt(0x1234);
  m.push16(0x0300);
  m.push16(0x0302);
  rtSPB(m);
  EXPECT_EQ(m.SP, GBASE);
  EXPECT_EQ(m.rdInt(0x0300), 0x12);
  EXPECT_EQ(m.rdInt(0x0302), 0x34);
  m.pushReal(-2.5f);
  m.push16(0x0300);
  m.push16(0x0302);
  rtSPR(m);
  EXPECT_EQ(m.SP, GBASE);
  EXPECT_EQ(m.rdInt(0x0300), -16352);
  EXPECT_EQ(m.rdInt(0x0302), 0);
  m.pushReal(0);  // the slot
  m.pushInt(-16352);
  m.pushInt(0);
  rtMGR(m);
  EXPECT_EQ(m.SP, GBASE - 4);
  EXPECT_EQ(m.popReal(), -2.5f);
}

// A real function [slot(r), x(r)] -> [r].
int realCall(Machine& m, RtHandler h, float x, float& r) {
  m.SP = GBASE;
  m.pushReal(0);
  m.pushReal(x);
  try {
    h(m);
  } catch (const RunError& e) {
    return e.code;
  }
  EXPECT_EQ(m.SP, GBASE - 4);
  r = m.popReal();
  return 0;
}

TEST_F(HandlerTest, RealFunctionsAndRandom) {
  float r = 0;
  EXPECT_EQ(realCall(m, rtSQT, 9, r), 0);
  EXPECT_EQ(r, 3);
  EXPECT_EQ(realCall(m, rtLOG, -1, r), 207);
  EXPECT_EQ(realCall(m, rtEXP, 100, r), 205);
  EXPECT_EQ(realCall(m, rtSDR, 1.5f, r), 0);
  EXPECT_EQ(r, 1.5f);
  EXPECT_EQ(realCall(m, rtMRS, -0.25f, r), 0);
  EXPECT_EQ(r, -0.25f);
  m.SP = GBASE;
  m.wrInt(0x0400, 0);
  m.pushReal(0);
  m.push16(0x0400);
  rtRAN(m);
  EXPECT_EQ(m.SP, GBASE - 4);
  EXPECT_EQ(m.popReal(), 0.2113189697265625f);
  EXPECT_EQ(m.rdInt(0x0400), 13849);
}

TEST_F(HandlerTest, JobControlAndParameter) {
  m.pushInt(-3);
  rtSJW(m);
  EXPECT_EQ(m.SP, GBASE);
  m.pushInt(0);
  rtGJW(m);
  EXPECT_EQ(m.popInt(), -3);
  m.parm = 42;
  m.pushInt(0);
  rtGPM(m);
  EXPECT_EQ(m.popInt(), 42);
  try {
    rtTRM(m);
    ADD_FAILURE() << "TERMINATE returned";
  } catch (const RunHalt& h) {
    EXPECT_EQ(h.status, 253);  // the JCW modulo 256
  }
}

TEST_F(HandlerTest, PeekAndPokeReachAllMemory) {
  for (uint16_t a : {uint16_t(0), uint16_t(0x00FF), uint16_t(0x8000), uint16_t(0xFFFF)}) {
    m.push16(a);
    m.pushInt(0x1A7);  // only the low byte is stored
    rtPOK(m);
    EXPECT_EQ(m.mem[a], 0xA7) << a;
    m.pushInt(0);
    m.push16(a);
    rtPEK(m);
    EXPECT_EQ(m.popInt(), 0xA7) << a;
  }
  EXPECT_EQ(m.SP, GBASE);
}

// The records of DATEGET and TIMECLK as the compiler lays out a record of
// integers: the first field at the highest address.
TEST_F(HandlerTest, DateAndTimeOnTheVirtualClock) {
  const uint16_t d = 0x0500;
  auto setDate = [&](int y, int mo, int day) {
    m.wrInt(d + 4, static_cast<int16_t>(y));
    m.wrInt(d + 2, static_cast<int16_t>(mo));
    m.wrInt(d, static_cast<int16_t>(day));
  };
  // The time first, so that no midnight comes between the calls.
  m.pushInt(1345);
  m.pushInt(0);
  rtTMS(m);
  setDate(2024, 2, 29);
  m.push16(d);
  rtDTS(m);
  setDate(0, 0, 0);
  m.push16(d);
  rtDGT(m);
  EXPECT_EQ(m.rdInt(d + 4), 2024);
  EXPECT_EQ(m.rdInt(d + 2), 2);
  EXPECT_EQ(m.rdInt(d), 29);
  m.push16(d);
  rtTCK(m);
  EXPECT_EQ(m.rdInt(d + 2), 1345);
  EXPECT_LT(m.rdInt(d), 6000);
  m.push16(d);
  rtDAT(m);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(m.mem + d), 15), "29-Feb-24 13:45");
  EXPECT_EQ(m.SP, GBASE);

  setDate(2023, 2, 29);  // does not exist
  m.push16(d);
  EXPECT_EQ(errorOf([&] { rtDTS(m); }), 201);
  EXPECT_EQ(lastDetail, "invalid date 2023, 2, 29");
  const int16_t badTimes[][2] = {{2400, 0}, {1260, 0}, {-1, 0}, {1200, 6000}, {1200, -5}};
  for (const auto& t : badTimes) {
    m.SP = GBASE;
    m.pushInt(t[0]);
    m.pushInt(t[1]);
    EXPECT_EQ(errorOf([&] { rtTMS(m); }), 201) << t[0] << " " << t[1];
  }
  // A record that reaches past the top of memory is refused whole.
  m.SP = GBASE;
  m.mem[0xFFFC] = 0x77;
  m.push16(0xFFFC);
  EXPECT_EQ(errorOf([&] { rtDGT(m); }), 204);
  EXPECT_EQ(m.mem[0xFFFC], 0x77);
}

TEST_F(HandlerTest, CpuTimeIsCountedFromTheStart) {
  m.push16(0x0600);
  rtCCK(m);
  EXPECT_EQ(m.rdInt(0x0602), 0);  // seconds
  EXPECT_GE(m.rdInt(0x0600), 0);  // hundredths
  EXPECT_LE(m.rdInt(0x0600), 99);
}

TEST_F(HandlerTest, PausesWaitUnlessTurnedOff) {
  using namespace std::chrono;
  auto msOf = [&](RtHandler h) {
    auto start = steady_clock::now();
    h(m);
    return duration_cast<milliseconds>(steady_clock::now() - start).count();
  };
  m.pushInt(20);
  EXPECT_GE(msOf(rtDLY), 20);
  m.pushReal(0.02f);
  EXPECT_GE(msOf(rtPWS), 20);
  m.opt.sleeps = false;
  m.pushInt(30000);
  EXPECT_LT(msOf(rtDLY), 1000);
  m.pushReal(1e30f);
  EXPECT_LT(msOf(rtPWS), 1000);
  EXPECT_EQ(m.SP, GBASE);
}

TEST_F(HandlerTest, IntervalTimer) {
  const uint16_t flag = 0x0700;
  m.pushInt(0);
  m.push16(flag);
  rtITV(m);
  EXPECT_TRUE(m.timerArmed);
  timerPoll(m);
  EXPECT_EQ(m.mem[flag], 1);
  EXPECT_FALSE(m.timerArmed);

  // Held: nothing is delivered until INTERRUP(true).
  m.mem[flag] = 0;
  m.pushInt(0);  // INTERRUP(false)
  rtIRR(m);
  m.pushInt(0);
  m.push16(flag);
  rtITV(m);
  EXPECT_FALSE(m.timerArmed);
  timerPoll(m);
  EXPECT_EQ(m.mem[flag], 0);
  m.pushInt(1);
  rtIRR(m);  // the deadline has passed: at once
  EXPECT_EQ(m.mem[flag], 1);
  EXPECT_FALSE(m.timerArmed);

  // Not due yet, then cancelled.
  m.mem[flag] = 0;
  m.pushInt(30000);
  m.push16(flag);
  rtITV(m);
  timerPoll(m);
  EXPECT_TRUE(m.timerArmed);
  rtETM(m);
  EXPECT_FALSE(m.timerArmed);
  EXPECT_EQ(m.mem[flag], 0);
  EXPECT_EQ(m.SP, GBASE);

  // The flag's address is checked when the timer is set.
  m.pushInt(10);
  m.push16(0x0010);
  EXPECT_EQ(errorOf([&] { rtITV(m); }), 204);
}

TEST_F(HandlerTest, UnsupportedRoutinesNameThemselves) {
  const struct {
    RtHandler h;
    const char* name;
  } cases[] = {{rtGPT, "GETPORT"},  {rtPPT, "PUTPORT"},  {rtSYS, "SYSCALL"}, {rtIOC, "IOCALL"},
               {rtBPF, "STARTPRO"}, {rtR80, "REAL8080"}, {rtMR8, "MYREAL80"},
               {rtNPO, "NEXTPOSI"}};
  for (const auto& c : cases) {
    EXPECT_EQ(errorOf([&] { c.h(m); }), 1);
    EXPECT_EQ(lastDetail, std::string(c.name) + " is not supported");
  }
}

}  // namespace
