// The DMX default values: the default value and a description of every channel, as many channels
// as ParGen.xml names, kept in DMX_Default_Values.xml.
#pragma once

#include "app/TableEditor.h"
#include "app/WindowRef.h"

#include <string>
#include <vector>

constexpr int DMX_Client_Width = 475;
constexpr int DMX_Client_Height = 337;

class TFDMXDefVal : public TTableEditorForm {
public:
  explicit TFDMXDefVal(TComponent* AOwner);
  ~TFDMXDefVal() override;

  TProColumnGrid* ACG_DMX_Def_Val = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  // Header hints of columns 1 and 2 (entry c-1 for column c).
  std::vector<std::string> Hint;

  void FormCreate(TObject* Sender);
  void Set_Lang() override;
  void FormShow(TObject* Sender);
  bool Controllo_dati();
  void Btn_OKClick(TObject* Sender);
  void ClickCell(TObject* Sender, int ARow, int ACol);
  void DblClickCell(TObject* Sender, int ARow, int ACol);
  // The grid's OnKeyPress; the window's own key handling keeps its name beside it.
  using TForm::KeyPress;
  void KeyPress(TObject* Sender, WideChar& Key);
  void GridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr);

  // Channels of the last showing, from ParGen.xml: 1 to 512, 512 for anything else.
  int Channels() const { return Grid_Rows(0); }

protected:
  const std::string& Table_File() const override;
  void Prepare_Show() override;
  std::vector<std::string>& Hint_List(int) override { return Hint; }
  bool Run_Check() override { return Controllo_dati(); }
};

// The channel count that ParGen.xml names: its DMX_Num_Channels when that is a number from 1 to
// 512, else 512. An unreadable file is reported (text 1107) and counts as a missing one.
int DMX_Channel_Count(const std::string& parGenPath);

// The single instance (made when first used; cleared when it is destroyed).
extern TWindowRef<TFDMXDefVal> FDMXDefVal;
