/*
 * Creates a PROFIBUS Generic Station Description file from the byte counts in the project's ParGen
 * file. Create_GSD_File reads the input and output counts and asks for a file name, adding a
 * ".gsd" ending when it is missing. It asks before overwriting an existing file. Write_GSD_Text
 * builds the text from the counts and writes it atomically, and every outcome is shown through
 * Show_Description_Result.
 */
#include "building_industrial/UProfibus_GSD.h"

#include "app/UComon.h"
#include "app/ULanguage.h"
#include "building_industrial/GsdText.h"
#include "building_industrial/ParGenElements.h"
#include "building_industrial/ProfibusGsdTexts.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/ui/FileDialogs.h"

#include <algorithm>
#include <cctype>

std::string GSD_File_Name(const std::string& chosen) {
  std::string lower = chosen;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::size_t first = lower.find(".gsd");
  // The name is kept only when ".gsd", in any letter case, first occurs at its very end. For
  // example, "Slave.GSD" stays, while "Slave" and "Slave.gsd.bak" get ".gsd" appended.
  if (first != std::string::npos && first + 4 == lower.size()) return chosen;
  return chosen + ".gsd";
}

TDescriptionResult Write_GSD_Text(const std::string& FileName, const TGsdCounts& counts) {
  // The gateway's output data are the master's inputs.
  const TGsdText gsd = GSD_Text(counts.GSD_NB_Out, counts.GSD_NB_In);
  // A refusal from GSD_Text stops the write, so no file is created.
  if (!gsd.Ok) return TDescriptionResult::Refused(gsd.Refusal);
  const TWriteResult written = WriteFileAtomic(FileName, gsd.Text);
  if (!written) return TDescriptionResult::Not_Written(FileName, written.Error);
  return TDescriptionResult::Written();
}

void Create_GSD_File() {
  if (!FileExists(FileName_ParGen)) {
    MessageDlg(Lang_Text(Text_GSD_No_ParGen), mtError, mbOK);
    return;
  }
  const TParGenElements pargen = Read_ParGen_Elements(FileName_ParGen);
  // An unreadable ParGen file is reported before any file dialog appears.
  if (pargen.State == TParGenFileState::Unreadable) {
    Show_Description_Result(TDescriptionResult::Unreadable(pargen.Error));
    return;
  }
  TGsdCounts counts;
  counts.GSD_NB_In = pargen.PROFINET_NB_IN.Number(0);
  counts.GSD_NB_Out = pargen.PROFINET_NB_OUT.Number(0);

  TSaveDialog dialog(nullptr);
  dialog.SetInitialDir(Project_Path);
  dialog.SetFilter("Generic Station Description (*.gsd)|*.gsd");
  if (!dialog.Execute()) return;
  const std::string name = GSD_File_Name(dialog.FileName());
  // If the user declines to overwrite, the function returns without writing or showing any
  // message.
  if (FileExists(name) && MessageDlg(Lang_Text(Text_GSD_Overwrite), mtConfirmation, mbYesNo) != mrYes) return;
  Show_Description_Result(Write_GSD_Text(name, counts));
}
