/*
 * Writes a PROFIBUS DP GSD file into one string: a boxed vendor header, fixed parameter and
 * keyword sections, one module per 64 bytes of input and of output, and one slot per module.
 * GSD_Text clamps the byte counts and refuses more than 255 modules. It then calls Header,
 * Parameter_Texts, Keywords and Modules in that order, each appending CR LF ended lines to the
 * same TLines. The call order is the file's order: Keywords ends with the module-list heading, so
 * the Modules lines must come straight after it.
 */
#include "building_industrial/GsdText.h"

#include "app/UComon.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

// Largest data length of one module; a module's length byte is this length minus one, 0x00 to
// 0x3F.
constexpr int Module_Bytes = 64;
constexpr int Max_Modules = 255; // the module number is written with two hexadecimal digits

// Collects the file line by line: Add appends a line and CR LF, Empty appends blank lines, and
// Text is the finished file.
class TLines {
public:
  void Add(std::string_view line) {
    Text.append(line);
    Text.append("\r\n");
  }
  void Empty(int count = 1) {
    for (int i = 0; i < count; ++i)
      Add({});
  }
  std::string Text;
};

std::string Repeat(char c, std::size_t count) {
  return std::string(count, c);
}

// Pads with blanks to width; a longer line is kept whole, so a box line past 84 characters pushes
// its closing star right.
std::string Padded(std::string line, std::size_t width) {
  if (line.size() < width) line.append(width - line.size(), ' ');
  return line;
}

// A heading of the keyword sections: the title, a blank and "=" up to the width.
std::string Heading(std::string_view title, std::size_t width) {
  // Example: ";==== Supported baudrates" is 25 characters, 26 with the blank, so width 79 appends
  // 53 "=" for a 79-character line.
  std::string line = std::string(title) + ' ';
  if (line.size() < width) line.append(width - line.size(), '=');
  return line;
}

// Every call passes width = rule + 1, so the rules (";" plus rule "=") and the heading end in the
// same column.
void Section(TLines& out, std::string_view title, std::size_t rule, std::size_t width) {
  out.Add(";" + Repeat('=', rule));
  out.Add(Heading(title, width));
  out.Add(";" + Repeat('=', rule));
}

// Two upper-case hex digits for 0 to 255; the 255-module limit in GSD_Text keeps larger module
// numbers out.
std::string Hex2(int value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02X", value);
  return buffer;
}

// Every boxed line is 85 characters: the rule is 3 + 80 + 2, the blank 2 + 82 + 1, and box pads to
// 84 before its star. address indents 13 characters, the width of ";* Vendor:   ", so the address
// lines start under the vendor's name.
void Header(TLines& out) {
  const std::string rule = ";* " + Repeat('=', 80) + " *";
  const std::string blank = ";*" + Repeat(' ', 82) + "*";
  auto box = [&](const std::string& text) { out.Add(Padded(text, 84) + "*"); };
  auto address = [&](const std::string& value) { box(";*" + Repeat(' ', 11) + value); };

  out.Add(";");
  out.Add(";********************* PROFIBUS Slave / LoRaWAN - Converter *************************");
  out.Add(rule);
  out.Add(blank);
  box(std::string(";* Vendor:   ") + Maker_Name);
  address(Maker_Street);
  address(std::string(Maker_Postcode) + " " + Maker_Town);
  address(std::string(Maker_Province) + " (" + Maker_Country + ")");
  address(std::string("Tel. : ") + Maker_Phone);
  address(std::string("FAX. : ") + Maker_Fax);
  address(std::string("eMail: ") + Maker_Support_Email);
  out.Add(blank);
  out.Add(rule);
  out.Add(blank);
  box(";* Function:       PROFIBUS Slave / LoRaWAN - Converter");
  out.Add(blank);
  out.Add(blank);
  box(";* Order Number : DOZ9I70");
  out.Add(blank);
  out.Add(blank);
  out.Add(";" + Repeat('*', 84));
  out.Empty(2);
}

// Each Prm_Text_Ref in the ExtUserPrmData entries points at one of the PrmText lists 1 to 3
// written just before them, so renumbering a list means renumbering its references too.
void Parameter_Texts(TLines& out) {
  out.Add("#Profibus_DP");
  out.Empty(2);
  Section(out, ";==== Prm-Text-Def-List", 84, 85);
  out.Empty();
  for (std::string_view line : {"PrmText=1", "Text(0)=\"disable\"", "Text(1)=\"enable\"", "EndPrmText", "",
                                "PrmText  = 2", "Text(0)  = \"clock up\"", "Text(1)  = \"clock down\"",
                                "EndPrmText", "", "PrmText  = 3", "Text(1)  = \"10\"", "Text(2)  = \"20\"",
                                "Text(3)  = \"30\"", "Text(4)  = \"40\"", "Text(5)  = \"50\"", "EndPrmText"})
    out.Add(line);
  out.Empty(2);
  Section(out, ";==== Ext-User-Prm-Data-Def-List", 85, 86);
  out.Empty();
  for (std::string_view line : {"ExtUserPrmData=1 \"[SlotNumber]\"",
                                "Unsigned8 0 0-32",
                                "EndExtUserPrmData",
                                "",
                                "ExtUserPrmData=2 \"Diagnostic Alarm\"",
                                "Bit(0) 0 0-1",
                                "Prm_Text_Ref=1",
                                "EndExtUserPrmData",
                                "",
                                "ExtUserPrmData=3 \"Process Alarm\"",
                                "Bit(1) 0 0-1",
                                "Prm_Text_Ref=1",
                                "EndExtUserPrmData",
                                "",
                                "ExtUserPrmData=4 \"Counter mode\"",
                                "Unsigned8 0 0-1",
                                "Prm_Text_Ref=2",
                                "EndExtUserPrmData",
                                "",
                                "ExtUserPrmData=5 \"Counter timebase (ms)\"",
                                "Unsigned8 1 1-5",
                                "Prm_Text_Ref=3",
                                "EndExtUserPrmData",
                                "",
                                "ExtUserPrmData=6 \"Counter high-limit\"",
                                "Unsigned16 65535 0-65535",
                                "EndExtUserPrmData",
                                "",
                                "ExtUserPrmData=7 \"Counter low-limit\"",
                                "Unsigned16 0 0-65535",
                                "EndExtUserPrmData"})
    out.Add(line);
  out.Empty(2);
}

// Max_Module is the total of both sides and Max_Data_Len their sum. The 255-module check in
// GSD_Text runs first, which keeps that sum to at most 255 * 64 = 16320.
void Keywords(TLines& out, int inputBytes, int outputBytes, int modules) {
  Section(out, ";==== General DP Keywords", 85, 86);
  out.Empty();
  for (std::string_view line :
       {"GSD_Revision = 5", "Vendor_Name = \"Ormida\"", "Model_Name = \"DOZ9I70\"", "Revision = \"1.00\"",
        "Ident_Number = 0x9D4C", "Protocol_Ident = 0", "Station_Type = 0", "FMS_supp = 0",
        "Hardware_Release = \"V1.00\"", "Software_Release = \"V1.00\"", "Redundancy = 0",
        "Repeater_Ctrl_Sig = 2", "24V_Pins = 0"})
    out.Add(line);
  out.Empty(2);
  Section(out, ";==== Supported baudrates", 78, 79);
  out.Empty();
  for (std::string_view line : {"9.6_supp = 1",
                                "19.2_supp = 1",
                                "45.45_supp = 1",
                                "93.75_supp = 1",
                                "187.5_supp = 1",
                                "500_supp = 1",
                                "1.5M_supp = 1",
                                "3M_supp = 1",
                                "6M_supp = 1",
                                "12M_supp = 1",
                                "",
                                "MaxTsdr_9.6=15",
                                "MaxTsdr_19.2=15",
                                "MaxTsdr_45.45=15",
                                "MaxTsdr_93.75=15",
                                "MaxTsdr_187.5=15",
                                "MaxTsdr_500=15",
                                "MaxTsdr_1.5M=20",
                                "MaxTsdr_3M=35",
                                "MaxTsdr_6M=50",
                                "MaxTsdr_12M=95"})
    out.Add(line);
  out.Empty(2);
  Section(out, ";==== Slave specific values", 78, 79);
  out.Empty();
  for (std::string_view line :
       {"OrderNumber=\"DOZ9I70\"", "Slave_Family = 9@Ormida@DOZ9I70", "Implementation_Type = \"VPC3+\"",
        "Info_Text=\"Ormida: PROFIBUS Slave / LoRaWAN - Converter\"", "Bitmap_Device = \"DPV0_1N\"",
        "Bitmap_SF=\"DPV0_1S\"", "", "Freeze_Mode_supp=1", "Sync_Mode_supp=1", "Fail_Safe=1",
        "Auto_Baud_supp=1", "Set_Slave_Add_supp=0", "", "Min_Slave_Intervall=6", "", "Modular_Station=1"})
    out.Add(line);
  out.Add("Max_Module=" + std::to_string(modules));
  out.Add("Modul_Offset=1");
  out.Add("Max_Input_Len=" + std::to_string(inputBytes));
  out.Add("Max_Output_Len=" + std::to_string(outputBytes));
  out.Add("Max_Data_Len=" + std::to_string(inputBytes + outputBytes));
  out.Add("Max_Diag_Data_Len=15");
  out.Empty();
  out.Add("WD_Base_1ms_supp = 1");
  out.Add("Publisher_supp = 1");
  out.Empty();
  Section(out, ";==== User-Prm-Data", 78, 79);
  out.Empty();
  out.Add("Max_User_Prm_Data_Len = 12");
  out.Add("Ext_User_Prm_Data_Const(0)= 0x00,0x00,0x00");
  out.Empty();
  Section(out, ";==== Modulstatus", 78, 79);
  out.Empty();
  // Two fixed diagnostic areas whatever the module count: slot 1 gets 24 - 25 and slot 2 gets 26 -
  // 27.
  for (int slot = 1; slot <= 2; ++slot) {
    const std::string s = std::to_string(slot);
    out.Add("Unit_Diag_Area = " + std::to_string(22 + 2 * slot) + " - " + std::to_string(23 + 2 * slot));
    out.Add("Value(1)= \"Slot " + s + ": Module error\"");
    out.Add("Value(2)= \"Slot " + s + ": Wrong module\"");
    out.Add("Value(3)= \"Slot " + s + ": No module\"");
    out.Add("Unit_Diag_Area_End");
  }
  out.Empty(2);
  Section(out, ";==== Module-Definition-List", 78, 79);
  out.Empty();
}

// The modules of one side, numbered on from `first`; answers the number after the last.
int Modules(TLines& out, std::string_view kind, std::string_view identifier, int bytes, int first) {
  int number = first;
  // The last module takes the remainder. Example: 150 bytes with first = 1 give modules 1 and 2 of
  // 64 bytes (0x3F) and module 3 of 22 bytes (0x15), and the function answers 4. 0 bytes add
  // nothing and answer first.
  for (int left = bytes; left > 0; left -= Module_Bytes, ++number) {
    const int length = std::min(left, Module_Bytes);
    // Each module is three lines: the Module line with identifier, length minus one and number in
    // hex, then the number alone, then EndModule.
    out.Add("Module=\"" + std::string(kind) + "  (PORT" + std::to_string(number) + ")    \" 0x" +
            std::string(identifier) + ",0x" + Hex2(length - 1) + ",0x00,0x" + Hex2(number));
    out.Add(std::to_string(number));
    out.Add("EndModule");
  }
  return number;
}

} // namespace

// Ceiling division: 64 bytes give 1 module, 65 give 2, 150 give 3.
int GSD_Module_Count(int bytes) {
  return bytes <= 0 ? 0 : (bytes - 1) / Module_Bytes + 1;
}

TGsdText GSD_Text(int inputBytes, int outputBytes) {
  // Clamped before counting, so a negative side has no modules and is written as 0.
  inputBytes = std::max(inputBytes, 0);
  outputBytes = std::max(outputBytes, 0);
  const int modules = GSD_Module_Count(inputBytes) + GSD_Module_Count(outputBytes);
  // Example: 12800 input and 3584 output bytes need 200 + 56 = 256 modules; they are refused with
  // empty Text and the reason in Refusal.
  if (modules > Max_Modules)
    return {false,
            {},
            std::to_string(inputBytes) + " input and " + std::to_string(outputBytes) + " output bytes need " +
                std::to_string(modules) + " modules, more than the " + std::to_string(Max_Modules) +
                " a GSD file can number"};

  TLines out;
  Header(out);
  Parameter_Texts(out);
  Keywords(out, inputBytes, outputBytes, modules);
  // Output modules continue from the number after the last input module, so module numbers run 1
  // to modules across both sides.
  const int next = Modules(out, "DI", "42", inputBytes, 1);
  Modules(out, "DO", "82", outputBytes, next);
  out.Empty(3);
  out.Add("SlotDefinition");
  // One slot per module, numbered like the modules.
  for (int slot = 1; slot <= modules; ++slot) {
    const std::string s = std::to_string(slot);
    out.Add("Slot(" + s + ") = \"Slot " + s + "\" " + s + " " + s);
  }
  out.Add("EndSlotDefinition");
  out.Empty(4);
  return {true, std::move(out.Text), {}};
}
