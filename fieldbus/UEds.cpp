/*
 * Builds the CANopen data sheet from two XML table files. Create_EDS_File reads the PDO file into
 * the two halves of TEds_Data's PDO table and the SDO server file into its index list. It then
 * sorts each index's sub-entries, stamps the text with the local time and writes it in one step.
 * Each reader first loads its file in place; when that fails for a file that exists, the reader
 * parses the file's bytes again through the text reader so that the message names the file. The
 * first refusal ends the run before anything is written.
 */
#include "fieldbus/UEds.h"

#include "app/UComon.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/Files.h"
#include "platform/SysUtils.h"
#include "platform/Xml.h"
#include "platform/ui/FileDialogs.h"

#include <algorithm>
#include <optional>

namespace {

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// 7 gives "07" and 12 gives "12".
std::string Two_Digits(int value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

// The table file's name as the refusals show it.
std::string Shown_Name(std::string_view file) {
  return Quoted(ExtractFileName(std::string(file)));
}

// Loads a table file's text; the root is the document element, whatever its name.
std::optional<TDescriptionResult> Load(TXmlDocument& doc, TXmlNode& root, std::string_view bytes,
                                       std::string_view file) {
  // root is set only when the text parses, and either failure returns Unreadable with the file's
  // name in front.
  TXmlLoadResult loaded = doc.LoadFromBytes(bytes);
  if (!loaded) return TDescriptionResult::Unreadable(Shown_Name(file) + ": " + loaded.Error);
  root = doc.DocumentElement();
  if (!root) return TDescriptionResult::Unreadable(Shown_Name(file) + ": no root element");
  return std::nullopt;
}

// Places a refusal, for example "file.xml", section SDO_Read, row 3; rows count from 1 within
// their section.
std::string Where(std::string_view file, std::string_view section, int row) {
  return Shown_Name(file) + ", section " + std::string(section) + ", row " + std::to_string(row);
}

// One PDO section into its half of the table.
std::optional<TDescriptionResult> Read_PDO_Section(TXmlNode section, std::string_view name,
                                                   PDO_Entry* entries, std::int32_t& count,
                                                   std::string_view file) {
  // Rows are counted before any is stored. With EDS_Max_PDO at 30, a section of 31 rows is refused
  // and nothing is written past the 30 slots of its half.
  int rows = 0;
  for (TXmlNode row = section.FirstChildElement(); row; row = row.NextSiblingElement())
    ++rows;
  if (rows > EDS_Max_PDO)
    return TDescriptionResult::Refused(Shown_Name(file) + ", section " + std::string(name) + " holds " +
                                       std::to_string(rows) + " rows, at most " +
                                       std::to_string(EDS_Max_PDO) + " can be described");
  int i = 0;
  for (TXmlNode row = section.FirstChildElement(); row; row = row.NextSiblingElement(), ++i) {
    PDO_Entry& entry = entries[i];
    // A missing or non-numeric COB-ID becomes 0 rather than a refusal.
    entry.COB_ID = StrToIntDef(row.Attribute("COB-ID"), 0);
    const std::string dimension = row.Attribute("Dimension", "8");
    const std::optional<std::int32_t> bytes = TryStrToInt(dimension);
    // A hand-edited number outside a PDO's eight bytes would map past the PDO.
    if (bytes && (*bytes < 1 || *bytes > 8))
      return TDescriptionResult::Refused(Where(file, name, i + 1) + ", attribute Dimension: " +
                                         Quoted(dimension) + " is not between 1 and 8");
    // An absent Dimension reads as "8", and text that is not a number at all also ends as 8 here;
    // only a number outside 1..8 is refused.
    entry.Dimension = bytes.value_or(8);
  }
  // The count is set only after every row has passed, so a refused section leaves it as the caller
  // had it.
  count = rows;
  return std::nullopt;
}

// A required number of an SDO server row within [low, high], which `range` shows.
std::optional<TDescriptionResult> SDO_Value(const TXmlNode& row, std::string_view attribute, std::int32_t low,
                                            std::int32_t high, std::string_view range, std::int32_t& value,
                                            std::string_view file, std::string_view section, int rowNumber) {
  const auto refuse = [&](const std::string& why) {
    return TDescriptionResult::Refused(Where(file, section, rowNumber) + ", attribute " +
                                       std::string(attribute) + why);
  };
  // The checks run in the order missing, not a number, out of range, and only the first that
  // applies is reported; NByte="300" gives "... attribute NByte: "300" is not between 0 and 255".
  if (!row.HasAttribute(attribute)) return refuse(" is missing");
  const std::string text = row.Attribute(attribute);
  const std::optional<std::int32_t> number = TryStrToInt(text);
  if (!number) return refuse(": " + Quoted(text) + " is not a number");
  if (*number < low || *number > high)
    return refuse(": " + Quoted(text) + " is not between " + std::string(range));
  value = *number;
  return std::nullopt;
}

} // namespace

// The date puts the month first: two-digit month and day, then the year without padding. At 14:05
// the hour is 14 % 12 = 2, which gives "02:05PM".
TEds_Stamp EDS_Stamp(double localDateTime) {
  const TDateParts parts = DecodeDateTime(localDateTime);
  TEds_Stamp stamp;
  stamp.Date = Two_Digits(parts.Month) + "-" + Two_Digits(parts.Day) + "-" + std::to_string(parts.Year);
  // The 12-hour clock: 00:05 is 12:05AM, 12:30 is 12:30PM.
  const int hour = parts.Hour % 12 == 0 ? 12 : parts.Hour % 12;
  stamp.Time = Two_Digits(hour) + ":" + Two_Digits(parts.Minute) + (parts.Hour < 12 ? "AM" : "PM");
  return stamp;
}

namespace {

// Receive rows fill slots 0..29 and transmit rows slots 30..59. A receive refusal returns before
// the transmit section is read, and both counts are stored only when both sections pass.
TDescriptionResult Read_PDO_Root(TEds_Data& data, const TXmlNode& root, std::string_view file) {
  std::int32_t receive = 0, transmit = 0;
  if (auto refused =
          Read_PDO_Section(root.Child("Receive_PDO"), "Receive_PDO", &data.PDO_Table[0], receive, file))
    return *refused;
  if (auto refused = Read_PDO_Section(root.Child("Transmit_PDO"), "Transmit_PDO",
                                      &data.PDO_Table[EDS_Max_PDO], transmit, file))
    return *refused;
  data.NrOfRXPDO = receive;
  data.NrOfTXPDO = transmit;
  return TDescriptionResult::Written();
}

// Rows of both sections gather in a local list, one record per index in the order the index first
// appears. They reach data only at the end, so a refused file adds no index. SDO_Read is read
// before SDO_Write.
TDescriptionResult Read_SDO_Server_Root(TEds_Data& data, const TXmlNode& root, std::string_view file) {
  std::vector<SDO_Index> indexes;
  for (std::string_view section : {std::string_view("SDO_Read"), std::string_view("SDO_Write")}) {
    const bool readonly = section == "SDO_Read";
    int rowNumber = 0;
    for (TXmlNode row = root.Child(section).FirstChildElement(); row; row = row.NextSiblingElement()) {
      ++rowNumber;
      std::int32_t index = 0, sub = 0, quantity = 0;
      // Outside the manufacturer area an index would name a second section of a fixed or PDO object.
      if (auto refused =
              SDO_Value(row, "Index", 0x2000, 0x5FFF, "0x2000 and 0x5FFF", index, file, section, rowNumber))
        return *refused;
      if (auto refused = SDO_Value(row, "SubIndex", 0, 0xFF, "0 and 255", sub, file, section, rowNumber))
        return *refused;
      if (auto refused = SDO_Value(row, "NByte", 0, 0xFF, "0 and 255", quantity, file, section, rowNumber))
        return *refused;
      // A record is found or appended, because the rows of one index may be spread over both
      // sections.
      int at = Find_SDO_Index(indexes, index);
      if (at < 0) {
        indexes.push_back({static_cast<std::uint16_t>(index), {}});
        at = static_cast<int>(indexes.size()) - 1;
      }
      std::vector<SDO_Sub_Type>& subs = indexes[at].Sub_Indexs;
      // Two sub-objects of one name make sections a data-sheet reader merges or rejects.
      for (const SDO_Sub_Type& other : subs)
        if (other.Sub == sub)
          return TDescriptionResult::Refused(
              Shown_Name(file) + ": index 0x" + EDS_Hex(static_cast<std::uint32_t>(index), 4) +
              " sub-index " + std::to_string(sub) + " is named twice, in section " +
              (other.Readonly ? "SDO_Read" : "SDO_Write") + " row " + std::to_string(other.Row) +
              " and in section " + std::string(section) + " row " + std::to_string(rowNumber));
      // Row is kept so that a later duplicate can name where the first one stood.
      subs.push_back(
          {static_cast<std::uint8_t>(sub), static_cast<std::uint8_t>(quantity), readonly, {}, rowNumber});
    }
  }
  data.SDO_Indexes.insert(data.SDO_Indexes.end(), indexes.begin(), indexes.end());
  return TDescriptionResult::Written();
}

// A table file loaded in place; one that fails is read again as text, so that its message names the
// file as the refusals do. Nothing when the file does not exist.
template <class TReadRoot>
TDescriptionResult Read_File(TEds_Data& data, const std::string& path, TReadRoot readRoot,
                             TDescriptionResult (*readText)(TEds_Data&, std::string_view, std::string_view)) {
  // A file that loads and has a root goes straight to readRoot. A failed load of a file that does
  // not exist counts as success with nothing read. A failed load of an existing file, or a loaded
  // file with no root, falls through, and readText repeats the parse on the raw bytes to build the
  // message.
  TXmlDocument doc;
  if (doc.LoadFromFile(path)) {
    if (TXmlNode root = doc.DocumentElement()) return readRoot(data, root, path);
  } else if (!FileExists(path)) {
    return TDescriptionResult::Written();
  }
  std::string bytes;
  if (!ReadFileBytes(path, bytes))
    return TDescriptionResult::Unreadable(Shown_Name(path) + ": the file cannot be read");
  return readText(data, bytes, path);
}

} // namespace

// The counts are reset here as well, because this reader can be called on its own and not only
// through Read_PDO_File.
TDescriptionResult Read_PDO_Text(TEds_Data& data, std::string_view bytes, std::string_view file) {
  data.NrOfRXPDO = 0;
  data.NrOfTXPDO = 0;
  TXmlDocument doc;
  TXmlNode root;
  if (auto failure = Load(doc, root, bytes, file)) return *failure;
  return Read_PDO_Root(data, root, file);
}

TDescriptionResult Read_SDO_Server_Text(TEds_Data& data, std::string_view bytes, std::string_view file) {
  TXmlDocument doc;
  TXmlNode root;
  if (auto failure = Load(doc, root, bytes, file)) return *failure;
  return Read_SDO_Server_Root(data, root, file);
}

// The reset comes first so that a missing file, which returns before any section is read, leaves
// zero PDOs.
TDescriptionResult Read_PDO_File(TEds_Data& data, const std::string& path) {
  data.NrOfRXPDO = 0;
  data.NrOfTXPDO = 0;
  return Read_File(data, path, Read_PDO_Root, Read_PDO_Text);
}

TDescriptionResult Read_SDO_Server_File(TEds_Data& data, const std::string& path) {
  return Read_File(data, path, Read_SDO_Server_Root, Read_SDO_Server_Text);
}

// Linear scan; the first record with that index wins.
int Find_SDO_Index(const std::vector<SDO_Index>& indexes, std::int32_t Index) {
  for (std::size_t i = 0; i < indexes.size(); ++i)
    if (static_cast<std::int32_t>(indexes[i].Index) == Index) return static_cast<int>(i);
  return -1;
}

void Sort_SDO_Sub_Indexs(std::vector<SDO_Index>& indexes) {
  for (SDO_Index& record : indexes)
    std::stable_sort(record.Sub_Indexs.begin(), record.Sub_Indexs.end(),
                     [](const SDO_Sub_Type& a, const SDO_Sub_Type& b) { return a.Sub < b.Sub; });
}

// The PDO file is read first, then the SDO file. The first refusal is returned and the target file
// is not touched.
TDescriptionResult Create_EDS_File(const std::string& FileName) {
  TEds_Data data;
  if (TDescriptionResult r = Read_PDO_File(data, FileName_PDO_CANopen); !r) return r;
  if (TDescriptionResult r = Read_SDO_Server_File(data, FileName_SDO_Server_CANopen); !r) return r;
  Sort_SDO_Sub_Indexs(data.SDO_Indexes);
  const std::string text = EDS_Text(data, EDS_Stamp(Clock().LocalNow()));
  TWriteResult written = WriteFileAtomic(FileName, text);
  // A write failure is reported with the target name and the writer's error.
  if (!written) return TDescriptionResult::Not_Written(FileName, written.Error);
  return TDescriptionResult::Written();
}

void Build_EDS_File() {
  TSaveDialog SaveEDS(nullptr);
  SaveEDS.SetInitialDir(Project_Path);
  SaveEDS.SetFilter("Electronic Data Sheet (*.eds)|*.eds");
  SaveEDS.SetDefaultExt("eds");
  // A cancelled dialog ends the step with no message.
  if (!SaveEDS.Execute()) return;
  Show_Description_Result(Create_EDS_File(SaveEDS.FileName()));
}
