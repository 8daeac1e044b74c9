// A window whose file could not be read (or only in part) when it opened shows what it shows for a
// missing file; OK would replace the damaged file with that. It is replaced only when the user
// agrees, asked at each OK until then.
#pragma once

#include <string>

class TDamagedFile {
public:
  // At every show: whether the file just read is damaged.
  void Opened(bool damaged) { FDamaged = damaged; }
  bool Damaged() const { return FDamaged; }
  // True when the window may write its file: it was read whole or was missing, or the user answers
  // Yes to the question (its text number; "%s" takes the file).
  bool May_Replace(int question, const std::string& file);

private:
  bool FDamaged = false;
};
