// The PROFINET file-name dialog: the GSDML file's name from a fixed prefix, the user's part and a
// suffix with the date on which the program was started.
#pragma once

#include "app/WindowRef.h"
#include "controls/LbButton.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <string>

class TFProfinetFileName : public TForm {
public:
  explicit TFProfinetFileName(TComponent* AOwner);

  TPanel* P_Title;
  TLabel* L_SW_Code;
  TLabel* L_SW_Desc;
  TLabel* L_Select_Name;
  TLabel* L_FixPart_1;
  TLabel* L_XML_Fix1;
  TLabel* L_UsedPart;
  TEdit* E_XML_User;
  TLabel* L_FixPart_2;
  TLabel* L_XML_Fix2;
  TPanel* P_Buttons;
  TLbButton* Btn_OK;
  TLbButton* Btn_Cancel;

  // The name built by OK.
  std::string Name_File_XML;

  void FormCreate(TObject* Sender);
  void Set_Lang();
  // Builds Name_File_XML and closes with OK; a name that would not stay a plain file name in its
  // folder is reported and the dialog stays open.
  void Btn_OK_Click(TObject* Sender);
};

extern TWindowRef<TFProfinetFileName> FProfinetFileName;
