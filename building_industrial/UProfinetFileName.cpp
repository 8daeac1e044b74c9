/*
 * A modal dialog that builds the GSDML file name from three parts: the prefix shown in L_XML_Fix1,
 * the user's text in E_XML_User and the date suffix in L_XML_Fix2. The constructor makes and
 * places the controls. FormCreate sets the suffix and the language texts. OK joins the parts
 * through GSDML_File_Name. The caller reads Name_File_XML only after ShowModal returns mrOk.
 */
#include "building_industrial/UProfinetFileName.h"

#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/UVelmariceFirmWareLook.h"
#include "building_industrial/GsdmlFileName.h"
#include "building_industrial/ProfinetFileNameTexts.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"

TWindowRef<TFProfinetFileName> FProfinetFileName;

TFProfinetFileName::TFProfinetFileName(TComponent* AOwner) : TForm(AOwner) {
  SetName("FProfinetFileName");
  Shell_Form_Look(*this);
  SetClientWidth(540);
  SetClientHeight(205);

  Make_Title_Panel(*this, P_Title, L_SW_Code, L_SW_Desc);
  L_Select_Name = Make_Label(*this, this, "L_Select_Name", 16, 72);
  L_FixPart_1 = Make_Label(*this, this, "L_FixPart_1", 16, 100);
  L_XML_Fix1 = Make_Label(*this, this, "L_XML_Fix1", 16, 124);
  L_XML_Fix1->SetCaption(GSDML_Name_Prefix);
  L_UsedPart = Make_Label(*this, this, "L_UsedPart", 179, 100);
  E_XML_User = Make_Control<TEdit>(*this, this, "E_XML_User");
  E_XML_User->SetBounds(179, 120, 257, 21);
  E_XML_User->SetTabStop(true);
  L_FixPart_2 = Make_Label(*this, this, "L_FixPart_2", 447, 100);
  L_XML_Fix2 = Make_Label(*this, this, "L_XML_Fix2", 447, 124);
  Make_Button_Panel(*this, 156, P_Buttons, Btn_OK, Btn_Cancel);

  OnCreate = [this](TObject* s) { FormCreate(s); };
  Btn_OK->OnClick = [this](TObject* s) { Btn_OK_Click(s); };
}

void TFProfinetFileName::FormCreate(TObject*) {
  L_SW_Code->SetCaption(SW_Code);
  SetClientWidth(540);
  SetClientHeight(205);
  L_UsedPart->SetLeft(179);
  E_XML_User->SetLeft(179);
  L_FixPart_2->SetLeft(447);
  L_XML_Fix2->SetLeft(447);
  // Taken once: the suffix keeps the date of program start however long the program runs.
  L_XML_Fix2->SetCaption(GSDML_Name_Suffix(Clock().LocalNow()));
  Set_Lang();
}

void TFProfinetFileName::Set_Lang() {
  SetCaption(Lang_View(4800));
  L_SW_Desc->SetCaption(Lang_View(4801));
  L_Select_Name->SetCaption(Lang_View(4802));
  L_FixPart_1->SetCaption(Lang_View(4803));
  L_UsedPart->SetCaption(Lang_View(4804));
  L_FixPart_2->SetCaption(Lang_View(4805));
  Btn_OK->SetCaption(Lang_View(4806));
  Btn_Cancel->SetCaption(Lang_View(4807));
}

void TFProfinetFileName::Btn_OK_Click(TObject*) {
  // The parts are read back from the captions on screen, so the name uses exactly the prefix and
  // date the user saw.
  const std::string name = GSDML_File_Name(L_XML_Fix1->Caption(), E_XML_User->Text(), L_XML_Fix2->Caption());
  // A refused name leaves Name_File_XML and the modal result unchanged, so the dialog stays open
  // for another try.
  if (!IsSafeFileName(name)) {
    MessageDlg(Lang_Text(Text_GSDML_Name_Not_Valid), mtError, mbOK);
    return;
  }
  // Stored before the modal result is set, so the caller finds the new name when ShowModal returns
  // mrOk.
  Name_File_XML = name;
  SetModalResult(mrOk);
}
