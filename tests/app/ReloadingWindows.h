// The windows that read their rows again each time they are shown, and the road of a person who
// closes one by its frame with an edit open in a cell: shown again, no editor is open, the rows
// show what the window reads now (the same file, or a file gone meanwhile), and OK does what it
// does for a window of the same kind shown afresh (it writes the same files, says the same).
//
// The list is the program's own: Windows_Reloading_Grids makes every window of the composition
// and keeps those whose showing writes their grids anew; the table below names the cell a person
// edits in each, and a test holds the two alike, so that a window added later is not missed.
// The road takes the hands as a template: the test driver here, the driver or the X server in
// the real-input tests.
#pragma once

#include "app/Composition.h"
#include "app/UComon.h"
#include "app/Windows.h"
#include "building_industrial/UBACnetAccess.h"
#include "building_industrial/UBACnetSlaveSetAccess.h"
#include "building_industrial/UEtherNetIP_EDS.h"
#include "building_industrial/UEtherNetIP_Master_Access.h"
#include "building_industrial/UImportEDEFile.h"
#include "building_industrial/UKNXAccess.h"
#include "building_industrial/US7_Protocol_Set_Access.h"
#include "energy_it/UIEC61850_Variables.h"
#include "energy_it/UIEC_61850_Access.h"
#include "energy_it/UMQTT_Set_Topic.h"
#include "energy_it/UOPC_UA_Client_Access.h"
#include "energy_it/UOPC_UA_Scan_Server.h"
#include "energy_it/UOPC_UA_Server_Access.h"
#include "energy_it/USNMPManagerAccess.h"
#include "energy_it/USNMP_Trap_Access.h"
#include "energy_it/UTLS_Server_Known_Cert.h"
#include "energy_it/UTopicTemplate.h"
#include "fieldbus/UDMXDefVal.h"
#include "fieldbus/UDNet.h"
#include "fieldbus/UDefOffset.h"
#include "fieldbus/UModbus_TCP_Master_Set_Access.h"
#include "fieldbus/UReceiveCAN.h"
#include "fieldbus/UReceiveJ1939.h"
#include "fieldbus/UReceiveNMEA.h"
#include "fieldbus/USetAccess.h"
#include "fieldbus/USet_PDO_Access.h"
#include "fieldbus/USet_SDO_Client_Access.h"
#include "fieldbus/USet_SDO_Server_Access.h"
#include "fieldbus/UTransmitCAN.h"
#include "fieldbus/UTransmitJ1939.h"
#include "fieldbus/UTransmitNMEA.h"
#include "gateway/ULoRa_Set_Access.h"
#include "grid/GridCombo.h"
#include "grid/ProGrid.h"
#include "platform/Dialogs.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Headless.h"
#include "support/FakeTimers.h"
#include "support/TestData.h"
#include "support/UiTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace Reloading {

// Every grid a window owns, in the order it made them.
inline std::vector<TProStringGrid*> Grids_Of(const TComponent& owner) {
  std::vector<TProStringGrid*> grids;
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    TComponent* c = owner.Components(i);
    if (auto* g = dynamic_cast<TProStringGrid*>(c)) grids.push_back(g);
    for (TProStringGrid* inner : Grids_Of(*c))
      grids.push_back(inner);
  }
  return grids;
}

// Every box is recorded and answered OK (a question so answered is a No).
class TBoxes {
public:
  TBoxes() {
    Previous = SetMessageHandler([this](const TMessageRequest& r) {
      Texts.push_back(r.Text);
      return static_cast<int>(mrOk);
    });
  }
  ~TBoxes() { SetMessageHandler(Previous); }
  TBoxes(const TBoxes&) = delete;
  TBoxes& operator=(const TBoxes&) = delete;
  std::vector<std::string> Texts;

private:
  TMessageHandler Previous;
};

// The names of the program's windows whose showing writes their grids anew: each window of the
// composition is made and shown once; then every grid gets one row more, that row and the first
// below the header are marked, and the window is shown again. A window whose showing changed a
// mark or the number of rows of a grid reads its rows again.
// Needs the program started (its windows created as free forms) and a configuration open.
inline std::vector<std::string> Windows_Reloading_Grids() {
  constexpr const char* mark = "\x01 marked";
  TBoxes boxes;
  Create_Waiting_Windows();
  std::vector<TForm*> forms;
  for (int i = 0; i < Screen->FormCount(); ++i)
    forms.push_back(Screen->Forms(i));
  std::vector<std::string> found;
  for (TForm* f : forms) {
    const std::vector<TProStringGrid*> grids = Grids_Of(*f);
    if (grids.empty()) continue;
    f->Show();
    Application->ProcessMessages();
    f->Hide();
    Application->ProcessMessages();
    std::vector<int> rows;
    const auto marked = [](TProStringGrid& g) {
      return std::vector<int>{std::min(g.FixedRows(), g.RowCount() - 1), g.RowCount() - 1};
    };
    for (TProStringGrid* g : grids) {
      g->SetRowCount(g->RowCount() + 1);
      rows.push_back(g->RowCount());
      for (int r : marked(*g))
        for (int c = 0; c < g->ColCount() + g->NumHiddenColumns(); ++c)
          g->SetCells(c, r, mark);
    }
    f->Show();
    Application->ProcessMessages();
    bool anew = false;
    for (std::size_t i = 0; i < grids.size() && !anew; ++i) {
      TProStringGrid& g = *grids[i];
      anew = g.RowCount() != rows[i];
      for (int r : marked(g))
        for (int c = 0; !anew && c < g.ColCount() + g.NumHiddenColumns(); ++c)
          anew = g.Cells(c, r) != mark;
    }
    f->Hide();
    Application->ProcessMessages();
    if (anew) found.emplace_back(f->Name());
  }
  return found;
}

// The configuration's files as they stand: each file's path below the folder and its bytes.
using TFolder = std::map<std::string, std::string>;

inline TFolder Folder_Of(const std::string& root) {
  namespace fs = std::filesystem;
  TFolder files;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(root, ec)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    files[fs::relative(e.path(), root).generic_string()] = s.str();
  }
  return files;
}

// Puts the folder back as it was: files made since go, files changed get their bytes back.
inline void Restore_Folder(const std::string& root, const TFolder& was) {
  namespace fs = std::filesystem;
  for (const auto& [name, bytes] : Folder_Of(root)) {
    const auto it = was.find(name);
    if (it == was.end()) {
      fs::remove(fs::path(root) / name);
    } else if (it->second != bytes) {
      std::ofstream out(fs::path(root) / name, std::ios::binary | std::ios::trunc);
      out << it->second;
    }
  }
  for (const auto& [name, bytes] : was)
    if (!fs::exists(fs::path(root) / name)) {
      std::ofstream out(fs::path(root) / name, std::ios::binary);
      out << bytes;
    }
}

// The files that one folder holds and the other does not, or holds with other bytes.
inline std::vector<std::string> Differing_Files(const TFolder& a, const TFolder& b) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : a)
    if (const auto it = b.find(name); it == b.end() || it->second != bytes) names.push_back(name);
  for (const auto& [name, bytes] : b)
    if (!a.contains(name)) names.push_back(name);
  return names;
}

// Copies a file of the tests' fixtures to a path.
inline void Copy_Fixture(const std::string& fixture, const std::string& to) {
  std::ifstream in(TestDataDir() + "/" + fixture, std::ios::binary);
  ASSERT_TRUE(in) << fixture;
  std::stringstream s;
  s << in.rdbuf();
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  out << s.str();
}

inline void Write_Text(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// A table file among the fuzz seeds, whose first line names the file it is: written into the
// configuration under that name.
inline void Seed_Table_File(const std::string& seed) {
  std::ifstream in(TestDataDir() + "/fuzz/table_file/" + seed, std::ios::binary);
  ASSERT_TRUE(in) << seed;
  std::string name;
  std::getline(in, name);
  std::stringstream s;
  s << in.rdbuf();
  std::ofstream out(Project_Path + "/" + name, std::ios::binary | std::ios::trunc);
  out << s.str();
}

// What a person leaves in the cell's editor: text typed, or the next item taken with the list
// closed or looked at with the list open; nothing where the window takes no edit.
enum class TLeftEdit { None, Typed, List_Closed, List_Open };
// What kind of cell the window's edited cell is.
enum class TCellKind { None, Text, Combo };

struct TReloadingWindow {
  const char* Name; // the form's name
  TForm* (*Make)();
  const char* Grid;     // the grid shown again (and the one edited)
  TCellKind Kind;       // the cell's kind: None, the window takes no edit in place
  int Column = 0;       // the edited cell's real column, on row 1
  void (*Files)() = {}; // what the configuration holds when the window is first shown
};

template <class T> TForm* Make_Window() {
  return NewForm<T>(nullptr);
}

// The two windows that list a file their caller names: it lies in the configuration.
inline TForm* Make_Import_EDE() {
  auto* f = NewForm<TFImportEDEFile>(nullptr);
  f->EDE_File = Project_Path + "/Import.csv";
  return f;
}
inline TForm* Make_EtherNetIP_EDS() {
  auto* f = NewForm<TFEtherNEtIP_EDS>(nullptr);
  f->EDS_FileName = Project_Path + "/Device.eds";
  return f;
}

// The windows of the program whose showing reads their rows again, with the cell edited in each:
// a combo cell where the window has one, else a text cell. Every file the window reads has rows.
inline const std::vector<TReloadingWindow>& Reloading_Windows() {
  static const std::vector<TReloadingWindow> windows = {
      {"FLoRa_Set_Access", Make_Window<TFLoRa_Set_Access>, "ACG_LoRa_Uplink", TCellKind::Text, 2,
       [] {
         Copy_Fixture("gateway/ParGen_full.xml", FileName_ParGen);
         Copy_Fixture("gateway/LoRaWAN_SetAccess_full.xml", FileName_LoRaWAN_SetAccess);
       }},
      {"FSetAccess", Make_Window<TFSetAccess>, "ACG_Modbus_Read", TCellKind::Combo, 3,
       [] { Copy_Fixture("fieldbus/ModbusM_SetAccess.xml", FileName_ModbusM_SetAccess); }},
      {"FModbus_TCP_Master_Set_Access", Make_Window<TFModbus_TCP_Master_Set_Access>, "ACG_Modbus_Read",
       TCellKind::Combo, 5, [] { Seed_Table_File("modbus_tcp.xml"); }},
      {"FReceiveCAN", Make_Window<TFReceiveCAN>, "ACG_CAN_Receive", TCellKind::Combo, 3,
       [] { Seed_Table_File("can_rec_frames.xml"); }},
      {"FTransmitCAN", Make_Window<TFTransmitCAN>, "ACG_CAN_Transmit", TCellKind::Combo, 3,
       [] { Seed_Table_File("can_send_frames.xml"); }},
      {"FSet_PDO_Access", Make_Window<TFSet_PDO_Access>, "sga", TCellKind::Text, 1,
       [] { Seed_Table_File("pdo_canopen.xml"); }},
      {"FSet_SDO_Client_Access", Make_Window<TFSet_SDO_Client_Access>, "sga", TCellKind::Text, 1,
       [] { Seed_Table_File("sdo_client_canopen.xml"); }},
      {"FSet_SDO_Server_Access", Make_Window<TFSet_SDO_Server_Access>, "sga", TCellKind::Text, 1,
       [] { Seed_Table_File("sdo_server_canopen.xml"); }},
      {"FDNet", Make_Window<TFDNet>, "ASG", TCellKind::Text, 1, [] { Seed_Table_File("dnetm_net.xml"); }},
      {"FDefOffset", Make_Window<TFDefOffset>, "ACG_ByteIN", TCellKind::Text, 2,
       [] {
         Copy_Fixture("fieldbus/DNETM_Net.xml", FileName_DNETM_Net);
         Copy_Fixture("fieldbus/DNETM_DefOff.xml", FileName_DNETM_DefOff);
       }},
      {"FDMXDefVal", Make_Window<TFDMXDefVal>, "ACG_DMX_Def_Val", TCellKind::Text, 1,
       [] {
         Write_Text(
             FileName_DMX_Default_Values,
             "<DMX_Default_Values><Row Default_Value=\"$7F\" Mnemonic=\"Dimmer\" /></DMX_Default_Values>");
       }},
      {"FReceiveJ1939", Make_Window<TFReceiveJ1939>, "sga", TCellKind::Combo, 1,
       [] { Seed_Table_File("j1939_rec_frames.xml"); }},
      {"FTransmitJ1939", Make_Window<TFTransmitJ1939>, "sga", TCellKind::Combo, 2,
       [] { Seed_Table_File("j1939_send_frames.xml"); }},
      {"FReceiveNMEA", Make_Window<TFReceiveNMEA>, "sga", TCellKind::Text, 1,
       [] { Seed_Table_File("nmea_rec_frames.xml"); }},
      {"FTransmitNMEA", Make_Window<TFTransmitNMEA>, "sga", TCellKind::Text, 1,
       [] { Seed_Table_File("nmea_send_frames.xml"); }},
      {"FBACnetAccess", Make_Window<TFBACnetAccess>, "ACG1", TCellKind::Combo, 3,
       [] { Seed_Table_File("bacnet_master_access.xml"); }},
      {"FImportEDEFile", Make_Import_EDE, "ACG", TCellKind::None, 0,
       [] { Copy_Fixture("building_industrial/EDE_golden.csv", Project_Path + "/Import.csv"); }},
      {"FBACnetSlaveSetAccess", Make_Window<TFBACnetSlaveSetAccess>, "ACG_BACnet_in_Read", TCellKind::Combo,
       1, [] { Seed_Table_File("bacnet_slave.xml"); }},
      {"FEtherNEtIP_EDS", Make_EtherNetIP_EDS, "ACG", TCellKind::None, 0,
       [] { Copy_Fixture("fuzz/eds_import/two_entries.eds", Project_Path + "/Device.eds"); }},
      {"FEtherNetIP_Master_Access", Make_Window<TFEtherNetIP_Master_Access>, "ACG", TCellKind::Text, 2,
       [] { Seed_Table_File("ethernetip_master.xml"); }},
      {"FKNXAccess", Make_Window<TFKNXAccess>, "ACG_KNX_in_Write", TCellKind::Combo, 4,
       [] { Seed_Table_File("knx.xml"); }},
      {"FIEC_61850_Access", Make_Window<TFIEC_61850_Access>, "ACG_DA", TCellKind::Text, 1,
       [] { Copy_Fixture("energy_it/IEC_61850_Client.xml", FileName_IEC_61850_Client); }},
      {"FIEC61850_Variables", Make_Window<TFIEC61850_Variables>, "ACG", TCellKind::Combo, 3,
       [] { Seed_Table_File("iec61850_variables.xml"); }},
      {"FTLS_Server_Known_Cert", Make_Window<TFTLS_Server_Known_Cert>, "ASG", TCellKind::Text, 3,
       [] { Copy_Fixture("fuzz/tls_known_cert/two.xml", FileName_TLS_Known_Cert); }},
      {"FMQTT_Set_Topic", Make_Window<TFMQTT_Set_Topic>, "ACG_Pub", TCellKind::Combo, 3,
       [] { Seed_Table_File("mqtt_set_topic.xml"); }},
      {"FTopicTemplate", Make_Window<TFTopicTemplate>, "ASG_Keywords", TCellKind::Text, 0},
      {"FOPC_UA_Client_Access", Make_Window<TFOPC_UA_Client_Access>, "ACG_OPC_UA_Var_R", TCellKind::Combo, 5,
       [] { Copy_Fixture("fuzz/opc_ua_client_file/two_servers.xml", FileName_OPC_UA_Client); }},
      {"FOPC_UA_Scan_Server", Make_Window<TFOPC_UA_Scan_Server>, "ACG_OPC_UA_Scan_Var", TCellKind::None, 0},
      {"FS7_Protocol_Set_Access", Make_Window<TFS7_Protocol_Set_Access>, "ACG_S7_Read", TCellKind::Combo, 4,
       [] { Seed_Table_File("s7.xml"); }},
      {"FOPC_UA_Server_Access", Make_Window<TFOPC_UA_Server_Access>, "ASG", TCellKind::Combo, 2,
       [] { Seed_Table_File("opc_ua_server.xml"); }},
      {"FSNMPManagerAccess", Make_Window<TFSNMPManagerAccess>, "ACG_SNMP", TCellKind::Combo, 3,
       [] { Seed_Table_File("snmp_manager.xml"); }},
      {"FSNMP_Trap_Access", Make_Window<TFSNMP_Trap_Access>, "ACG_SNMP_Read", TCellKind::Combo, 3,
       [] { Seed_Table_File("snmp_trap.xml"); }},
  };
  return windows;
}

// A row of the road: the window, the edit left open, and whether its files are gone before it is
// shown again (the rows the window read at first are then no longer in any file).
struct TReloadRow {
  const TReloadingWindow* Window;
  TLeftEdit Edit;
  bool Files_Gone;
};

inline std::string ReloadRowName(TReloadRow row) {
  constexpr const char* edits[] = {"NoEdit", "Typed", "ListClosed", "ListOpen"};
  return std::string(row.Window->Name + 1) + "_" + edits[static_cast<int>(row.Edit)] +
         (row.Files_Gone ? "_FilesGone" : "_SameFiles");
}
inline void PrintTo(const TReloadRow& row, std::ostream* os) {
  *os << ReloadRowName(row);
}

// Per window: each edit its cell takes, with its files kept and with its files gone (a window that
// reads no file has no second row).
inline std::vector<TReloadRow> Reload_Rows() {
  std::vector<TReloadRow> rows;
  for (const TReloadingWindow& w : Reloading_Windows()) {
    std::vector<TLeftEdit> edits;
    switch (w.Kind) {
    case TCellKind::None:
      edits = {TLeftEdit::None};
      break;
    case TCellKind::Text:
      edits = {TLeftEdit::Typed};
      break;
    case TCellKind::Combo:
      edits = {TLeftEdit::List_Closed, TLeftEdit::List_Open};
      break;
    }
    for (TLeftEdit e : edits)
      for (bool gone : {false, true})
        if (!gone || w.Files) rows.push_back({&w, e, gone});
  }
  return rows;
}

inline TProStringGrid* Grid_Named(const TForm& form, const std::string& name) {
  for (TProStringGrid* g : Grids_Of(form))
    if (g->Name() == name) return g;
  ADD_FAILURE() << form.Name() << " has no grid " << name;
  return nullptr;
}

// A row of a grid as a person reads it, from column 1 on, hidden columns too: each cell's text,
// a check box's tick.
inline std::vector<std::string> Row_Shown(TProStringGrid& grid, int row) {
  std::vector<std::string> cells;
  for (int c = 1; c < grid.ColCount() + grid.NumHiddenColumns(); ++c) {
    bool checked = false;
    const std::string text =
        grid.GetCheckBoxState(c, row, checked) ? (checked ? "[x]" : "[ ]") : grid.Cells(c, row);
    cells.push_back(std::to_string(c) + ": " + text);
  }
  return cells;
}

// Whether an editor of the grid is open on a cell: a text editor or a combo showing.
inline bool Editor_Shown(TProStringGrid& grid) {
  const TInplaceEdit* edit = grid.InplaceEditor();
  return grid.EditorMode() || (edit && edit->Visible()) || grid.EditCombo()->Visible();
}

// Brings the tab page of a grid to the front.
inline void Bring_To_Front(TProStringGrid& grid) {
  for (TControl* c = grid.Parent(); c; c = c->Parent())
    if (auto* sheet = dynamic_cast<TTabSheet*>(c); sheet && sheet->PageControl())
      sheet->PageControl()->SetActivePage(sheet);
  Application->ProcessMessages();
}

// The window's OK button; nullptr for a window without one.
inline TControl* OK_Of(const TForm& form) {
  return dynamic_cast<TControl*>(form.FindComponent("Btn_OK"));
}

// What a window of the same kind, made afresh and shown on the configuration as it is now, shows
// on row 1 of the grid, and what its OK does: whether it closes the window, the boxes it shows and
// the files it leaves. The configuration is put back as it was afterwards.
struct TAfresh {
  std::vector<std::string> Row;
  bool Closed = false;
  std::vector<std::string> Said;
  TFolder Files;
};

inline TAfresh Afresh(const TReloadingWindow& w) {
  TAfresh a;
  const TFolder was = Folder_Of(Project_Path);
  TOwned<TForm> form(w.Make());
  {
    TBoxes shown;
    form->Show();
    Application->ProcessMessages();
  }
  if (TProStringGrid* grid = Grid_Named(*form, w.Grid)) a.Row = Row_Shown(*grid, 1);
  if (TControl* ok = OK_Of(*form)) {
    TBoxes boxes;
    ok->Click();
    Application->ProcessMessages();
    a.Said = boxes.Texts;
  }
  a.Closed = form->ModalResult() == mrOk;
  a.Files = Folder_Of(Project_Path);
  form->Hide();
  Application->ProcessMessages();
  Restore_Folder(Project_Path, was);
  return a;
}

// A click in the middle of a control, or of a cell (real column, row) of a grid.
template <class THands> void Click_Middle(THands& hands, TControl& control) {
  hands.Click(control, {control.Width() / 2, control.Height() / 2});
}
template <class THands> void Click_Cell(THands& hands, TProStringGrid& grid, int column, int row) {
  const TRect cell = grid.CellRect(grid.RealToDisplCol(column), row);
  hands.Click(grid, {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
}

// The road: the window shown modally on its files, the cell's editor opened by a click and F2 and
// left as the row says, the window closed by its frame; the files gone if the row says so; shown
// again: no editor, row 1 as a window made afresh shows it, and OK does what that window's does.
template <class THands> void Run_Reload_Road(THands& hands, const TReloadRow& row) {
  // No timer runs unless the road moves the program clock: a window with nothing to list (the EDS
  // connections) closes itself by its timer, and would do so whenever the timer came.
  TFakeTimers clock{5000};
  const TReloadingWindow& w = *row.Window;
  if (w.Files) w.Files();
  TOwned<TForm> form(w.Make());
  TProStringGrid* grid = Grid_Named(*form, w.Grid);
  ASSERT_NE(grid, nullptr);
  TBoxes boxes;
  std::vector<std::string> first;
  Headless::OnNextModal([&](TForm&) {
    hands.Active(*form);
    Bring_To_Front(*grid);
    first = Row_Shown(*grid, 1);
    if (row.Edit != TLeftEdit::None) {
      const TRect cell = grid->CellRect(grid->RealToDisplCol(w.Column), 1);
      ASSERT_TRUE(cell.Right > cell.Left && cell.Right <= grid->ClientWidth()) << "the cell is in view";
      Click_Cell(hands, *grid, w.Column, 1);
      EXPECT_TRUE(hands.Key(*form, VK_F2));
      Application->ProcessMessages();
      TGridCombo* combo = grid->EditCombo();
      if (row.Edit == TLeftEdit::Typed) {
        EXPECT_TRUE(Editor_Shown(*grid) && !combo->Visible()) << "F2 opens the cell's text editor";
        EXPECT_TRUE(hands.Type(*form, "975"));
      } else {
        EXPECT_TRUE(combo->Visible()) << "F2 opens the cell's combo";
        if (row.Edit == TLeftEdit::List_Open) {
          EXPECT_TRUE(hands.Key(*form, VK_F4));
          Application->ProcessMessages();
          EXPECT_TRUE(combo->DroppedDown()) << "F4 opens the list";
          EXPECT_TRUE(hands.Key(*form, VK_DOWN));
        } else {
          // A notch of the wheel takes the next item (the one before, at the list's end).
          const std::string shown = combo->Text();
          const bool last = combo->ItemIndex() >= combo->Items().Count() - 1;
          hands.Wheel(*combo, {combo->Width() / 2, combo->Height() / 2}, last ? 1 : -1);
          Application->ProcessMessages();
          EXPECT_NE(combo->Text(), shown) << "the notch takes another item";
        }
      }
      Application->ProcessMessages();
      EXPECT_TRUE(Editor_Shown(*grid)) << "the edit is open when the window goes";
    }
    hands.CloseByFrame(*form);
  });
  EXPECT_EQ(form->ShowModal(), mrCancel) << "the frame closes the window";
  Application->ProcessMessages();
  if (row.Files_Gone) Restore_Folder(Project_Path, {});
  const TAfresh afresh = Afresh(w);
  if (row.Files_Gone) {
    EXPECT_NE(first, afresh.Row) << "the files held row 1";
  }

  std::vector<std::string> said;
  Headless::OnNextModal([&](TForm&) {
    hands.Active(*form);
    Bring_To_Front(*grid);
    EXPECT_FALSE(Editor_Shown(*grid)) << "no editor open";
    EXPECT_EQ(Row_Shown(*grid, 1), afresh.Row) << "row 1 shows what the window reads now";
    TControl* ok = OK_Of(*form);
    if (ok) {
      boxes.Texts.clear();
      Click_Middle(hands, *ok);
      Application->ProcessMessages();
      said = boxes.Texts;
    }
    if (form->ModalResult() == mrNone) hands.CloseByFrame(*form);
  });
  const int left = form->ShowModal();
  EXPECT_EQ(left == mrOk, afresh.Closed) << "OK closes the window as it closes one shown afresh";
  EXPECT_EQ(said, afresh.Said) << "OK says what it says for a window shown afresh";
  EXPECT_EQ(Differing_Files(Folder_Of(Project_Path), afresh.Files), std::vector<std::string>{})
      << "OK writes what a window shown afresh writes";
}

} // namespace Reloading
