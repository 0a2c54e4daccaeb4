// The virtual clock: its calendar against std::chrono's, the validity of
// dates and times, DATESET/TIMESET moving the clock and not the host, and
// DATER's text.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "machine/vclock.h"

namespace {

// Time is counted in hundredths of a second, so a day is 8640000 units; 64 bits are needed because
// the products below reach about 2.5e13.
constexpr int64_t DAY = 24 * 60 * 60 * 100;

TEST(VirtualClock, CalendarAgreesWithChrono) {
  using namespace std::chrono;
  EXPECT_EQ(daysFromCivil(1970, 1, 1), 0);
  EXPECT_EQ(daysFromCivil(2024, 2, 29), 19782);
  EXPECT_EQ(daysFromCivil(1, 1, 1), -719162);
  // The bounds are 1 January of year 1 and the day after 31 December 9999, the same range of years
  // that validDate accepts.
  for (int64_t d = -719162; d < 2932897; d += 97) {
    year_month_day ymd{sys_days{days{d}}};
    // 4321 hundredths is 43.21 seconds past midnight. Before 1970 the sum is negative, so civilOf
    // has to round down, not towards zero: day -1 gives -8635679, which must still fall on day -1.
    CivilTime t = civilOf(d * DAY + 4321);
    ASSERT_EQ(t.year, static_cast<int>(ymd.year())) << d;
    ASSERT_EQ(t.month, static_cast<int>(static_cast<unsigned>(ymd.month()))) << d;
    ASSERT_EQ(t.day, static_cast<int>(static_cast<unsigned>(ymd.day()))) << d;
    ASSERT_EQ(daysFromCivil(t.year, t.month, t.day), d);
    ASSERT_EQ(t.hour * 3600 + t.minute * 60 + t.second, 43) << d;
    ASSERT_EQ(t.centi, 21);
  }
}

TEST(VirtualClock, ValidDatesAndTimes) {
  const struct {
    int y, m, d;
    bool ok;
  } dates[] = {{2024, 2, 29, true},  {2023, 2, 29, false}, {2000, 2, 29, true},
               {1900, 2, 29, false}, {2024, 4, 31, false}, {2024, 12, 31, true},
               {2024, 13, 1, false}, {2024, 0, 1, false},  {2024, 1, 0, false},
               {0, 1, 1, false},     {1, 1, 1, true},      {9999, 12, 31, true},
               {10000, 1, 1, false}, {-5, 3, 3, false}};
  for (const auto& d : dates)
    EXPECT_EQ(validDate(d.y, d.m, d.d), d.ok) << d.y << "-" << d.m << "-" << d.d;
  EXPECT_TRUE(validTime(0, 0, 0, 0));
  EXPECT_TRUE(validTime(23, 59, 59, 99));
  EXPECT_FALSE(validTime(24, 0, 0, 0));
  EXPECT_FALSE(validTime(12, 60, 0, 0));
  EXPECT_FALSE(validTime(12, 0, 60, 0));
  EXPECT_FALSE(validTime(12, 0, 0, 100));
  EXPECT_FALSE(validTime(-1, 0, 0, 0));
}

std::string dater(const CivilTime& t) {
  // The text is exactly 15 characters and the buffer has no room for a terminating zero, so the
  // string is built from a count.
  char buf[15];
  formatDater(t, buf);
  return std::string(buf, 15);
}

TEST(VirtualClock, SettingMovesOnlyTheOffset) {
  // The host says 2026-12-25 10:26:09.50.
  int64_t host = daysFromCivil(2026, 12, 25) * DAY + ((10 * 60 + 26) * 60 + 9) * 100 + 50;
  VirtualClock clock;
  EXPECT_EQ(dater(clock.now(host)), "25-Dec-26 10:26");

  clock.setDate(host, 2024, 2, 29);  // the time of day stays
  CivilTime t = clock.now(host);
  EXPECT_EQ(dater(t), "29-Feb-24 10:26");
  EXPECT_EQ(t.second, 9);
  EXPECT_EQ(t.centi, 50);

  clock.setTime(host, 23, 59, 59, 99);  // the date stays
  EXPECT_EQ(dater(clock.now(host)), "29-Feb-24 23:59");
  // ...and the clock runs on with the host.
  t = clock.now(host + 1);
  EXPECT_EQ(dater(t), "01-Mar-24 00:00");
  EXPECT_EQ(t.second * 100 + t.centi, 0);

  // By host + 200 the clock shows 00:00:01.99 on 1 March, and that is the date setTime keeps; 6000
  // hundredths later it is one minute past midnight.
  clock.setTime(host + 200, 0, 0, 0, 0);
  EXPECT_EQ(dater(clock.now(host + 200 + 6000)), "01-Mar-24 00:01");

  // Years before 2000 and after 2099 show their last two digits.
  clock.setDate(host, 1999, 7, 4);
  EXPECT_EQ(dater(clock.now(host)).substr(0, 9), "04-Jul-99");
  clock.setDate(host, 2105, 10, 1);
  EXPECT_EQ(dater(clock.now(host)).substr(0, 9), "01-Oct-05");
  // Only the text drops the century; the civil time keeps the full year.
  EXPECT_EQ(clock.now(host).year, 2105);
}

}  // namespace
