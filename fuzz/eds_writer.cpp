// The EDS writer's two readers and the writer. An input that starts with "<" or a NUL byte is the PDO table
// file up to its first NUL byte and the SDO server table file after it. Any other gives the
// values of two valid files built around them: how many rows each section holds (up to one past
// the 30 PDOs a side), each PDO's COB-ID and dimension, each SDO row's index, sub-index and byte
// count, mostly numbers near the limits in decimal, "0x" or "$" form and now and then any text,
// so most inputs reach the writer. Either file is refused with a reason, or the data sheet they
// give has no section twice and object lists whose counts match their entries and sections.
#include "app/ULanguage.h"
#include "fieldbus/UEds.h"
#include "support/FuzzGatewayFiles.h"
#include "support/FuzzSupport.h"

#include <cstdio>
#include <functional>
#include <tuple>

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

// A number from [low - 1, high + 1] (near an end half of the time) as the files write it, or any
// text.
std::string Value(FuzzedDataProvider& in, std::int32_t low, std::int32_t high) {
  const std::uint8_t how = in.ConsumeIntegral<std::uint8_t>();
  if (how % 16 == 0) return XmlEscaped(in.ConsumeRandomLengthString(8));
  std::int32_t value = how & 16 ? (how & 32 ? low : high) + in.ConsumeIntegralInRange(-1, 1)
                                : in.ConsumeIntegralInRange(low - 1, high + 1);
  char text[24];
  switch (how / 64) {
  case 0:
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    break;
  case 1:
    std::snprintf(text, sizeof text, "$%X", static_cast<unsigned>(value));
    break;
  default:
    std::snprintf(text, sizeof text, "%d", value);
  }
  return value < 0 ? std::to_string(value) : text;
}

std::string Rows(FuzzedDataProvider& in, int most, const std::function<std::string()>& row) {
  std::string rows;
  for (int i = in.ConsumeIntegralInRange(0, most); i > 0; --i)
    rows += "<row " + row() + "/>";
  return rows;
}

std::pair<std::string, std::string> Files(FuzzedDataProvider& in) {
  const auto pdo = [&](const char* more) {
    return [&in, more] {
      return "COB-ID=\"" + Value(in, 0x181, 0x57F) + "\" Dimension=\"" + Value(in, 1, 8) + "\" " + more;
    };
  };
  const auto sdo = [&] {
    // Indexes from a few of the area's start, so sub-indexes meet under one index.
    const std::string index = in.ConsumeBool() ? std::to_string(0x2000 + in.ConsumeIntegralInRange(0, 2))
                                               : Value(in, 0x2000, 0x5FFF);
    return "Index=\"" + index + "\" SubIndex=\"" +
           (in.ConsumeBool() ? std::to_string(in.ConsumeIntegralInRange(0, 3)) : Value(in, 0, 255)) +
           "\" NByte=\"" + Value(in, 0, 255) + "\" Mnemonic=\"\"";
  };
  std::string pdoFile = "<PDO_CANopen><Receive_PDO>" + Rows(in, EDS_Max_PDO + 1, pdo("TimeOut=\"0\"")) +
                        "</Receive_PDO><Transmit_PDO>" + Rows(in, EDS_Max_PDO + 1, pdo("Send_Time=\"100\"")) +
                        "</Transmit_PDO></PDO_CANopen>";
  std::string sdoFile = "<SDO_Server_CANopen><SDO_Read>" + Rows(in, 6, sdo) + "</SDO_Read><SDO_Write>" +
                        Rows(in, 6, sdo) + "</SDO_Write></SDO_Server_CANopen>";
  return {pdoFile, sdoFile};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (Lang_Texts.empty()) LoadProgramTexts();
  std::string pdo, sdo;
  if (size > 0 && (data[0] == '<' || data[0] == 0)) {
    const std::string_view input = AsText(data, size);
    const std::size_t split = input.find('\0');
    pdo = input.substr(0, split);
    sdo = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  } else {
    FuzzedDataProvider in(data, size);
    std::tie(pdo, sdo) = Files(in);
  }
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
