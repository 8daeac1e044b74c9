/*
 * Reads an EDE text export of BACnet objects into TBACnet_Var records, keeping only the object
 * types listed in Kept_Types. The text is split into lines, and a header line starting with "#"
 * and "mandatory" locates the first data line. Each later non-empty line is cut into sixteen
 * semicolon-separated fields. The same table also answers, for the import, each kept type's name
 * in the client tables, its data type and its byte count.
 */
#include "building_industrial/BACnetEdeParser.h"

#include "platform/StrToInt.h"
#include "platform/SysUtils.h"
#include "platform/TextCodec.h"

#include <array>

namespace {

struct TKeptType {
  int Type;
  std::string_view Name, DataType;
  int Bytes;
};

// Type is the number in an object line's fourth field. Name matches the client tables' object
// lists, DataType fills the write row's Data_Type, and Bytes fills both rows' NByte.
constexpr TKeptType Kept_Types[] = {
    {0, "Analog Input", "Real", 4},
    {1, "Analog Output", "Real", 4},
    {2, "Analog Value", "Real", 4},
    {3, "Binary Input", "Enumerated", 1},
    {4, "Binary Output", "Enumerated", 1},
    {5, "Binary Value", "Enumerated", 1},
    {13, "Multi-State Input", "Unsigned Int", 4},
    {14, "Multi-State Output", "Unsigned Int", 4},
    {19, "Multi-State Value", "Unsigned Int", 4},
    {21, "Life Safety Point", "Enumerated", 2},
    {22, "Life Safety Zone", "Enumerated", 2},
    {23, "Accumulator", "Unsigned Int", 4},
    {45, "Integer Value", "Signed Int", 4},
    {46, "Large Analog Value", "Double", 8},
    {48, "Positive Integer Value", "Unsigned Int", 4},
};

const TKeptType* Kept(int type) {
  for (const TKeptType& k : Kept_Types)
    if (k.Type == type) return &k;
  return nullptr;
}

// Lines at CR, LF or CR LF.
std::vector<std::string_view> Split_Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// "#" then, after blanks, "mandatory".
bool Is_Header(std::string_view line) {
  // The word "mandatory" is compared case-sensitively.
  line = Trim(line);
  return !line.empty() && line[0] == '#' && Trim(line.substr(1)).starts_with("mandatory");
}

int Number(std::string_view text) {
  int v = 0;
  return TryStrToInt(text, v) ? v : -1;
}

bool Yes(std::string_view text) {
  return SameText(text, "Y");
}

// The sixteen fields of an object line.
std::array<std::string, 16> Fields(std::string_view line) {
  std::array<std::string, 16> f;
  std::size_t i = 0;
  // The first fifteen fields end at semicolons; if fewer are present, the rest of the line lands
  // in the sixteenth field, not the next one.
  for (; i < 15; ++i) {
    const std::size_t semi = line.find(';');
    if (semi == std::string_view::npos) break;
    f[i] = Trim(line.substr(0, semi));
    line.remove_prefix(semi + 1);
  }
  std::string_view last = Trim(line);
  // A trailing semicolon after the sixteenth field is dropped.
  if (i == 15 && last.ends_with(';')) last.remove_suffix(1);
  f[15] = Trim(last);
  return f;
}

} // namespace

std::vector<TBACnet_Var> Parse_EDE_Text(std::string_view text) {
  std::vector<TBACnet_Var> out;
  const std::vector<std::string_view> lines = Split_Lines(text);
  std::size_t first = lines.size();
  // A header on the seventh line starts the data at the ninth line. Otherwise the last header
  // found decides, with the line right after it skipped; without any header, nothing is read.
  if (lines.size() >= 7 && Is_Header(lines[6])) {
    first = 8;
  } else {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (Is_Header(lines[i])) first = i + 2;
  }
  for (std::size_t i = first; i < lines.size(); ++i) {
    const std::string_view line = Trim(lines[i]);
    if (line.empty()) continue;
    std::array<std::string, 16> f = Fields(line);
    TBACnet_Var v;
    v.object_type = Number(f[3]);
    // Lines whose type is not in Kept_Types, or whose type field is not a number, are dropped.
    if (!Kept(v.object_type)) continue;
    v.keyname = std::move(f[0]);
    v.device_obj_instance = Number(f[1]);
    v.object_name = std::move(f[2]);
    v.object_instance = Number(f[4]);
    v.description = std::move(f[5]);
    v.present_value_default = std::move(f[6]);
    v.min_present_value = std::move(f[7]);
    v.max_present_value = std::move(f[8]);
    v.commandable = Yes(f[9]);
    v.support_COV = Yes(f[10]);
    v.hi_limit = std::move(f[11]);
    v.low_limit = std::move(f[12]);
    v.stete_text_reference = std::move(f[13]);
    v.unit_code = std::move(f[14]);
    v.vendor_specific_address = std::move(f[15]);
    // Every object starts chosen and readable; it is writable only when Commandable is "Y", in any
    // case.
    v.import = v.read = true;
    v.write = v.commandable;
    out.push_back(std::move(v));
  }
  return out;
}

std::vector<TBACnet_Var> Parse_EDE_File(std::string_view bytes) {
  return Parse_EDE_Text(DecodeTextFile(bytes));
}

std::string_view Get_ObjType_EDE(int objectType) {
  const TKeptType* k = Kept(objectType);
  return k ? k->Name : std::string_view();
}

// Types outside the table fall back to an empty name, "Null" and 4 bytes.
std::string_view Get_DataType_EDE(int objectType) {
  const TKeptType* k = Kept(objectType);
  return k ? k->DataType : "Null";
}

int Get_NumByte_EDE(int objectType) {
  const TKeptType* k = Kept(objectType);
  return k ? k->Bytes : 4;
}

bool Is_Kept_EDE_Type(int objectType) {
  return Kept(objectType) != nullptr;
}
