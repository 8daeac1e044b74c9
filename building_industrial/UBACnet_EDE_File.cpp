/*
 * Builds the ";"-separated EDE file of the BACnet server gateway from ParGen.xml and the server
 * tables file. Read_EDE_ParGen fills the device instance and the name length; Read_EDE_Objects
 * walks both tables' rows, checks the fields and hands on one object per row; the writers turn
 * objects into Windows-1252 bytes. Every field is checked with Field_Fault before it is written,
 * so the appenders only fail on text that skipped the check. Build_EDE_File streams the objects
 * straight into the bytes, while Write_EDE_Text writes from a filled list. Nothing reaches disk
 * unless every step, including the final read-back check, succeeds.
 */
#include "building_industrial/UBACnet_EDE_File.h"

#include "app/ShellTexts.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "building_industrial/ParGenElements.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/SysUtils.h"
#include "platform/TextCodec.h"
#include "platform/Xml.h"
#include "platform/ui/FileDialogs.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// Pairs an upper-case object type name with the number written in the file.
struct TTypeCode {
  std::string_view Name;
  int Code;
};

constexpr TTypeCode Type_Codes[] = {
    {"ANALOG INPUT", 0},        {"ANALOG OUT", 1},
    {"ANALOG VALUE", 2},        {"BINARY INPUT", 3},
    {"BINARY OUT", 4},          {"BINARY VALUE", 5},
    {"MULTI STATE INPUT", 13},  {"MULTI STATE OUTPUT", 14},
    {"MULTI STATE VALUE", 19},  {"LIFE SAFETY POINT", 21},
    {"LIFE SAFETY ZONE", 22},   {"ACCUMULATOR", 23},
    {"ACCESS DOOR", 30},        {"CHARACTERSTRING VALUE", 40},
    {"DATETIME VALUE", 44},     {"INTEGER VALUE", 45},
    {"LARGE ANALOG VALUE", 46}, {"POSITIVE INTEGER VALUE", 48},
};

// The first `count` characters, never cut inside one.
std::string_view First_Characters(std::string_view text, std::size_t count) {
  // The test is in bytes: a text no longer in bytes than `count` cannot hold more than `count`
  // characters. Example: "Temp1" with count 4 stops at i == 4 on the ASCII scan and gives "Temp";
  // for "été" with count 2 the scan stops at 0, and two UTF-8 steps give the 4 bytes of "ét".
  if (text.size() <= count) return text;
  std::size_t i = 0;
  while (i < count && static_cast<unsigned char>(text[i]) < 0x80)
    ++i;
  if (i == count) return text.substr(0, count);
  // Only the characters still wanted after the ASCII prefix are stepped through as UTF-8.
  count -= i;
  for (std::size_t n = 0; n < count && i < text.size(); ++n)
    Utf8Next(text, i);
  return text.substr(0, i);
}

// Zero-pads to two digits: 5 gives "05", 12 gives "12".
std::string Two(int v) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", v);
  return buffer;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// The Windows-1252 byte of each code point from 0x80 to 0x2122, 0 where the page has none.
class TAnsiTable {
public:
  // Builds the reverse map by decoding each upper byte and storing the byte under its code point.
  // A code point beyond the array, or a byte with no decoding, leaves its slot at 0, which means
  // "no byte".
  TAnsiTable() {
    for (unsigned b = 0x80; b <= 0xFF; ++b) {
      const std::string utf8 = Windows1252ToUtf8(std::string(1, static_cast<char>(b)));
      std::size_t i = 0;
      const char32_t c = Utf8Next(utf8, i);
      if (c < Bytes.size()) Bytes[c] = static_cast<unsigned char>(b);
    }
  }
  // Any code point past the array answers 0, the same as an unmapped one.
  unsigned char Of(char32_t c) const { return c < Bytes.size() ? Bytes[c] : 0; }

private:
  std::array<unsigned char, 0x2123> Bytes{};
};

// Built once, on first use; a function-local static is initialised once even under concurrent
// calls.
const TAnsiTable& Ansi() {
  static const TAnsiTable table;
  return table;
}

bool Is_Ascii(std::string_view text) {
  // Eight bytes at a time: a long file is mostly ASCII.
  std::size_t i = 0;
  // memcpy reads the eight bytes without alignment demands; one mask tests all eight high bits at
  // once.
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (word & 0x8080808080808080ULL) return false;
  }
  for (; i < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  return true;
}

// Appends the Windows-1252 bytes of a UTF-8 text; false (out partly written) when a character has no
// place in the code page.
bool Append_Ansi(std::string& out, std::string_view text) {
  // The ASCII prefix is copied in one append, the rest character by character.
  std::size_t ascii = 0;
  while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80)
    ++ascii;
  out.append(text.data(), ascii);
  for (std::size_t i = ascii; i < text.size();) {
    const std::size_t at = i;
    const char32_t c = Utf8Next(text, i);
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    // A U+FFFD that took one byte comes from a byte that is not UTF-8 (a real U+FFFD needs three),
    // so it is refused rather than written.
    const unsigned char b = c == 0xFFFD && i - at == 1 ? 0 : Ansi().Of(c);
    if (b == 0) return false;
    out += static_cast<char>(b);
  }
  return true;
}

// Bytes that happen to form UTF-8 would be read back as UTF-8, not as the code page.
TDescriptionResult Check_Read_Back(const std::string& bytes) {
  // Pure ASCII reads the same either way; only non-ASCII bytes that also form valid UTF-8 are
  // refused.
  if (!Is_Ascii(bytes) && IsValidUtf8(bytes))
    return TDescriptionResult::Refused("its text would not read back in the file's code page");
  return TDescriptionResult::Written();
}

// Why a text cannot stand as a field of the file, or empty when it can.
std::string Field_Fault(std::string_view text) {
  // Most fields are plain: one look at eight bytes at a time finds no separator, line break or
  // character past ASCII in them.
  constexpr std::uint64_t Ones = 0x0101010101010101ULL, Highs = 0x8080808080808080ULL;
  // Nonzero when any byte of w equals c: XOR turns matching bytes to zero, and the
  // subtract-and-mask finds a zero byte.
  auto has = [](std::uint64_t w, unsigned char c) {
    return ((w ^ (Ones * c)) - Ones) & ~(w ^ (Ones * c)) & Highs;
  };
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, text.data() + i, 8);
    // Stops at the first word that might hold a fault; that word and the rest are checked byte by
    // byte below.
    if ((w & Highs) || has(w, ';') || has(w, '\r') || has(w, '\n')) break;
  }
  // Bytes before i are known to be ASCII, so only the tail decides `ascii`.
  bool ascii = true;
  for (char c : text.substr(i)) {
    if (c == ';') return "holds \";\"";
    if (c == '\r' || c == '\n') return "holds a line break";
    ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  }
  std::string scratch;
  // Non-ASCII text is converted into a scratch string only to learn whether the code page holds
  // every character.
  if (!ascii && !Append_Ansi(scratch, text)) return "holds a character the file's code page cannot hold";
  return {};
}

} // namespace

// Matches case-insensitively after trimming; "binary value" gives 5. Any name not in Type_Codes
// gives 0, the same number as "ANALOG INPUT".
int EDE_Object_Type_Code(std::string_view Text) {
  const std::string_view name = Trim(Text);
  // Upper-cased once into a small buffer; no known name is longer.
  char upper[24];
  // A trimmed name longer than the buffer cannot match and answers 0 before any copy.
  if (name.size() > sizeof upper) return 0;
  // Only ASCII letters are upper-cased; other bytes are compared as they are.
  for (std::size_t i = 0; i < name.size(); ++i)
    upper[i] = name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 'a' + 'A') : name[i];
  const std::string_view key(upper, name.size());
  for (const TTypeCode& t : Type_Codes)
    if (key == t.Name) return t.Code;
  return 0;
}

// Returns the counter before counting on: for type 3, the first call gives 0 and the next gives 1.
// A type below 0 or from 64 upward returns 0 and counts nothing.
int Next_EDE_Instance(TEDE_Instance_Counters& counters, int ObjectType) {
  if (ObjectType < 0 || ObjectType >= static_cast<int>(counters.size())) return 0;
  return counters[static_cast<std::size_t>(ObjectType)]++;
}

std::string_view EDE_Device_Code() {
  return "DIR9I81";
}

// Example: 9 h 5 min 3 s on day 7 of month 4 gives "09:05:03 07/04/" followed by the full year.
std::string EDE_Time_Stamp() {
  const TDateParts t = DecodeDateTime(Clock().LocalNow());
  return Two(t.Hour) + ":" + Two(t.Minute) + ":" + Two(t.Second) + " " + Two(t.Day) + "/" + Two(t.Month) +
         "/" + std::to_string(t.Year);
}

TDescriptionResult Read_EDE_ParGen(const std::string& parGen, TBACnet_EDE_Export& out) {
  // Reset first, so an unreadable file leaves no stale device instance or name length behind.
  out.EDE_Device_Id.clear();
  out.EDE_Long_Names = false;
  const TParGenElements e = Read_ParGen_Elements(parGen);
  if (e.State == TParGenFileState::Unreadable) return TDescriptionResult::Unreadable(e.Error);
  out.EDE_Device_Id = BACnet_Device_Instance(e);
  out.EDE_Long_Names = BACnet_Long_Descriptions(e);
  return TDescriptionResult::Written();
}

TDescriptionResult Read_EDE_Objects(const std::string& serverTables, const TBACnet_EDE_Export& settings,
                                    const std::function<void(const TBACnet_EDE_Obj&)>& each) {
  // A missing or unnamed tables file is no error: the export then lists no objects.
  if (serverTables.empty() || !FileExists(serverTables)) return TDescriptionResult::Written();
  TXmlDocument doc;
  const TXmlLoadResult loaded = doc.LoadFromFile(serverTables);
  const TXmlNode root = loaded ? doc.DocumentElement() : TXmlNode();
  // A file that loads but has no root element gets its own message; a failed load passes on the
  // loader's error.
  if (!root)
    return TDescriptionResult::Unreadable(loaded ? Quoted(serverTables) + ": no root element" : loaded.Error);
  // One set of counters covers both tables, so instance numbers of a type go on from the read
  // table into the write table.
  TEDE_Instance_Counters EDE_Instance_Counters{};
  // Object names are cut to 32 characters with long descriptions, to 16 otherwise.
  const std::size_t nameLength = settings.EDE_Long_Names ? 32 : 16;
  static constexpr std::string_view Row_Attributes[] = {"Data_Type", "Eng_Unit", "Mnemonic"};
  // One object handed on at a time: its strings keep their room from row to row.
  TBACnet_EDE_Obj o;
  o.DevObjInstance = settings.EDE_Device_Id;
  for (std::string_view section : {"BACnet_in_Read", "BACnet_in_Write"}) {
    // Numbers only "row" elements, from 1 within each table, to name the row in a refusal.
    int number = 0;
    for (TXmlNode row = root.Child(section).FirstChildElement(); row; row = row.NextSiblingElement()) {
      if (row.Name() != "row") continue;
      std::string_view values[3];
      row.AttributeValues(Row_Attributes, values);
      // Data_Type becomes a number here, so it never needs a field check, unlike the mnemonic and
      // unit.
      const int type = EDE_Object_Type_Code(values[0]);
      const std::string_view unit = values[1], mnemonic = values[2];
      ++number;
      // A refusal ends the walk; objects already handed on stay with the caller, so a list filled
      // through the other overload is then partial.
      for (const auto& [what, value] :
           {std::pair<std::string_view, std::string_view>{"Mnemonic", mnemonic}, {"Eng. Unit", unit}})
        if (const std::string fault = Field_Fault(value); !fault.empty())
          return TDescriptionResult::Refused(Quoted(ExtractFileName(serverTables)) + ", table " +
                                             std::string(section) + ", row " + std::to_string(number) +
                                             ": the " + std::string(what) + " " + fault);
      // ObjectName holds the cut mnemonic, while Keyname keeps it whole.
      o.ObjectName.assign(First_Characters(mnemonic, nameLength));
      o.ObjectType.assign(std::to_string(type));
      o.ObjectInstance.assign(std::to_string(Next_EDE_Instance(EDE_Instance_Counters, type)));
      // Example: device "1001", mnemonic "T1", instance 0 give "1001_T1_0".
      o.Keyname.assign(settings.EDE_Device_Id);
      o.Keyname += '_';
      o.Keyname += mnemonic;
      o.Keyname += '_';
      o.Keyname += o.ObjectInstance;
      o.Description.assign(o.ObjectName);
      o.UnitCode.assign(unit);
      // `o` is reused for the next row, so the callee must copy anything it keeps.
      each(o);
    }
  }
  return TDescriptionResult::Written();
}

TDescriptionResult Read_EDE_Objects(const std::string& serverTables, TBACnet_EDE_Export& out) {
  // The list is cleared first, so it holds only the objects of this file, copied one by one.
  out.EDE_Obj_List.clear();
  return Read_EDE_Objects(serverTables, out,
                          [&out](const TBACnet_EDE_Obj& o) { out.EDE_Obj_List.push_back(o); });
}

namespace {

// Appends the header lines to `bytes`; on a refusal, nothing is appended.
TDescriptionResult Write_EDE_Header(const TBACnet_EDE_Export& settings, std::string& bytes) {
  // Only whole objects are listed: a field holding the separator or a line break would shift the
  // fields or split the line, so the file is refused instead.
  for (const auto& [what, value] :
       {std::pair<std::string_view, std::string_view>{"the configuration's name", Project_Name},
        {"the device instance", settings.EDE_Device_Id}})
    if (const std::string fault = Field_Fault(value); !fault.empty())
      return TDescriptionResult::Refused(std::string(what) + " " + fault);
  // The project line joins a fixed prefix, the device code and the configuration's name.
  bytes += "PROJECT_NAME; Ormida-";
  bytes += EDE_Device_Code();
  bytes += '-';
  // The result is not needed: Field_Fault above already proved that the name fits the code page.
  Append_Ansi(bytes, Project_Name);
  // Every line ends in seven ";", the field count of an object line, so all lines keep the same
  // width.
  bytes += ";;;;;;\r\n";
  bytes += "VERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n";
  bytes += "TIMESTAMP_OF_LAST_CHANGE;" + EDE_Time_Stamp() + ";;;;;;\r\n";
  bytes += "AUTHOR_OF_LAST_CHANGE;Ormida;;;;;;\r\n";
  bytes += "VERSION_OF_LAYOUT;2;;;;;;\r\n";
  bytes += "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;\r\n";
  bytes +=
      "# keyname;device obj.-instance;object-name;object-type;object-instance;description;unit-code;\r\n";
  return TDescriptionResult::Written();
}

bool Append_EDE_Object(std::string& bytes, const TBACnet_EDE_Obj& o) {
  // The key name holds the device instance and the whole mnemonic, the other texts parts of them.
  if (Is_Ascii(o.Keyname) && Is_Ascii(o.UnitCode)) {
    // Fast path: the key name holds the device instance and the whole mnemonic, and the other
    // fields are parts of them or numbers, so two ASCII tests cover all seven fields.
    for (const std::string* f : {&o.Keyname, &o.DevObjInstance, &o.ObjectName, &o.ObjectType,
                                 &o.ObjectInstance, &o.Description, &o.UnitCode}) {
      bytes += *f;
      bytes += ';';
    }
    bytes += "\r\n";
    return true;
  }
  // On a refusal, `bytes` keeps the part of the line written so far; Write_EDE_Text then discards
  // the whole result.
  for (const std::string* f : {&o.Keyname, &o.DevObjInstance, &o.ObjectName, &o.ObjectType, &o.ObjectInstance,
                               &o.Description, &o.UnitCode}) {
    if (!Append_Ansi(bytes, *f)) return false;
    bytes += ';';
  }
  bytes += "\r\n";
  return true;
}

} // namespace

// Works from the filled list of Read_EDE_Objects; `bytes` is cleared first and is valid only when
// the result is Written.
TDescriptionResult Write_EDE_Text(const TBACnet_EDE_Export& objects, std::string& bytes) {
  bytes.clear();
  if (TDescriptionResult r = Write_EDE_Header(objects, bytes); !r) return r;
  for (const TBACnet_EDE_Obj& o : objects.EDE_Obj_List)
    if (!Append_EDE_Object(bytes, o))
      return TDescriptionResult::Refused("object " + o.Keyname +
                                         " holds a character the file's code page cannot hold");
  // The last step, because only the whole text shows whether its bytes would read back as UTF-8.
  return Check_Read_Back(bytes);
}

TDescriptionResult Build_EDE_File(const std::string& FileName, const std::string& parGen,
                                  const std::string& serverTables) {
  TBACnet_EDE_Export ede;
  if (TDescriptionResult r = Read_EDE_ParGen(parGen, ede); !r) return r;
  std::string bytes;
  // Reserved ahead so that typical files are built without reallocating.
  bytes.reserve(1 << 16);
  // The header goes first, so its refusal stops the export before the tables are read.
  if (TDescriptionResult r = Write_EDE_Header(ede, bytes); !r) return r;
  // The objects go straight into the file's bytes; their fields were checked as they were read.
  TDescriptionResult r = Read_EDE_Objects(
      serverTables, ede, [&bytes](const TBACnet_EDE_Obj& o) { Append_EDE_Object(bytes, o); });
  // A refusal while reading leaves a partial text, which is dropped here before any write.
  if (!r) return r;
  if (r = Check_Read_Back(bytes); !r) return r;
  // Written in one step, so a failed write leaves no partial file under FileName.
  const TWriteResult written = WriteFileAtomic(FileName, bytes);
  if (!written) return TDescriptionResult::Not_Written(FileName, written.Error);
  return TDescriptionResult::Written();
}

// Uses the configuration's ParGen.xml and server tables file.
TDescriptionResult Create_EDE_File(const std::string& FileName) {
  return Build_EDE_File(FileName, FileName_ParGen, FileName_BACnet_Slave_SetAccess);
}

void BACnet_EDE_File() {
  TSaveDialog dialog(nullptr);
  dialog.SetFilter("CSV (MS-DOS) (*.csv)|*.csv");
  dialog.SetInitialDir(Project_Path);
  if (!dialog.Execute()) return;
  std::string name = dialog.FileName();
  // The extension test ignores case: "plant.CSV" stays as it is, "plant" becomes "plant.csv", and
  // "a.cs" becomes "a.cs.csv".
  if (name.size() < 4 || !SameText(std::string_view(name).substr(name.size() - 4), ".CSV")) name += ".csv";
  // Only Yes replaces an existing file; No and Cancel both end the step without writing.
  if (FileExists(name) && MessageDlg(Format(Lang_Text(Text_Replace_File), {Quoted(name)}), mtConfirmation,
                                     mbYesNoCancel) != mrYes)
    return;
  Show_Description_Result(Create_EDE_File(name));
}
