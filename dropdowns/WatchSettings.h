// Live-clock mode of a clock face: the system time plus TimeOffset minutes, with a second hand
// while Second is on. A setter that changes a value fires OnChange.
#pragma once

#include "platform/Persistent.h"

#include <functional>

class TWatchSettings : public TPersistent {
public:
  void Assign(const TPersistent* Source) override;
  bool Auto() const { return FAuto; }
  void SetAuto(bool v) { Set(FAuto, v); }
  int TimeOffset() const { return FTimeOffset; }
  void SetTimeOffset(int v) { Set(FTimeOffset, v); }
  bool Second() const { return FSecond; }
  void SetSecond(bool v) { Set(FSecond, v); }
  std::function<void()> OnChange;

private:
  template <class T> void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    if (OnChange) OnChange();
  }
  bool FAuto = false;
  int FTimeOffset = 0;
  bool FSecond = true;
};
