// A time of day as the fraction of a date-time value (days since 30 December 1899), taken apart
// and put together to the millisecond. Values are times of day: no date part, never negative.
#pragma once

#include <cmath>
#include <cstdint>

struct TTimeOfDay {
  int Hour = 0, Minute = 0, Second = 0, MSec = 0;
};

inline TTimeOfDay DecodeTimeOfDay(double Value) {
  const double day = std::floor(Value);
  std::int64_t ms = std::llround((Value - day) * 86400000.0);
  if (ms >= 86400000) ms -= 86400000;
  TTimeOfDay t;
  t.MSec = static_cast<int>(ms % 1000);
  ms /= 1000;
  t.Second = static_cast<int>(ms % 60);
  ms /= 60;
  t.Minute = static_cast<int>(ms % 60);
  t.Hour = static_cast<int>(ms / 60);
  return t;
}

inline double EncodeTimeOfDay(int Hour, int Minute, int Second, int MSec = 0) {
  return ((Hour * 60.0 + Minute) * 60.0 + Second + MSec / 1000.0) / 86400.0;
}

inline double EncodeTimeOfDay(const TTimeOfDay& t) {
  return EncodeTimeOfDay(t.Hour, t.Minute, t.Second, t.MSec);
}
