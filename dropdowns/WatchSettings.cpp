/*
 * Copies live-clock settings from another TWatchSettings through the setters, firing OnChange per
 * changed value.
 */
#include "dropdowns/WatchSettings.h"

void TWatchSettings::Assign(const TPersistent* Source) {
  const auto* s = dynamic_cast<const TWatchSettings*>(Source);
  if (!s) {
    TPersistent::Assign(Source);
    return;
  }
  SetAuto(s->FAuto);
  SetTimeOffset(s->FTimeOffset);
  SetSecond(s->FSecond);
}
