// The DeviceNet master's network: its slaves with node ID and input and output byte counts, kept
// in DNETM_Net.xml; the byte-offsets window takes its slave list from it.
#pragma once

#include "app/TableEditor.h"
#include "app/WindowRef.h"

#include <string>
#include <vector>

constexpr int DNet_Client_Width = 745;
constexpr int DNet_Client_Height = 337;

class TFDNet : public TTableEditorForm {
public:
  explicit TFDNet(TComponent* AOwner);
  ~TFDNet() override;

  TProColumnGrid* ASG = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  TLbButton* Btn_DelRow = nullptr;
  TLbButton* Btn_InsRow = nullptr;
  TLbButton* Btn_CopyRow = nullptr;
  TLbButton* Btn_PasteRow = nullptr;

  // Header hints, entry c-1 for column c.
  std::vector<std::string> Hint_DeviceNet;
  bool Do_Copy = false;

  void FormCreate(TObject* Sender);
  void Set_Lang() override;
  void FormShow(TObject* Sender);
  bool controllo_dati();
  void bitbtn1Click(TObject* Sender);
  void Btn_DelRow_Click(TObject* Sender);
  void Btn_InsRowClick(TObject* Sender);
  void Btn_CopyRowClick(TObject* Sender);
  void Btn_PasteRowClick(TObject* Sender);
  void ClickCell(TObject* Sender, int ARow, int ACol);
  void DblClickCell(TObject* Sender, int ARow, int ACol);
  using TForm::KeyPress;
  void KeyPress(TObject* Sender, WideChar& Key);
  void GridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr);

protected:
  const std::string& Table_File() const override;
  bool& Copied_Flag(int) override { return Do_Copy; }
  std::vector<std::string>& Hint_List(int) override { return Hint_DeviceNet; }
  bool Run_Check() override { return controllo_dati(); }
};

// The single instance (made when first used; cleared when it is destroyed).
extern TWindowRef<TFDNet> FDNet;
