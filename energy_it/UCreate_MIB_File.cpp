/*
 * Builds a MIB module from the SNMP trap file in two steps. Read_MIB_Variables fills the global
 * description lists and integer flags from SNMP_Trap.xml and keeps the row numbers it read in
 * Last_Read. Write_MIB_File then checks those globals and writes the module from them.
 * Create_MIB_File runs the save dialog and calls the two steps in that order.
 */
#include "energy_it/UCreate_MIB_File.h"

#include "app/UComon.h"
#include "app/ULanguage.h"
#include "energy_it/SnmpTrapTexts.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/ui/FileDialogs.h"

TMIB_Type_Int MIB_Type_Int;

namespace {

constexpr int Text_File_Exists = 1105;

// The flag vectors are cut, or padded with false, to the lengths of the description lists, so each
// description has exactly one flag.
TMIB_Variables Current_Variables() {
  TMIB_Variables vars;
  vars.Read.Descriptions = List_MIB_Read;
  vars.Read.Is_Int = MIB_Type_Int.Read;
  vars.Write.Descriptions = List_MIB_Write;
  vars.Write.Is_Int = MIB_Type_Int.Write;
  vars.Read.Is_Int.resize(vars.Read.Descriptions.size());
  vars.Write.Is_Int.resize(vars.Write.Descriptions.size());
  return vars;
}

TMIB_Variables Last_Read; // the rows of the last reading, for naming a refused one

} // namespace

TMIB_Maker MIB_Maker() {
  // Only ASCII lower-case letters are raised; every other byte passes unchanged.
  std::string country = Maker_Country;
  for (char& c : country)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return {Maker_Web_Site, Maker_Street,
          std::string(Maker_Postcode) + " " + Maker_Town + " (" + Maker_Province + ")", country,
          Maker_Contact_Domain};
}

TDescriptionResult Read_MIB_Variables() {
  // Everything is cleared first, so a missing or unreadable file leaves empty lists and no stale
  // row numbers from an earlier reading.
  List_MIB_Read.clear();
  List_MIB_Write.clear();
  MIB_Type_Int.Read.clear();
  MIB_Type_Int.Write.clear();
  Last_Read = {};
  // Having no trap file is not a failure: the lists stay empty and the result counts as success.
  if (!FileExists(FileName_SNMP_Trap)) return TDescriptionResult::Written();
  TXmlDocument doc;
  const TXmlLoadResult loaded = doc.LoadFromFile(FileName_SNMP_Trap);
  if (!loaded) return TDescriptionResult::Unreadable("\"" + FileName_SNMP_Trap + "\": " + loaded.Error);
  Last_Read = MIB_Variables_Of(doc.DocumentElement());
  List_MIB_Read = Last_Read.Read.Descriptions;
  List_MIB_Write = Last_Read.Write.Descriptions;
  MIB_Type_Int.Read = Last_Read.Read.Is_Int;
  MIB_Type_Int.Write = Last_Read.Write.Is_Int;
  return TDescriptionResult::Written();
}

TDescriptionResult Write_MIB_File(const std::string& FileName) {
  TMIB_Variables vars = Current_Variables();
  // Rows as the file numbers them, when the lists are those last read.
  if (Last_Read.Read.Descriptions == vars.Read.Descriptions) vars.Read.Rows = Last_Read.Read.Rows;
  if (Last_Read.Write.Descriptions == vars.Write.Descriptions) vars.Write.Rows = Last_Read.Write.Rows;
  // Rows the reading did not supply are numbered by position. With three descriptions and no rows
  // read, the rows become 1, 2 and 3.
  for (TMIB_Table* table : {&vars.Read, &vars.Write})
    for (std::size_t i = table->Rows.size(); i < table->Descriptions.size(); ++i)
      table->Rows.push_back(static_cast<int>(i) + 1);
  const std::string refused =
      MIB_Refusal(vars, Lang_Text(Txt_SNMP_Read_Sheet), Lang_Text(Txt_SNMP_Write_Sheet));
  // The refusal is checked before anything is written, so a refused module leaves an existing file
  // untouched.
  if (!refused.empty()) return TDescriptionResult::Refused(refused);
  const TWriteResult written = WriteFileAtomic(FileName, MIB_Bytes(MIB_Lines(vars, MIB_Maker())));
  if (!written) return TDescriptionResult::Not_Written(FileName, written.Error);
  return TDescriptionResult::Written();
}

void Create_MIB_File() {
  TSaveDialog SaveMIB(nullptr);
  SaveMIB.SetFilter("Management Information Base (*.mib)|*.mib");
  SaveMIB.SetDefaultExt("mib");
  SaveMIB.SetInitialDir(Project_Path);
  if (!SaveMIB.Execute()) return;
  const std::string name = SaveMIB.FileName();
  if (FileExists(name) && MessageDlg(Lang_Text(Text_File_Exists), mtConfirmation, mbYesNo) != mrYes) return;
  TDescriptionResult result = Read_MIB_Variables();
  // The write runs only when the reading succeeded. Either step's failure, or the success, is
  // passed to Show_Description_Result.
  if (result) result = Write_MIB_File(name);
  Show_Description_Result(result);
}
