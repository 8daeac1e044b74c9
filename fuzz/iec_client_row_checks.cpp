// The IEC 61850 client window's check of an attribute row on OK: nineteen cells cut from the input
// at tabs (byte 0 picks the decimal separator). A failure has a text of the program and names a
// cell of the row; a string or octet-string row that passes keeps its slice inside its value.
#include "app/ULanguage.h"
#include "energy_it/UIEC_61850_AccessRules.h"
#include "platform/StrToInt.h"
#include "support/FuzzSupport.h"

#include <array>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    LoadProgramTexts();
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  const char separator = (data[0] & 1) ? ',' : '.';
  std::array<std::string, 19> cells;
  std::size_t cell = 0;
  for (char c : AsText(data + 1, size - 1)) {
    if (c == '\t' && cell + 1 < cells.size())
      ++cell;
    else
      cells[cell] += c;
  }
  const auto failure = Check_IEC_DA_Row(cells, separator);
  if (failure) {
    const int column = IEC_DA_Failure_Column(*failure);
    FuzzCheck(column >= 0 && column < static_cast<int>(cells.size()), "a failure names a cell of the row");
    FuzzCheck(!Lang_Text(failure->Text).empty(), "a failure's text is one of the program's",
              std::to_string(failure->Text));
    return 0;
  }
  // A fixed-size type's slice is the one it fixes; a string's slice must fit its value.
  std::string_view trimmed = cells[2];
  while (!trimmed.empty() && static_cast<unsigned char>(trimmed.front()) <= ' ')
    trimmed.remove_prefix(1);
  while (!trimmed.empty() && static_cast<unsigned char>(trimmed.back()) <= ' ')
    trimmed.remove_suffix(1);
  std::string type;
  for (char c : trimmed)
    type += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  const int last = type == "VISSTRING255" ? 255 : type == "OCTET64" ? 64 : 0;
  if (last == 0) return 0;
  int start = -1, count = -1;
  FuzzCheck(TryStrToInt(cells[5], start) && TryStrToInt(cells[6], count), "a passed slice is numbers");
  FuzzCheck(start >= 0 && count >= 1 && start + count <= last, "a passed slice lies inside its value");
  return 0;
}
