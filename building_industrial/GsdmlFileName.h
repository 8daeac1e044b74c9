// The name of a GSDML file: a fixed prefix, the user's part and a suffix with a date.
#pragma once

#include <string>
#include <string_view>

inline constexpr char GSDML_Name_Prefix[] = "GSDML-V2.25-Ormida-";

// "-YYYYMMDD.xml" of a local time (days since 30 December 1899).
std::string GSDML_Name_Suffix(double localTime);

// Prefix + suffix for a blank user part; the user part untrimmed after the prefix otherwise, with
// "_" put between them unless it begins with one.
std::string GSDML_File_Name(std::string_view prefix, std::string_view user, std::string_view suffix);
