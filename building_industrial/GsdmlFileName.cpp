/*
 * Builds GSDML file names from a prefix, an optional user part and a dated suffix.
 */
#include "building_industrial/GsdmlFileName.h"

#include "platform/DateText.h"
#include "platform/SysUtils.h"

#include <cstdio>

std::string GSDML_Name_Suffix(double localTime) {
  const TDateParts date = DecodeDateTime(localTime);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "-%04d%02d%02d.xml", date.Year, date.Month, date.Day);
  return buffer;
}

std::string GSDML_File_Name(std::string_view prefix, std::string_view user, std::string_view suffix) {
  std::string name(prefix);
  if (!IsBlank(user)) {
    // A user part "A1" becomes "_A1"; one already starting with "_" is appended unchanged.
    if (user.front() != '_') name += '_';
    name += user;
  }
  name += suffix;
  return name;
}
