/*
 * Asks before a damaged file is overwritten; a Yes clears the flag, so later OKs write without
 * asking.
 */
#include "app/DamagedFile.h"

#include "app/ULanguage.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"

bool TDamagedFile::May_Replace(int question, const std::string& file) {
  if (!FDamaged) return true;
  if (MessageDlg(Format(Lang_Text(question), {file}), mtWarning, mbYes | mbNo) != mrYes) return false;
  FDamaged = false;
  return true;
}
