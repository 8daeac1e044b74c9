// The EDS import window: the connections of an EtherNet/IP data sheet in a list, one of which the
// scanner table takes into a free row.
#pragma once

#include "app/WindowRef.h"
#include "building_industrial/EdsConnections.h"
#include "controls/LbButton.h"
#include "grid/ProCGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <string>
#include <vector>

class TFEtherNEtIP_EDS : public TForm {
public:
  explicit TFEtherNEtIP_EDS(TComponent* AOwner);
  ~TFEtherNEtIP_EDS() override;

  TPanel* P_Title;
  TLabel* L_SW_Code;
  TLabel* L_SW_Desc;
  TProColumnGrid* ACG;
  TPanel* P_Buttons;
  TLbButton* Btn_OK;
  TLbButton* Btn_Cancel;
  TTimer* TClose;

  // The data sheet to read; set by the caller before showing.
  std::string EDS_FileName;
  std::vector<TConnData> List_Conn;

  void FormCreate(TObject* Sender);
  void Set_Lang();
  void FormShow(TObject* Sender);
  // Decodes one entry and appends it when valid; always answers the empty text (the caller's new
  // entry text).
  std::string DecodeConnStr(const std::string& ConnStr);
  void ShowDatainGrid();
  void TCloseTimer(TObject* Sender);

  // The connection of the grid's current row; null when there is none.
  const TConnData* Selected_Connection() const;
};

extern TWindowRef<TFEtherNEtIP_EDS> FEtherNEtIP_EDS;
