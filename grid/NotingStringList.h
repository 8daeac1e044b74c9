// A string list that tells its owner whether it may hold strings, so that the owner can keep that
// in a mark the painted cells' answers test instead of the list.
#pragma once

#include "platform/StringList.h"

#include <functional>
#include <utility>

class TNotingStringList final : public TStringList {
public:
  // Told true when a change (or an update) starts, as it may add strings unseen; told whether it
  // holds any once the change, or the last of an update, is over.
  using TNote = std::function<void(bool MayHoldStrings)>;
  explicit TNotingStringList(TNote Note) : FNote(std::move(Note)) {}

protected:
  void Changing() override {
    TStringList::Changing();
    FNote(true);
  }
  void Changed() override {
    if (UpdateCount() == 0) FNote(!Empty());
    TStringList::Changed();
  }

private:
  TNote FNote;
};
