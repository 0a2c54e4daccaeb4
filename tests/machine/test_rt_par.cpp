// Every routine of the heap, real, word, data and system families removes
// exactly the stack elements its PAR counts (a result left on the stack
// counts against them), so that the compiler's PAR and the routine agree.
#include <functional>
#include <string>

#include "tests/machine/machine_fixture.h"

namespace {

using ParTest = MachineTest;

// Each row puts its operands on an otherwise empty stack, runs one routine from RTROUTINES and
// compares SP before and after. The stack grows downwards in elements of two bytes, so removing
// elements raises SP. All rows share one machine and run in table order, so a row may use what an
// earlier one left in memory: SAV comes before RST, whose argument is the word then found at var2.
TEST_F(ParTest, StackMovementMatchesPar) {
  const uint16_t var = 0x0200, var2 = 0x0202, rec = 0x0300;
  m.wr16(var, 0);
  auto real = [&](float f) { m.pushReal(f); };
  auto word = [&](int v) { m.pushInt(static_cast<int16_t>(v)); };
  // clang-format off
  const struct {
    const char* name;
    // The body runs only when the loop calls it, so a memory read inside it, as in the RST row,
    // sees the state at that moment and not the state when the table was built.
    std::function<void()> push;  // the RES slot, if any, and the arguments
  } cases[] = {
      {"NEW", [&] { word(var); word(4); }},
      {"DIS", [&] { word(var); word(4); }},
      {"ALO", [&] { word(var); word(6); }},
      {"SAV", [&] { word(var2); }},
      {"RST", [&] { word(m.rd16(var2)); }},
      {"ATN", [&] { real(0); real(1); }},
      {"COS", [&] { real(0); real(1); }},
      {"EXP", [&] { real(0); real(1); }},
      {"LOG", [&] { real(0); real(1); }},
      {"SIN", [&] { real(0); real(1); }},
      {"SQT", [&] { real(0); real(1); }},
      {"SDR", [&] { real(0); real(1); }},
      {"MRS", [&] { real(0); real(1); }},
      {"RAN", [&] { real(0); word(var); }},
      {"SKF", [&] { word(0); word('a'); word(rec); word(4); }},
      {"SKW", [&] { word(0); word('a'); word(rec); word(4); }},
      {"SCP", [&] { word(0); word(rec); word(rec); }},
      {"CRC", [&] { word('a'); word(var); }},
      {"MVL", [&] { word(rec); word(rec + 8); word(4); }},
      {"MVR", [&] { word(rec); word(rec + 8); word(4); }},
      {"ASL", [&] { word(0); word(1); word(2); }},
      {"ASR", [&] { word(0); word(1); word(2); }},
      {"LSL", [&] { word(0); word(1); word(2); }},
      {"LSR", [&] { word(0); word(1); word(2); }},
      {"UCP", [&] { word(0); word(1); word(2); }},
      {"MPA", [&] { word(3); word(2); }},
      {"DVA", [&] { word(3); word(2); }},
      {"MGB", [&] { word(0); word(1); word(2); }},
      {"SPB", [&] { word(258); word(var); word(var2); }},
      {"MGR", [&] { real(0); word(1); word(2); }},
      {"SPR", [&] { real(1.5f); word(var); word(var2); }},
      {"SJW", [&] { word(3); }},
      {"GJW", [&] { word(0); }},
      {"GPM", [&] { word(0); }},
      {"DLY", [&] { word(0); }},
      {"PWS", [&] { real(0); }},
      {"DAT", [&] { word(rec); }},
      {"TMS", [&] { word(1200); word(0); }},
      {"DTS", [&] { word(rec + 32); }},
      {"DGT", [&] { word(rec); }},
      {"TCK", [&] { word(rec); }},
      {"CCK", [&] { word(rec); }},
      {"ITV", [&] { word(1000); word(var); }},
      {"ETM", [] {}},
      {"IRR", [&] { word(1); }},
      {"PEK", [&] { word(0); word(rec); }},
      {"POK", [&] { word(rec); word(7); }},
      {"DBG", [] {}},
  };
  // clang-format on
  m.wrInt(rec + 36, 2024);  // a valid date for DATESET
  // The DTS row passes rec + 32, so the record it sees is the three words 1, 1, 2024 in ascending
  // addresses.
  m.wrInt(rec + 34, 1);
  m.wrInt(rec + 32, 1);
  m.stdErr.rewriteMemory();  // DEBUG's line
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int k = findRtRoutine(c.name);
    // A negative index means the name was not found. The assertion has to end the test here, since
    // k indexes RTROUTINES below.
    ASSERT_GE(k, 0);
    // Starting afresh keeps a wrong stack movement in one row from shifting the rows after it.
    m.SP = GBASE;
    c.push();
    // Taken after the pushes, so that only the routine's own movement is measured.
    uint16_t before = m.SP;
    RTROUTINES[k].run(m);
    // With a PAR of 2, for instance, SP must rise by 4. A row that pushed a result slot and two
    // words then still has the slot's two bytes on the stack.
    EXPECT_EQ(m.SP, before + 2 * RTROUTINES[k].par);
  }
}

}  // namespace
