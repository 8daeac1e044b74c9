// Type-ahead in an open list, on the program clock: a letter typed longer than the system's
// keyboard interval after the last starts a new search from the item after the choice; letters
// typed within it grow the search, which goes on from the choice; one letter typed again and again
// steps through the items it starts. A list that opens starts a new search.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class TListTypeAhead {
public:
  // The next typing starts a new search.
  void Reset() { FTypedAt = -1; }
  // The item the typed text leads to from the choice `current` (-1: none) among `count` items
  // read by `item`, comparing without regard to case; -1 when none starts with it.
  int Find(const QString& typed, int current, int count, const std::function<QString(int)>& item);

private:
  std::int64_t FTypedAt = -1;
  QString FSearch;
};
