// The output layout of the data sheet, line by line.
#include "fieldbus/UEds.h"

#include <string_view>

namespace {

// Names for the array entries that Arrays writes: entry j of receive PDO i is named
// RPDO_Var_Names[i] followed by j, so receive PDO 0, entry 3 becomes "b3". The array is indexed by
// PDO number, so a count must not exceed EDS_Max_PDO.
constexpr std::string_view RPDO_Var_Names[EDS_Max_PDO] = {
    "b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",  "k",  "i",  "aa", "ab", "ac", "ad", "ae",
    "af", "ag", "ah", "ai", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av"};
// The transmit counterpart, used the same way for the 0x7050 arrays: transmit PDO 1, entry 1
// becomes "m1".
constexpr std::string_view TPDO_Var_Names[EDS_Max_PDO] = {
    "l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",  "ca", "cb", "cc", "cd", "ce",
    "cf", "cg", "ch", "ci", "cl", "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv"};

// A fixed communication object: its section and keys in column order, empty ones not written.
struct TFixedSection {
  // Every member is written verbatim, Section included, so sub-entries spell their own "sub"
  // suffix here instead of going through TEdsLines::Section.
  std::string_view Section, SubNumber, ParameterName, ObjectType, DataType, AccessType, DefaultValue,
      PDOMapping;
};

// Written in this order after the object lists, each record before its subN entries. Record rows
// leave DataType, AccessType, DefaultValue and PDOMapping empty, so TEdsLines::Key drops them and
// the record shows only SubNumber, ParameterName and ObjectType. The identity and client SDO
// entries likewise get no DefaultValue line.
constexpr TFixedSection Fixed_Sections[] = {
    {"1000", "", "Device Type", "0x07", "0x0007", "const", "0x000101A4", "0"},
    {"1001", "", "Error Register", "0x07", "0x0005", "ro", "0x00", "0"},
    {"1005", "", "COB-ID SYNC", "0x07", "0x0007", "rw", "0x80000080", "0"},
    {"1006", "", "Communication Cycle Period", "0x07", "0x0007", "rw", "0x00000000", "0"},
    {"1008", "", "Manufacturer Device Name", "0x07", "0x0009", "const", "s1", "0"},
    {"1014", "", "COB-ID EMCY", "0x07", "0x0007", "ro", "$NODEID+0x80", "0"},
    {"1016", "3", "Heartbeat Consumer Entries", "0x08", "", "", "", ""},
    {"1016sub0", "", "Number of Entries", "0x07", "0x0005", "ro", "0x02", "0"},
    {"1016sub1", "", "Consumer Heartbeat Time 1", "0x07", "0x0007", "rw", "0x00000000", "0"},
    {"1016sub2", "", "Consumer Heartbeat Time 2", "0x07", "0x0007", "rw", "0x00000000", "0"},
    {"1017", "", "Producer Heartbeat Time", "0x07", "0x0006", "rw", "0x000003E8", "0"},
    {"1018", "5", "Identity Object", "0x09", "", "", "", ""},
    {"1018sub0", "", "number of entries", "0x07", "0x0005", "ro", "0x4", "0"},
    {"1018sub1", "", "Vendor Id", "0x07", "0x0007", "ro", "", "0"},
    {"1018sub2", "", "Product Code", "0x07", "0x0007", "ro", "", "0"},
    {"1018sub3", "", "Revision number", "0x07", "0x0007", "ro", "", "0"},
    {"1018sub4", "", "Serial number", "0x07", "0x0007", "ro", "", "0"},
    {"1029", "2", "Error Behaviour", "0x08", "", "", "", ""},
    {"1029sub0", "", "Number of Entries", "0x07", "0x0005", "ro", "1", "0"},
    {"1029sub1", "", "Communication Error", "0x07", "0x0005", "rw", "0x0", "0"},
    {"1280", "4", "Client SDO Parameter 1", "0x09", "", "", "", ""},
    {"1280sub0", "", "Number of Entries", "0x07", "0x0005", "ro", "0x03", "0"},
    {"1280sub1", "", "COB-ID Client -> Server", "0x07", "0x0007", "rw", "", "0"},
    {"1280sub2", "", "COB-ID Server -> Client", "0x07", "0x0007", "rw", "", "0"},
    {"1280sub3", "", "Node ID of the SDO Server", "0x07", "0x0005", "rw", "", "0"},
};

} // namespace

// Upper-case hex with no prefix, left-padded with zeros to at least digits characters and never
// cut: EDS_Hex(0x1A, 4) gives "001A" and EDS_Hex(0x12345, 4) gives "12345". The do-while emits one
// digit even for 0, so EDS_Hex(0, 1) is "0".
std::string EDS_Hex(std::uint32_t value, int digits) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), Digits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

namespace {

// Accumulates the data sheet as one string with CRLF line ends; every writer below appends to Text
// in the order the lines must appear.
class TEdsLines {
public:
  void Add(std::string_view line) {
    Text.append(line);
    Text.append("\r\n");
  }
  void Empty() { Add({}); }
  // Writes key=value, or nothing at all when value is empty, which is how optional keys vanish
  // from the output.
  void Key(std::string_view key, std::string_view value) {
    if (value.empty()) return;
    Text.append(key);
    Text.push_back('=');
    Add(value);
  }
  // "[" X "]" or "[" X "sub" s "]", the sub-index in hexadecimal as CiA 306 names sections.
  void Section(std::uint32_t index, int sub = -1) {
    // The index gets at least four hex digits and the sub-index at least one: Section(0x1400, 2)
    // gives "[1400sub2]" and Section(0x1600, 10) gives "[1600subA]".
    Add("[" + EDS_Hex(index, 4) + (sub < 0 ? "" : "sub" + EDS_Hex(static_cast<std::uint32_t>(sub), 1)) + "]");
  }
  // The variable's keys from ObjectType on, then the empty line.
  void Var(std::string_view dataType, std::string_view access, std::string_view value,
           std::string_view mapping) {
    // ObjectType is always written; the other keys follow the Key rule, so an empty value leaves
    // its line out.
    Add("ObjectType=0x07");
    Key("DataType", dataType);
    Key("AccessType", access);
    Key("DefaultValue", value);
    Key("PDOMapping", mapping);
    Empty();
  }
  std::string Text;
};

// Writes one communication-parameter record per PDO at base + i, with sub-entries 0 to 3. name
// already holds the "ParameterName=" prefix and a trailing space, so PDO 0 gets
// "ParameterName=Receive PDO Communication Parameter 1".
void Communication(TEdsLines& out, std::uint32_t base, int count, const PDO_Entry* entries,
                   std::string_view name) {
  for (int i = 0; i < count; ++i) {
    out.Section(base + i);
    out.Add("SubNumber=4");
    out.Add(std::string(name) + std::to_string(i + 1));
    out.Add("ObjectType=0x09");
    out.Empty();
    out.Section(base + i, 0);
    out.Add("ParameterName=Number of Entries");
    out.Var("0x0005", "ro", "0x03", "0");
    out.Section(base + i, 1);
    out.Add("ParameterName=COB-ID");
    // The PDO's COB_ID is written as eight hex digits. Transmission type and inhibit time are the
    // same for every PDO.
    out.Var("0x0007", "rw", "0x" + EDS_Hex(static_cast<std::uint32_t>(entries[i].COB_ID), 8), "0");
    out.Section(base + i, 2);
    out.Add("ParameterName=Transmission Type");
    out.Var("0x0005", "rw", "0xFE", "0");
    out.Section(base + i, 3);
    out.Add("ParameterName=Inhibit Time");
    out.Var("0x0006", "rw", "0x0", "0");
  }
}

// Writes one mapping record per PDO at base + i, with entries 1 to Dimension. SubNumber counts
// those entries plus sub 0, so a dimension of 3 gives SubNumber=4. numbered appends the PDO number
// to the name; when it is false, every record gets the same name.
void Mapping(TEdsLines& out, std::uint32_t base, std::uint32_t arrays, int count, const PDO_Entry* entries,
             bool numbered, std::string_view name) {
  for (int i = 0; i < count; ++i) {
    const int d = entries[i].Dimension;
    out.Section(base + i);
    out.Add("SubNumber=" + std::to_string(d + 1));
    out.Add("ParameterName=" + std::string(name) + (numbered ? " " + std::to_string(i + 1) : ""));
    out.Add("ObjectType=0x09");
    out.Empty();
    out.Section(base + i, 0);
    out.Add("ParameterName=Number of Entries");
    out.Var("0x0005", "ro", "0x" + EDS_Hex(static_cast<std::uint32_t>(d), 2), "0");
    for (int j = 1; j <= d; ++j) {
      out.Section(base + i, j);
      out.Add("ParameterName=Mapping Entry " + std::to_string(j));
      // Each entry packs the array object's index arrays + i, then sub j in two digits, then a
      // fixed "08": PDO 0, entry 2 with arrays 0x7000 gives "0x70000208".
      out.Var("0x0007", "ro",
              "0x" + EDS_Hex(arrays + i, 4) + EDS_Hex(static_cast<std::uint32_t>(j), 2) + "08", "0");
    }
  }
}

// Writes the array object holding each PDO's data at base + i, with one 0x0005 entry per dimension
// named from varNames. countAccess and varAccess let the two directions differ: the callers pass
// "ro"/"rww" for receive and "rw"/"rwr" for transmit.
void Arrays(TEdsLines& out, std::uint32_t base, int count, const PDO_Entry* entries, std::string_view name,
            const std::string_view* varNames, std::string_view countAccess, std::string_view varAccess) {
  for (int i = 0; i < count; ++i) {
    const int d = entries[i].Dimension;
    out.Section(base + i);
    out.Add("SubNumber=" + std::to_string(d + 1));
    out.Add("ParameterName=" + std::string(name) + std::to_string(i + 1));
    out.Add("ObjectType=0x08");
    out.Empty();
    out.Section(base + i, 0);
    out.Add("ParameterName=Number of Entries");
    out.Var("0x0005", countAccess, "0x" + EDS_Hex(static_cast<std::uint32_t>(d), 2), "0");
    for (int j = 1; j <= d; ++j) {
      out.Section(base + i, j);
      out.Add("ParameterName=" + std::string(varNames[i]) + std::to_string(j));
      // Every array entry defaults to 0x00 and is the only kind of entry in this file written with
      // PDOMapping=1.
      out.Var("0x0005", varAccess, "0x00", "1");
    }
  }
}

// The first and last elements of record.Sub_Indexs are taken as the lowest and highest sub-index.
// An empty list writes nothing, although EDS_Text still lists the index under ManufacturerObjects.
void Manufacturer(TEdsLines& out, const SDO_Index& record) {
  const std::vector<SDO_Sub_Type>& subs = record.Sub_Indexs;
  if (subs.empty()) return;
  const int first = subs.front().Sub, last = subs.back().Sub;
  const int c = static_cast<int>(subs.size());
  out.Section(record.Index);
  // When the list lacks sub 0, one is added below: subs 1, 2, 3 give SubNumber=4 and a sub 0 whose
  // DefaultValue is 0x03. When sub 0 is already in the list, SubNumber is just the list size.
  out.Add("SubNumber=" + std::to_string(first == 0 ? c : c + 1));
  out.Add("ParameterName=App Vars");
  out.Add("ObjectType=0x9");
  out.Empty();
  if (first != 0) {
    out.Section(record.Index, 0);
    out.Add("ParameterName=Largest Sub-Index supported");
    out.Add("ObjectType=0x7");
    out.Add("DataType=0x0005");
    out.Add("AccessType=ro");
    out.Add("DefaultValue=0x" + EDS_Hex(static_cast<std::uint32_t>(last), 2));
    out.Add("PDOMapping=0");
    out.Empty();
  }
  for (const SDO_Sub_Type& sub : subs) {
    out.Section(record.Index, sub.Sub);
    out.Add("ParameterName=Application Variable");
    out.Add("ObjectType=0x7");
    // Quantity picks the width: 1 gives an 8-bit range, 2 a 16-bit range, and any other value, 0
    // included, falls to 32 bits.
    if (sub.Quantity == 1) {
      out.Add("DataType=0x0005");
      out.Add("LowLimit=0x00");
      out.Add("HighLimit=0xFF");
      out.Add("DefaultValue=0x00");
    } else if (sub.Quantity == 2) {
      out.Add("DataType=0x0006");
      out.Add("LowLimit=0x0000");
      out.Add("HighLimit=0xFFFF");
      out.Add("DefaultValue=0x0000");
    } else {
      out.Add("DataType=0x0007");
      out.Add("LowLimit=0x00000000");
      out.Add("HighLimit=0xFFFFFFFF");
      out.Add("DefaultValue=0x00000000");
    }
    out.Add(sub.Readonly ? "AccessType=ro" : "AccessType=rw");
    out.Add("PDOMapping=0");
    out.Empty();
  }
}

} // namespace

std::string EDS_Text(const TEds_Data& data, const TEds_Stamp& stamp) {
  // The first EDS_Max_PDO entries of PDO_Table are the receive PDOs and the next EDS_Max_PDO are
  // the transmit ones; only the first n and m of each are written.
  const int n = data.NrOfRXPDO, m = data.NrOfTXPDO;
  const PDO_Entry* receive = &data.PDO_Table[0];
  const PDO_Entry* transmit = &data.PDO_Table[EDS_Max_PDO];
  TEdsLines EDS_Lines;
  // The reservation is only an estimate from a fixed head plus per-PDO and per-manufacturer-object
  // sizes; a longer text just grows the string.
  EDS_Lines.Text.reserve(4096 + 2000 * static_cast<std::size_t>(n + m) + 250 * data.SDO_Indexes.size());

  // Only the FileName line gets a value appended, EDS_File_Name; the other lines are written as
  // listed.
  for (std::string_view line :
       {"[FileInfo]", "FileName=", "FileVersion=1", "FileRevision=0", "EDSVersion=4.0"})
    EDS_Lines.Add(line == "FileName=" ? std::string(line) + EDS_File_Name : std::string(line));
  EDS_Lines.Add(std::string("Description=") + EDS_Description);
  EDS_Lines.Add("CreationTime=" + stamp.Time);
  EDS_Lines.Add("CreationDate=" + stamp.Date);
  EDS_Lines.Add("CreatedBy=Ormida");
  EDS_Lines.Add("ModificationTime=" + stamp.Time);
  EDS_Lines.Add("ModificationDate=" + stamp.Date);
  EDS_Lines.Add("ModifiedBy=Ormida");
  EDS_Lines.Empty();
  EDS_Lines.Add("[DeviceInfo]");
  EDS_Lines.Add("VendorName=Ormida");
  EDS_Lines.Add("VendorNumber=0x00");
  EDS_Lines.Add(std::string("ProductName=") + EDS_Description);
  EDS_Lines.Add(std::string("ProductNumber=") + EDS_Product_Number);
  EDS_Lines.Add("RevisionNumber=0x0");
  EDS_Lines.Add(std::string("OrderCode=") + EDS_Order_Code);
  for (std::string_view line : {"BaudRate_10=1", "BaudRate_20=1", "BaudRate_50=1", "BaudRate_125=1",
                                "BaudRate_250=1", "BaudRate_500=1", "BaudRate_800=0", "BaudRate_1000=1",
                                "DynamicChannelsSupported=0", "GroupMessaging=0", "LSS_Supported=0",
                                "Granularity=0", "SimpleBootUpSlave=1", "SimpleBootUpMaster=0"})
    EDS_Lines.Add(line);
  EDS_Lines.Add("NrOfRXPDO=" + std::to_string(n));
  EDS_Lines.Add("NrOfTXPDO=" + std::to_string(m));
  EDS_Lines.Empty();
  EDS_Lines.Add("[Comments]");
  EDS_Lines.Add("Lines=0");
  EDS_Lines.Empty();
  EDS_Lines.Add("[DummyUsage]");
  for (int k = 1; k <= 7; ++k)
    EDS_Lines.Add("Dummy000" + std::to_string(k) + "=0");
  EDS_Lines.Empty();

  EDS_Lines.Add("[MandatoryObjects]");
  for (std::string_view line : {"SupportedObjects=3", "1=0x1000", "2=0x1001", "3=0x1018"})
    EDS_Lines.Add(line);
  EDS_Lines.Empty();
  EDS_Lines.Add("[OptionalObjects]");
  // Eight fixed optional objects plus three per receive PDO (the 0x1400, 0x1600 and 0x7000 ranges)
  // and three per transmit PDO (0x1800, 0x1A00 and 0x7050). With n = 2 and m = 1 that is 17,
  // numbered 9 to 17 by the list calls below.
  EDS_Lines.Add("SupportedObjects=" + std::to_string(8 + 3 * n + 3 * m));
  for (std::string_view line :
       {"1=0x1005", "2=0x1006", "3=0x1008", "4=0x1014", "5=0x1016", "6=0x1017", "7=0x1029", "8=0x1280"})
    EDS_Lines.Add(line);
  int k = 9;
  // k is shared across the calls, so numbering runs on from 9 through all six ranges; the calls
  // must cover the same ranges the SupportedObjects count above assumes.
  const auto list = [&](std::uint32_t base, int count) {
    for (int i = 0; i < count; ++i)
      EDS_Lines.Add(std::to_string(k++) + "=0x" + EDS_Hex(base + i, 4));
  };
  list(0x1400, n);
  list(0x1600, n);
  list(0x1800, m);
  list(0x1A00, m);
  list(0x7000, n);
  list(0x7050, m);
  EDS_Lines.Empty();
  EDS_Lines.Add("[ManufacturerObjects]");
  EDS_Lines.Add("SupportedObjects=" + std::to_string(data.SDO_Indexes.size()));
  for (std::size_t i = 0; i < data.SDO_Indexes.size(); ++i)
    EDS_Lines.Add(std::to_string(i + 1) + "=0x" + EDS_Hex(data.SDO_Indexes[i].Index, 4));
  EDS_Lines.Empty();

  for (const TFixedSection& s : Fixed_Sections) {
    EDS_Lines.Add("[" + std::string(s.Section) + "]");
    EDS_Lines.Key("SubNumber", s.SubNumber);
    EDS_Lines.Key("ParameterName", s.ParameterName);
    EDS_Lines.Key("ObjectType", s.ObjectType);
    EDS_Lines.Key("DataType", s.DataType);
    EDS_Lines.Key("AccessType", s.AccessType);
    EDS_Lines.Key("DefaultValue", s.DefaultValue);
    EDS_Lines.Key("PDOMapping", s.PDOMapping);
    // The last fixed section runs straight into the next one.
    if (&s != &Fixed_Sections[std::size(Fixed_Sections) - 1]) EDS_Lines.Empty();
  }

  // The record bodies follow in the same order the OptionalObjects list named them, and the
  // manufacturer records come last.
  Communication(EDS_Lines, 0x1400, n, receive, "ParameterName=Receive PDO Communication Parameter ");
  Mapping(EDS_Lines, 0x1600, 0x7000, n, receive, false, "Receive PDO Mapping Parameter");
  Communication(EDS_Lines, 0x1800, m, transmit, "ParameterName=Transmit PDO Communication Parameter ");
  Mapping(EDS_Lines, 0x1A00, 0x7050, m, transmit, true, "Transmit PDO Mapping Parameter");
  Arrays(EDS_Lines, 0x7000, n, receive, "RPDO", RPDO_Var_Names, "ro", "rww");
  Arrays(EDS_Lines, 0x7050, m, transmit, "TPDO", TPDO_Var_Names, "rw", "rwr");
  for (const SDO_Index& record : data.SDO_Indexes)
    Manufacturer(EDS_Lines, record);
  EDS_Lines.Empty();
  return std::move(EDS_Lines.Text);
}
