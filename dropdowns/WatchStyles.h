// The ready-made looks of the clock face: twelve presets (TProWatch::Style) and the colours of
// the sixteen shared component styles (SetComponentStyle, also used by the time drop-down).
#pragma once

#include "controls/ProStyleIF.h"

class TWatchAppearance;

enum TWatchStyle {
  wsClassic,
  wsTower,
  wsFluorescent,
  wsEmerald,
  wsBlueStar,
  wsFuchsia,
  wsBlack,
  wsBlackWhite,
  wsGray,
  wsSuperNova,
  wsSports,
  wsSmooth
};

// What a preset sets of the watch besides its appearance.
struct TWatchFlags {
  bool ShowAMPM = true;
  bool ShowNumbers = true;
  bool Animation = true;
  int AnimationFactor = 10;
};

// Resets the appearance to its defaults, then applies the preset; Width and Height are the
// watch's, which two presets size their marks or centre by.
void ApplyWatchStyle(TWatchStyle Style, TWatchAppearance& Appearance, TWatchFlags& Flags, int Width,
                     int Height);
void ApplyWatchComponentStyle(TZUZStyle Style, TWatchAppearance& Appearance);
