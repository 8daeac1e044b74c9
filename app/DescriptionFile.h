// The answer of a writer of a device-description file (EDE, EDS, GSD, GSDML, MIB): written, or the
// message that says why not. Nothing is written when it refuses.
#pragma once

#include <string>
#include <string_view>

struct TDescriptionResult {
  bool Ok = true;
  int TextNumber = 0;  // the main window's text shown
  std::string Message; // that text filled in

  explicit operator bool() const { return Ok; }
  static TDescriptionResult Written() { return {}; }
  // The writer refuses its input: `what` names the file, table and row, and the reason.
  static TDescriptionResult Refused(std::string_view what);
  // A file it reads cannot be parsed.
  static TDescriptionResult Unreadable(std::string_view reason);
  // The output cannot be written; the old file stays as it was.
  static TDescriptionResult Not_Written(std::string_view path, std::string_view reason);
};

// The error box of a failed writer; nothing for a written file.
void Show_Description_Result(const TDescriptionResult& result);
