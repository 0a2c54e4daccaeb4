// The run's virtual clock: the host's local time plus an offset that
// DATESET and TIMESET move, so a program can set "its" date and time
// without touching the host clock.  Times are counted in hundredths of a
// second since 1970-01-01 00:00 local time (proleptic Gregorian calendar).
#pragma once

#include <cstdint>

struct CivilTime {
  int year, month, day;
  int hour, minute, second, centi;
};

int64_t daysFromCivil(int year, int month, int day);
CivilTime civilOf(int64_t centis);
bool validDate(int year, int month, int day);
bool validTime(int hour, int minute, int second, int centi);

// The host's local time, in hundredths since the epoch above.
int64_t hostLocalCentis();

struct VirtualClock {
  int64_t offset = 0;  // hundredths added to the host's local time

  CivilTime now(int64_t host) const { return civilOf(host + offset); }
  // Both keep the other half: DATESET keeps the time of day, TIMESET the
  // date.  The values must be valid (validDate, validTime).
  void setDate(int64_t host, int year, int month, int day);
  void setTime(int64_t host, int hour, int minute, int second, int centi);
};

// DATER's 15 characters: DD-Mmm-YY HH:MM.
void formatDater(const CivilTime& t, char out[15]);
