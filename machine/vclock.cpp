// The virtual clock and its calendar arithmetic.
#include "machine/vclock.h"

#include <ctime>

namespace {

constexpr int64_t CENTISPERDAY = 24 * 60 * 60 * 100;

// Rounds toward minus infinity, where C++ division truncates toward zero, so moments before 1970
// land in the right day: floorDiv(-1, 8640000) is -1, which leaves a time of day of 8639999
// instead of a negative one.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// The month indexes DAYS directly and must be 1..12; validDate tests it before calling here.
int daysInMonth(int year, int month) {
  static const int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : DAYS[month - 1];
}

}  // namespace

// Days counted in 400-year eras of 146097 days, with the year starting
// in March so that the leap day comes last.
int64_t daysFromCivil(int year, int month, int day) {
  int64_t y = year - (month <= 2);
  int64_t era = floorDiv(y, 400);
  int64_t yoe = y - era * 400;
  // Months are numbered from March = 0, and (153 * m + 2) / 5 gives the days before month m: 0 for
  // March, 31 for April, 306 for January. For 1970-01-01, y is 1969, era 4 and doe 135080, so the
  // result is 584388 + 135080 - 719468 = 0.
  int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Inverts daysFromCivil and splits the rest of the day; negative counts work because both
// divisions that can see one round down.
CivilTime civilOf(int64_t centis) {
  int64_t days = floorDiv(centis, CENTISPERDAY);
  int64_t tod = centis - days * CENTISPERDAY;
  int64_t z = days + 719468;
  int64_t era = floorDiv(z, 146097);
  int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing, so the last day of an era stays in year 399: (146096
  // - 100 + 4 - 1) / 365 = 399.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  CivilTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
  t.hour = static_cast<int>(tod / 360000);
  t.minute = static_cast<int>(tod / 6000 % 60);
  t.second = static_cast<int>(tod / 100 % 60);
  t.centi = static_cast<int>(tod % 100);
  return t;
}

bool validDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= daysInMonth(year, month);
}

bool validTime(int hour, int minute, int second, int centi) {
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
         centi >= 0 && centi < 100;
}

int64_t hostLocalCentis() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local;
  localtime_r(&ts.tv_sec, &local);
  // Adding the zone's offset from UTC makes the count local; nanoseconds are cut, not rounded, to
  // hundredths.
  return (static_cast<int64_t>(ts.tv_sec) + local.tm_gmtoff) * 100 + ts.tv_nsec / 10000000;
}

void VirtualClock::setDate(int64_t host, int year, int month, int day) {
  int64_t cur = host + offset;
  int64_t days = floorDiv(cur, CENTISPERDAY);
  // The offset moves by whole days only, which is what leaves the time of day untouched.
  offset += (daysFromCivil(year, month, day) - days) * CENTISPERDAY;
}

void VirtualClock::setTime(int64_t host, int hour, int minute, int second, int centi) {
  int64_t cur = host + offset;
  int64_t tod = cur - floorDiv(cur, CENTISPERDAY) * CENTISPERDAY;
  int64_t want = ((hour * 60 + minute) * 60 + second) * 100 + centi;
  // Both values lie within one day, so the shift cannot cross midnight and the date stays.
  offset += want - tod;
}

// Fills exactly 15 characters and adds no terminating zero; t.month must be 1..12, since it
// selects the three letters in MONTHS.
void formatDater(const CivilTime& t, char out[15]) {
  static const char MONTHS[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
  auto two = [&](int at, int v) {
    out[at] = static_cast<char>('0' + v / 10 % 10);
    out[at + 1] = static_cast<char>('0' + v % 10);
  };
  two(0, t.day);
  out[2] = '-';
  for (int i = 0; i < 3; ++i) out[3 + i] = MONTHS[(t.month - 1) * 3 + i];
  out[6] = '-';
  two(7, t.year % 100);
  out[9] = ' ';
  two(10, t.hour);
  out[12] = ':';
  two(13, t.minute);
}
