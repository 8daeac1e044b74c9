// Where the parts of a scroll bar drawn inside a cell lie: painting and the mouse share it.
#pragma once

#include "platform/ui/Types.h"

#include <algorithm>

struct TCellScrollBarLayout {
  TRect Bar, Up, Down, Thumb;
  bool HasThumb = false;
};

// The vertical bar along r's right edge: arrow buttons at both ends, the thumb on the track.
inline TCellScrollBarLayout CellScrollBarLayout(const TRect& r, int page, int range, int position) {
  TCellScrollBarLayout l;
  l.Bar = r;
  const int w = r.Right - r.Left;
  l.Up = {r.Left, r.Top, r.Right, r.Top + std::min(w, (r.Bottom - r.Top) / 2)};
  l.Down = {r.Left, r.Bottom - (l.Up.Bottom - l.Up.Top), r.Right, r.Bottom};
  const int track = l.Down.Top - l.Up.Bottom;
  if (track <= 8 || range <= 0) return l;
  const int thumb = std::max(8, track * page / range);
  const int free = track - thumb;
  const int span = std::max(1, range - page);
  const int offset = free * std::clamp(position, 0, span) / span;
  l.Thumb = {r.Left, l.Up.Bottom + offset, r.Right, l.Up.Bottom + offset + thumb};
  l.HasThumb = true;
  return l;
}
