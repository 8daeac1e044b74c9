// The list of known TLS server certificates: up to ten certificates pasted as text into a plain
// string grid with an enable check box, stored in TLS_Known_Cert.xml.
#pragma once

#include "app/DamagedFile.h"
#include "app/WindowRef.h"
#include "controls/LbButton.h"
#include "energy_it/TLSKnownCertFile.h"
#include "grid/ProGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <string>
#include <vector>

class TFTLS_Server_Known_Cert : public TForm {
public:
  explicit TFTLS_Server_Known_Cert(TComponent* AOwner);
  ~TFTLS_Server_Known_Cert() override;

  TPanel* P_Title = nullptr;
  TLabel* L_SW_Code = nullptr;
  TLabel* L_SW_Desc = nullptr;
  TProStringGrid* ASG = nullptr;
  TPanel* P_Button = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  TLbButton* Btn_DelRow = nullptr;
  TLbButton* Btn_InsRow = nullptr;
  TLbButton* Btn_CopyRow = nullptr;
  TLbButton* Btn_PasteRow = nullptr;

  std::vector<std::string> Hint_List;
  bool Do_Copy = false;
  TXmlDocument XML1;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Init_Table();
  void Set_Lang();
  void GridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr);
  void ClickCell(TObject* Sender, int ARow, int ACol);
  void DblClickCell(TObject* Sender, int ARow, int ACol);
  using TForm::KeyPress;
  void KeyPress(TObject* Sender, WideChar& Key);
  void Btn_InsRowClick(TObject* Sender);
  void Btn_DelRowClick(TObject* Sender);
  void Btn_CopyRowClick(TObject* Sender);
  void Btn_PasteRowClick(TObject* Sender);
  bool Controllo_dati();
  void Btn_OKClick(TObject* Sender);

  // The rows as the grid holds them, all ten.
  std::vector<TTLS_Cert_Row> Rows_Of_Grid() const;
  void Commit_Edits();
  // The cell editor joins lines by CR LF; a certificate pasted whole keeps the breaks it came with.
  void Keep_Pasted_Line_Breaks(int ACol, int ARow);

private:
  TDamagedFile Damaged_File;
  void Create_Controls();
  void Reset_Rows();
};

extern TWindowRef<TFTLS_Server_Known_Cert> FTLS_Server_Known_Cert;
