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
#include <cstdio>
#include <map>

namespace {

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
std::string First_Characters(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < count && i < text.size(); ++n)
    Utf8Next(text, i);
  return std::string(text.substr(0, i));
}

std::string Two(int v) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", v);
  return buffer;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Why a text cannot stand as a field of the file, or empty when it can.
std::string Field_Fault(std::string_view text) {
  if (text.find(';') != std::string_view::npos) return "holds \";\"";
  if (text.find_first_of("\r\n") != std::string_view::npos) return "holds a line break";
  if (!IsValidUtf8(text) || Windows1252ToUtf8(Utf8ToWindows1252(text)) != text)
    return "holds a character the file's code page cannot hold";
  return {};
}

} // namespace

int EDE_Object_Type_Code(std::string_view Text) {
  std::string upper(Trim(Text));
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const TTypeCode& t : Type_Codes)
    if (upper == t.Name) return t.Code;
  return 0;
}

std::string_view EDE_Device_Code() {
  return "DIR9I81";
}

std::string EDE_Time_Stamp() {
  const TDateParts t = DecodeDateTime(Clock().LocalNow());
  return Two(t.Hour) + ":" + Two(t.Minute) + ":" + Two(t.Second) + " " + Two(t.Day) + "/" + Two(t.Month) +
         "/" + std::to_string(t.Year);
}

TDescriptionResult Read_EDE_ParGen(const std::string& parGen, TBACnet_EDE_Export& out) {
  out.EDE_Device_Id.clear();
  out.EDE_Long_Names = false;
  const TParGenElements e = Read_ParGen_Elements(parGen);
  if (e.State == TParGenFileState::Unreadable) return TDescriptionResult::Unreadable(e.Error);
  out.EDE_Device_Id = BACnet_Device_Instance(e);
  out.EDE_Long_Names = BACnet_Long_Descriptions(e);
  return TDescriptionResult::Written();
}

TDescriptionResult Read_EDE_Objects(const std::string& serverTables, TBACnet_EDE_Export& out) {
  out.EDE_Obj_List.clear();
  if (serverTables.empty() || !FileExists(serverTables)) return TDescriptionResult::Written();
  TXmlDocument doc;
  const TXmlLoadResult loaded = doc.LoadFromFile(serverTables);
  const TXmlNode root = loaded ? doc.DocumentElement() : TXmlNode();
  if (!root)
    return TDescriptionResult::Unreadable(loaded ? Quoted(serverTables) + ": no root element" : loaded.Error);
  std::map<int, int> counters; // next instance by object type
  const std::size_t nameLength = out.EDE_Long_Names ? 32 : 16;
  for (std::string_view section : {"BACnet_in_Read", "BACnet_in_Write"}) {
    int number = 0;
    for (TXmlNode row = root.Child(section).FirstChildElement(); row; row = row.NextSiblingElement()) {
      if (row.Name() != "row") continue;
      const int type = EDE_Object_Type_Code(row.Attribute("Data_Type"));
      const std::string mnemonic = row.Attribute("Mnemonic");
      const std::string unit = row.Attribute("Eng_Unit");
      ++number;
      for (const auto& [what, value] :
           {std::pair<std::string_view, std::string_view>{"Mnemonic", mnemonic}, {"Eng. Unit", unit}})
        if (const std::string fault = Field_Fault(value); !fault.empty())
          return TDescriptionResult::Refused(Quoted(ExtractFileName(serverTables)) + ", table " +
                                             std::string(section) + ", row " + std::to_string(number) +
                                             ": the " + std::string(what) + " " + fault);
      TBACnet_EDE_Obj o;
      o.DevObjInstance = out.EDE_Device_Id;
      o.ObjectName = First_Characters(mnemonic, nameLength);
      o.ObjectType = std::to_string(type);
      o.ObjectInstance = std::to_string(counters[type]++);
      o.Keyname = out.EDE_Device_Id + "_" + mnemonic + "_" + o.ObjectInstance;
      o.Description = o.ObjectName;
      o.UnitCode = unit;
      out.EDE_Obj_List.push_back(std::move(o));
    }
  }
  return TDescriptionResult::Written();
}

TDescriptionResult Write_EDE_Text(const TBACnet_EDE_Export& objects, std::string& text) {
  // Only whole objects are listed: a field holding the separator or a line break would shift the
  // fields or split the line, so the file is refused instead.
  for (const auto& [what, value] :
       {std::pair<std::string_view, std::string_view>{"the configuration's name", Project_Name},
        {"the device instance", objects.EDE_Device_Id}})
    if (const std::string fault = Field_Fault(value); !fault.empty())
      return TDescriptionResult::Refused(std::string(what) + " " + fault);
  text.clear();
  text.reserve(400 + objects.EDE_Obj_List.size() * 64);
  text += "PROJECT_NAME; Ormida-";
  text += EDE_Device_Code();
  text += "-" + Project_Name + ";;;;;;\r\n";
  text += "VERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n";
  text += "TIMESTAMP_OF_LAST_CHANGE;" + EDE_Time_Stamp() + ";;;;;;\r\n";
  text += "AUTHOR_OF_LAST_CHANGE;Ormida;;;;;;\r\n";
  text += "VERSION_OF_LAYOUT;2;;;;;;\r\n";
  text += "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;\r\n";
  text += "# keyname;device obj.-instance;object-name;object-type;object-instance;description;unit-code;\r\n";
  for (const TBACnet_EDE_Obj& o : objects.EDE_Obj_List) {
    for (const std::string* f : {&o.Keyname, &o.DevObjInstance, &o.ObjectName, &o.ObjectType,
                                 &o.ObjectInstance, &o.Description, &o.UnitCode}) {
      text += *f;
      text += ';';
    }
    text += "\r\n";
  }
  return TDescriptionResult::Written();
}

TDescriptionResult Build_EDE_File(const std::string& FileName, const std::string& parGen,
                                  const std::string& serverTables) {
  TBACnet_EDE_Export ede;
  if (TDescriptionResult r = Read_EDE_ParGen(parGen, ede); !r) return r;
  if (TDescriptionResult r = Read_EDE_Objects(serverTables, ede); !r) return r;
  std::string text;
  if (TDescriptionResult r = Write_EDE_Text(ede, text); !r) return r;
  const std::optional<std::string> bytes = EncodeAnsiTextFile(text);
  if (!bytes) return TDescriptionResult::Refused("its text would not read back in the file's code page");
  const TWriteResult written = WriteFileAtomic(FileName, *bytes);
  if (!written) return TDescriptionResult::Not_Written(FileName, written.Error);
  return TDescriptionResult::Written();
}

TDescriptionResult Create_EDE_File(const std::string& FileName) {
  return Build_EDE_File(FileName, FileName_ParGen, FileName_BACnet_Slave_SetAccess);
}

void BACnet_EDE_File() {
  TSaveDialog dialog(nullptr);
  dialog.SetFilter("CSV (MS-DOS) (*.csv)|*.csv");
  dialog.SetInitialDir(Project_Path);
  if (!dialog.Execute()) return;
  std::string name = dialog.FileName();
  if (name.size() < 4 || !SameText(std::string_view(name).substr(name.size() - 4), ".CSV")) name += ".csv";
  if (FileExists(name) && MessageDlg(Format(Lang_Text(Text_Replace_File), {Quoted(name)}), mtConfirmation,
                                     mbYesNoCancel) != mrYes)
    return;
  Show_Description_Result(Create_EDE_File(name));
}
