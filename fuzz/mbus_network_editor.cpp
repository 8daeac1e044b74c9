// The M-Bus network editor opening an M_Bus.xml of any bytes: every node and variable it lists is
// selected, which loads it into the node or variable page, and stored again unchanged with MODIFY.
// What must hold: the tree lists what the file held, a selection picks its entry, and a stored
// entry loads back into the same boxes (storing what a load showed changes nothing
// more). The messages the editor shows are answered at once, never waited for.
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "mbus/UMeter_Bus.h"
#include "platform/Dialogs.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "support/FuzzSupport.h"

#include <string>

namespace {

constexpr int kSelections = 48; // enough for the seeds' networks, few enough to stay fast

TFMeter_Bus& Editor() {
  static TFMeter_Bus* form = [] {
    EnsureFuzzGui();
    LoadProgramTexts();
    Reset_Shared_State();
    Set_Model_Identity();
    Project_Path = FuzzFolder();
    Set_Files();
    SetMessageHandler([](const TMessageRequest& request) { return request.Buttons & mbYes ? mrNo : mrOk; });
    return NewForm<TFMeter_Bus>(nullptr);
  }();
  return *form;
}

std::string Text(const TEdit* e) {
  return e->Text() + '\x1F';
}

std::string Index(const TComboBox* c) {
  return std::to_string(c->ItemIndex()) + ',';
}

std::string Flag(const TCheckBox* c) {
  return c->Checked() ? "1" : "0";
}

// What the node page shows.
std::string NodeBoxes(const TFMeter_Bus& f) {
  std::string s =
      Flag(f.CB_Node_En) + Text(f.E_New_Node_Desc) + Index(f.CB_MBus_Type) + Text(f.E_New_Node_ID_Pri) +
      Text(f.E_New_Node_ID_Sec) + (f.RB_ID_Secondary->Checked() ? "S" : "P") + Flag(f.CB_Node_State) +
      Text(f.E_Node_State) + Flag(f.CB_Ident_Num) + Text(f.E_Iden) + Flag(f.CB_BCDtoINT_IN) +
      Index(f.CB_Swap_IN) + Flag(f.CB_SND_NKE) + Flag(f.CB_Reset_App) + Index(f.CB_Var_Type) +
      Index(f.CB_Cut_After) + Flag(f.CB_Manu_Spec_Data) + Text(f.E_Manu_Spec_Data) + Text(f.E_MSD_Length) +
      Text(f.E_MSD_Offset) + Flag(f.CB_Access_Number) + Text(f.E_Access_Number) + Text(f.E_wMBus_ManID) +
      Text(f.E_wMBus_Add) + Text(f.E_wMBus_Ver) + Text(f.E_wMBus_DevType) + Flag(f.CB_wMBus_EnKey) +
      Flag(f.CB_wMBus_RSSI) + Index(f.CB_wMBus_Swap_Ident) + Index(f.CB_wMBus_VarList);
  for (const TEdit* k : f.E_wMBus_K)
    s += Text(k);
  return s;
}

// What the variable page shows.
std::string VarBoxes(const TFMeter_Bus& f) {
  return Flag(f.CB_Var_En) + Text(f.E_New_Var_Desc) + Index(f.CB_Var_ToD) + Text(f.E_VIF_ASCII) +
         Index(f.CB_Var_FF) + Index(f.CB_Var_Dim) + Text(f.E_Length) + Index(f.CB_Var_Unit) +
         Text(f.E_Sto_Num) + Text(f.E_Tariff) + Index(f.CB_VIFE) + Text(f.E_Var_MR) + Flag(f.CB_TP_MR) +
         Text(f.E_TP_Year) + Flag(f.CB_BCDtoINT) + Flag(f.CB_Float) + Flag(f.CB_Force_Int32) +
         Index(f.CB_PostOpe) + Text(f.E_Position);
}

void Select(TFMeter_Bus& f, TTreeEntry* e) {
  f.TW->SetSelected(nullptr);
  f.TW->SetSelected(e);
}

// Selects the entry, stores it unchanged and selects it again: the boxes show the same.
template <class TBoxes, class TStore>
void LoadStoreLoad(TFMeter_Bus& f, TTreeEntry* e, TBoxes boxes, TStore store) {
  Select(f, e);
  const std::string shown = boxes(f);
  store();
  Select(f, e);
  FuzzCheck(boxes(f) == shown, "an entry stored unchanged loads back into the same boxes",
            shown + "\n" + boxes(f));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TFMeter_Bus& f = Editor();
  WriteFuzzFile("M_Bus.xml", AsText(data, size));
  FileName_M_Bus = FuzzFolder() + "/M_Bus.xml";
  if (f.Visible()) f.Hide();
  f.Show();
  FuzzCheck(f.NODE_ORIG && f.NODE_ORIG->Count() == static_cast<int>(f.Nodi_List.size()),
            "the tree lists every node read");
  int selections = 0;
  for (int i = 0; i < f.NODE_ORIG->Count() && selections < kSelections; ++i, ++selections) {
    TTreeEntry* node = f.NODE_ORIG->Item(i);
    const TNodo& n = f.Nodi_List[static_cast<std::size_t>(i)];
    FuzzCheck(node->Count() == static_cast<int>(n.Var_List.size()), "the tree lists every variable read");
    Select(f, node);
    FuzzCheck(f.IND_NODO == i && f.IND_VAR == -1, "a node's entry selects the node");
    LoadStoreLoad(f, node, NodeBoxes, [&] { f.btn_Add_NodeClick(f.btn_Add_Node); });
    for (int k = 0; k < node->Count() && selections < kSelections; ++k, ++selections) {
      TTreeEntry* var = node->Item(k);
      Select(f, var);
      FuzzCheck(f.IND_NODO == i && f.IND_VAR == k, "a variable's entry selects the variable");
      LoadStoreLoad(f, var, VarBoxes, [&] { f.btn_Add_VarClick(f.btn_Add_Var); });
    }
  }
  f.Hide();
  // What the controls posted is handled as the program's message loop would; left queued it
  // grows with every input.
  Application->ProcessMessages();
  return 0;
}
