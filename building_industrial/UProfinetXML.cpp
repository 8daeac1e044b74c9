/*
 * Writes the PROFINET GSDML description. PROFINET_XML asks for the name, and Save_PROFINET_XML
 * asks for the folder and for consent to overwrite. Write_GSDML_File reads ParGen.xml, builds the
 * text with GSDML_Text and writes it. Each failing step returns a TDescriptionResult that
 * Show_Description_Result reports, and nothing is written until the reading and the text building
 * have both succeeded.
 */
#include "building_industrial/UProfinetXML.h"

#include "app/UComon.h"
#include "app/ULanguage.h"
#include "building_industrial/ParGenElements.h"
#include "building_industrial/ProfinetFileNameTexts.h"
#include "building_industrial/UProfinetFileName.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/SysUtils.h"
#include "platform/ui/FileDialogs.h"

TDescriptionResult Read_PROFINET_Parameters(TProfinetParameters& values) {
  // Starts from the defaults, so a missing ParGen.xml leaves them in place, apart from the station
  // name handled below.
  values = TProfinetParameters{};
  values.PN_Name_Station.clear();
  if (FileExists(FileName_ParGen)) {
    const TParGenElements pargen = Read_ParGen_Elements(FileName_ParGen);
    if (pargen.State == TParGenFileState::Unreadable) return TDescriptionResult::Unreadable(pargen.Error);
    values.PN_NB_In = pargen.PROFINET_NB_IN.Number(1438);
    values.PN_NB_Out = pargen.PROFINET_NB_OUT.Number(1438);
    values.PN_Name_Station = pargen.PROFINET_NAME_STA.TextOr("");
  }
  // A blank or missing station name becomes "SERIAL", also when ParGen.xml does not exist.
  if (IsBlank(values.PN_Name_Station)) values.PN_Name_Station = "SERIAL";
  return TDescriptionResult::Written();
}

TDescriptionResult Write_GSDML_File(const std::string& FileName) {
  TProfinetParameters values;
  if (TDescriptionResult read = Read_PROFINET_Parameters(values); !read) return read;
  const TGsdmlText gsdml = GSDML_Text(values);
  if (!gsdml.Ok) return TDescriptionResult::Refused(gsdml.Refusal);
  const TWriteResult written = WriteFileAtomic(FileName, gsdml.Bytes);
  if (!written) return TDescriptionResult::Not_Written(FileName, written.Error);
  return TDescriptionResult::Written();
}

void Save_PROFINET_XML(const std::string& FileName) {
  TSaveDialog dialog(nullptr);
  dialog.SetInitialDir(Project_Path);
  dialog.SetFilter("PROFINET XML (*.xml)|" + FileName);
  dialog.SetFileName(FileName);
  if (!dialog.Execute()) return;
  // Only the folder of the dialog's choice is kept, and the file always takes the built name. When
  // the choice has no folder, the file goes in the project folder.
  std::string folder = ExtractFilePath(dialog.FileName());
  if (folder.empty()) folder = Project_Path + "/";
  const std::string target = folder + FileName;
  if (FileExists(target) && MessageDlg(Lang_Text(Text_GSDML_Overwrite), mtConfirmation, mbYesNo) != mrYes)
    return;
  Show_Description_Result(Write_GSDML_File(target));
}

void PROFINET_XML() {
  if (!FProfinetFileName || FProfinetFileName->ShowModal() != mrOk) return;
  Save_PROFINET_XML(FProfinetFileName->Name_File_XML);
}
