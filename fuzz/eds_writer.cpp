// The EDS writer's two readers: the input up to its first NUL byte is the PDO table file, the rest
// the SDO server table file. Either is refused with a reason, or the data sheet they give has no
// section twice and object lists whose counts match their entries and sections.
#include "app/ULanguage.h"
#include "fieldbus/UEds.h"
#include "support/FuzzSupport.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

void Check_Sheet(const std::string& text) {
  FuzzCheck(text.size() >= 4 && text.compare(text.size() - 4, 4, "\r\n\r\n") == 0,
            "the sheet ends in an empty line");
  std::set<std::string> sections;
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> keys;
  std::string current;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    FuzzCheck(end != std::string::npos, "every line ends in CR LF");
    const std::string line = text.substr(at, end - at);
    at = end + 2;
    if (line.empty()) continue;
    if (line.front() == '[') {
      current = line.substr(1, line.size() - 2);
      FuzzCheck(sections.insert(current).second, "no section twice", current);
      continue;
    }
    const std::size_t eq = line.find('=');
    FuzzCheck(eq != std::string::npos && !current.empty(), "a key line in a section", line);
    keys[current].emplace_back(line.substr(0, eq), line.substr(eq + 1));
  }
  for (const char* list : {"MandatoryObjects", "OptionalObjects", "ManufacturerObjects"}) {
    const auto& entries = keys[list];
    FuzzCheck(!entries.empty() && entries[0].first == "SupportedObjects", "a list starts with its count",
              list);
    FuzzCheck(std::to_string(entries.size() - 1) == entries[0].second, "a list's count matches its entries",
              list);
    for (std::size_t k = 1; k < entries.size(); ++k) {
      const std::string x = entries[k].second.substr(2);
      FuzzCheck(sections.count(x) == 1, "a listed object has its section", x);
      int subs = 0;
      for (const std::string& s : sections)
        subs += s.rfind(x + "sub", 0) == 0;
      for (const auto& [key, value] : keys[x])
        if (key == "SubNumber")
          FuzzCheck(value == std::to_string(subs), "SubNumber counts the sub-objects", x);
    }
  }
  int receive = 0, transmit = 0;
  for (const std::string& s : sections) {
    receive += s.size() == 4 && s.rfind("14", 0) == 0;
    transmit += s.size() == 4 && s.rfind("18", 0) == 0;
  }
  std::string counts;
  for (const auto& [key, value] : keys["DeviceInfo"])
    if (key == "NrOfRXPDO" || key == "NrOfTXPDO") counts += value + ";";
  FuzzCheck(counts == std::to_string(receive) + ";" + std::to_string(transmit) + ";", "PDO counts match",
            counts);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (Lang_Texts.empty()) LoadProgramTexts();
  const std::string_view input = AsText(data, size);
  const std::size_t split = input.find('\0');
  const std::string_view pdo = input.substr(0, split);
  const std::string_view sdo = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  TEds_Data tables;
  const TDescriptionResult pdoRead = Read_PDO_Text(tables, pdo, "PDO_CANopen.xml");
  FuzzCheck(pdoRead || !pdoRead.Message.empty(), "a refused PDO file says why");
  const TDescriptionResult sdoRead = Read_SDO_Server_Text(tables, sdo, "SDO_Server_CANopen.xml");
  FuzzCheck(sdoRead || !sdoRead.Message.empty(), "a refused SDO server file says why");
  if (!pdoRead || !sdoRead) return 0;
  FuzzCheck(tables.NrOfRXPDO <= EDS_Max_PDO && tables.NrOfTXPDO <= EDS_Max_PDO, "at most 30 PDOs a side");
  Sort_SDO_Sub_Indexs(tables.SDO_Indexes);
  Check_Sheet(EDS_Text(tables, EDS_Stamp(44966.5)));
  return 0;
}
