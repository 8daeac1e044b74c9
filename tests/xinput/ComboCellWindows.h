// The table windows whose combo cell's change sets another cell of its row, with row 1 saved in
// the window's file: the OPC UA server table's Type (its Length, and whether the Length is
// read-only) and the BACnet server write table's Data Type (its Length).
#pragma once

#include "LookedList.h"

#include "building_industrial/BACnetServerChecks.h"
#include "building_industrial/BACnetSlaveLayout.h"
#include "building_industrial/UBACnetSlaveSetAccess.h"
#include "energy_it/OpcUaServerLayout.h"
#include "energy_it/UOPC_UA_Server_Access.h"
#include "grid/GridCombo.h"

#include <memory>
#include <string>

// A window whose row 1 is saved in its file, and the combo cell of that row the rows edit.
class TCellWindow : public TListWindow {
public:
  virtual TProStringGrid& Grid() = 0;
  TComboBox* List() override { return Grid().EditCombo(); }
  virtual int Column() const = 0;
  virtual TControl& OK() = 0;
  virtual std::string File() const = 0;
};

// Row 1: the type, the Length it fixes (or the one given, where the type leaves it editable),
// position 0.
class TOpcUaServer : public TCellWindow {
public:
  explicit TOpcUaServer(const std::string& type = "Float", const std::string& length = "") {
    F.reset(NewForm<TFOPC_UA_Server_Access>(nullptr));
    F->Show();
    F->ASG->SetCells(osType, 1, type);
    F->VarSetLength(type, 1);
    if (!length.empty()) F->ASG->SetCells(osLength, 1, length);
    F->ASG->SetCells(osPosition, 1, "0");
    F->ASG->SetCells(osName, 1, "Level");
    F->Btn_OK->Click();
    EXPECT_EQ(F->ModalResult(), mrOk) << "the row is saved";
    F->Hide();
    F->SetModalResult(mrNone);
    Before = Bytes(FileName_OPC_UA_Server);
  }
  TForm& Form() override { return *F; }
  TProStringGrid& Grid() override { return *F->ASG; }
  int Column() const override { return osType; }
  TControl& OK() override { return *F->Btn_OK; }
  TControl& Outside() override { return *F->P_Title; }
  std::string File() const override { return FileName_OPC_UA_Server; }
  TOwned<TFOPC_UA_Server_Access> F;
};

// Write row 1: the data type with the Length a person typed.
class TBACnetServer : public TCellWindow {
public:
  explicit TBACnetServer(const std::string& type = "Analog Value", const std::string& length = "2") {
    F.reset(NewForm<TFBACnetSlaveSetAccess>(nullptr));
    using namespace BACnetServer;
    Before = Save_Row(*F, BACnet_In_Write_Grid,
                      {{Data_Type, type},
                       {Eng_Unit, "62"},
                       {Position, "0"},
                       {Start_Bit, "0"},
                       {Length, length},
                       {Swap, "N"},
                       {Mnemonic, "w"}},
                      File());
  }
  TForm& Form() override { return *F; }
  TProStringGrid& Grid() override { return *F->ACG_BACnet_in_Write; }
  int Column() const override { return BACnetServer::Data_Type; }
  TControl& OK() override { return *F->Btn_OK; }
  TControl& Outside() override { return *F->P_Title; }
  std::string File() const override { return FileName_BACnet_Slave_SetAccess; }
  TOwned<TFBACnetSlaveSetAccess> F;

protected:
  void Shown() override { F->PageControl1->SetActivePage(F->TS_BACnet_in_Write); }
};

enum class TCellTable { OPC_UA_Server, BACnet_Server };
