/*
 * Edits the IEC 61850 client table. Devices taken from ICD files are listed on the left, and the
 * chosen device's model is drawn as a tree beside them. On the right, one tab holds attribute rows
 * (ACG_DA) and the other holds dataset rows (ACG_DataSet) plus the members of the chosen dataset
 * (ACG_DS_Vars). Clicking a tree node picks an attribute or a dataset, and Add Var appends a row
 * built from it. Each row's Index cell stores the device's position in List_IEC_Dev, and
 * List_DataSet entry k-1 belongs to dataset row k, so every change to either list must keep these
 * in step. FormShow loads the file into the grids; OK checks the grids, rebuilds the table from
 * them and saves it.
 */
#include "energy_it/UIEC_61850_Access.h"

#include "app/GridRowRoutines.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/Validators.h"
#include "app/WindowLook.h"
#include "energy_it/UIEC_61850_AccessRules.h"
#include "energy_it/UIEC_61850_AccessTexts.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/StrToInt.h"

#include <algorithm>

TWindowRef<TFIEC_61850_Access> FIEC_61850_Access;

namespace {

using namespace WindowLook;

// Real column numbers. Col_Index is column 1 in both ACG_DA and ACG_DataSet, which lets the device
// checks treat the two grids alike.
constexpr int Col_Index = 1;
constexpr int Col_bType = 2;
constexpr int Col_StartByte = 5;
constexpr int Col_NumByte = 6;

// One grid column: its header source, width, editor, whether it is read-only, and which fixed
// combo list it gets.
struct TColumnSpec {
  int Header; // text number; 0: the built-in Caption
  std::string_view Caption;
  TEditorType Editor;
  int Width;
  bool ReadOnly;
  int Items; // 0 none, 1 "0".."7", 2 Read/Write, 3 conversions
};

// Headers of this grid come from Set_Lang by text number, so the captions here stay empty and the
// headers follow the language.
const TColumnSpec DA_Columns[IEC_DA_Col_Count] = {
    {4918, "", edNormal, 36, true, 0},        {4919, "", edNormal, 44, false, 0},
    {4920, "", edNormal, 80, true, 0},        {4921, "", edNormal, 36, true, 0},
    {4922, "", edNormal, 240, true, 0},       {4958, "", edNormal, 64, false, 0},
    {4959, "", edNormal, 64, false, 0},       {4923, "", edNormal, 100, false, 0},
    {4924, "", edNormal, 50, false, 0},       {4925, "", edDataCheckBox, 64, false, 0},
    {4926, "", edDataCheckBox, 56, false, 0}, {4927, "", edDataCheckBox, 60, false, 0},
    {4928, "", edNormal, 64, false, 0},       {4929, "", edNormal, 60, false, 0},
    {4930, "", edComboList, 56, false, 1},    {4931, "", edComboList, 56, false, 2},
    {4932, "", edComboList, 80, false, 3},    {4933, "", edNormal, 64, false, 0},
    {4934, "", edNormal, 140, false, 0},
};
// Hints of ACG_DA by column.
constexpr int DA_Hints[IEC_DA_Col_Count] = {4935, 4936, 4937, 4938, 4939, 4960, 4961, 4940, 4941, 4942,
                                            4943, 4944, 4945, 4946, 4947, 4948, 4949, 4950, 4951};

// These grids have fixed English captions (Header 0). Make_Grid sets them once, and Set_Lang does
// not change them.
const TColumnSpec DataSet_Columns[IEC_DataSet_Col_Count] = {
    {0, "N", edNormal, 36, true, 0},
    {0, "Index", edNormal, 44, false, 0},
    {0, "Reference", edNormal, 240, true, 0},
    {0, "Goose Name", edNormal, 120, true, 0},
    {0, "En. Goose", edDataCheckBox, 64, false, 0},
    {0, "IP Address", edNormal, 100, false, 0},
    {0, "Port", edNormal, 50, false, 0},
    {0, "Time (ms)", edNormal, 64, false, 0},
    {0, "Mnemonic", edNormal, 140, false, 0},
};

// Real columns 3 to 7 are the editable member fields; ACG_DS_VarsEditCellDone copies them into the
// chosen dataset's member in this order.
const TColumnSpec DS_Vars_Columns[IEC_DS_Vars_Col_Count] = {
    {0, "N", edNormal, 36, true, 0},
    {0, "bType", edNormal, 80, true, 0},
    {0, "Reference", edNormal, 260, true, 0},
    {0, "Position", edNormal, 60, false, 0},
    {0, "Start Bit", edComboList, 56, false, 1},
    {0, "Convertion", edComboList, 80, false, 3},
    {0, "Mult Fact", edNormal, 64, false, 0},
    {0, "Mnemonic", edNormal, 140, false, 0},
};

// The list is cleared first, so code 0 or any unknown code leaves the column with no items.
void Fill_Items(TGridColumnItem* item, int items) {
  TStringList& list = item->ComboItems();
  list.Clear();
  if (items == 1)
    for (int i = 0; i < 8; ++i)
      list.Add(std::to_string(i));
  if (items == 2)
    for (const char* s : {"Read", "Write"})
      list.Add(s);
  if (items == 3)
    for (const char* s : {"None", "ItoF/FtoI"})
      list.Add(s);
}

// The six tree pictures: device, logical device, logical node, data object, attribute, dataset.
void Draw_Tree_Images(TImageList& list) {
  // Each colour belongs to the picture at the same position. The switch compares i with the
  // IEC_Img_ constants, and any position that matches none of them gets the triangle.
  const TColor colors[] = {RGB(64, 64, 64), RGB(0, 96, 192),  RGB(0, 150, 150),
                           RGB(0, 0, 255),  RGB(224, 128, 0), RGB(0, 128, 0)};
  for (int i = 0; i < 6; ++i) {
    TBitmap bitmap;
    bitmap.SetSize(16, 16);
    TCanvas& c = bitmap.Canvas();
    // The fuchsia background is the mask colour given to AddMasked, so only the shape itself
    // shows.
    c.Brush().SetColor(clFuchsia);
    c.FillRect(TRect{0, 0, 16, 16});
    c.Brush().SetColor(colors[i]);
    c.Pen().SetColor(colors[i]);
    switch (i) {
    case IEC_Img_Device:
      c.Rectangle(1, 2, 15, 14);
      break;
    case IEC_Img_LDevice:
      c.Rectangle(2, 3, 14, 13);
      break;
    case IEC_Img_LN:
      c.Ellipse(2, 2, 14, 14);
      break;
    case IEC_Img_DO:
      c.Polygon({{8, 1}, {15, 8}, {8, 15}, {1, 8}});
      break;
    case IEC_Img_DA:
      c.Rectangle(4, 4, 12, 12);
      break;
    default:
      c.Polygon({{1, 14}, {8, 2}, {15, 14}});
      break;
    }
    list.AddMasked(bitmap, clFuchsia);
  }
}

// Builds a grid with one fixed row and one fixed column and a single blank data row, which is the
// state Grid_Empty treats as empty.
TProColumnGrid* Make_Grid(TComponent* owner, TWinControl* parent, const char* name, const TColumnSpec* specs,
                          int count) {
  auto* g = Make<TProColumnGrid>(owner, parent, name);
  TGridLayoutHold hold(*g);
  g->SetColCount(count);
  g->SetRowCount(2);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->SetDefaultRowHeight(22);
  g->SetOptions(g->Options() | goEditing);
  for (int c = 0; c < count; ++c) {
    TGridColumnItem* item = g->Columns().Items(c);
    item->SetWidth(specs[c].Width);
    item->SetEditor(specs[c].Editor);
    item->SetReadOnly(specs[c].ReadOnly);
    Fill_Items(item, specs[c].Items);
    // Only columns with Header 0 get their caption here; numbered headers are filled in by
    // Set_Lang.
    if (specs[c].Header == 0) item->SetHeader(std::string(specs[c].Caption));
  }
  return g;
}

// Returns -1 for text that is not an integer, so a blank Index cell never matches a real list
// position, since those start at 0.
int Whole(const std::string& text) {
  int value = -1;
  return TryStrToInt(text, value) ? value : -1;
}

} // namespace

TFIEC_61850_Access::TFIEC_61850_Access(TComponent* AOwner) : TForm(AOwner) {
  SetName("FIEC_61850_Access");
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu);
  SetPosition(poScreenCenter);
  SetClientWidth(1200);
  SetClientHeight(550);
  SetColor(Form_Color);
  Font().SetName("Verdana");
  Font().SetHeight(-11);
  // The controls are built before the handlers are bound, so FormCreate and FormShow always find
  // every control in place.
  Create_Controls();
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

TFIEC_61850_Access::~TFIEC_61850_Access() {
  if (FIEC_61850_Access == this) FIEC_61850_Access = nullptr;
}

// Panels are docked in creation order: the button bar at the bottom, the device panel on the left
// (list, splitter, tree), and the tables filling the rest.
void TFIEC_61850_Access::Create_Controls() {
  P_Title = Make_Title(this, L_SW_Code, L_SW_Desc);

  P_Button = Make_Panel(this, this, "P_Button", 40);
  P_Button->SetAlign(alBottom);
  auto button = [this](TWinControl* parent, const char* name, int left, int width, TNotifyEvent click) {
    TLbButton* b = Make<TLbButton>(this, parent, name);
    b->SetBounds(left, 6, width, 28);
    b->OnClick = std::move(click);
    Style_Button(b);
    return b;
  };
  Btn_AddVar = button(P_Button, "Btn_AddVar", 16, 110, [this](TObject* s) { Btn_AddVarClick(s); });
  Btn_RemoveVar = button(P_Button, "Btn_RemoveVar", 134, 110, [this](TObject* s) { Btn_RemoveVarClick(s); });
  // Both move buttons are created without handlers and kept hidden; Set_Lang still gives them
  // captions, so they must stay in its button array.
  Btn_MoveUp = button(P_Button, "Btn_MoveUp", 252, 110, nullptr);
  Btn_ModeDown = button(P_Button, "Btn_ModeDown", 370, 110, nullptr);
  Btn_MoveUp->SetVisible(false);
  Btn_ModeDown->SetVisible(false);
  Btn_OK = button(P_Button, "Btn_OK", 962, 110, [this](TObject* s) { Btn_OKClick(s); });
  Btn_Cancel = button(P_Button, "Btn_Cancel", 1080, 110, nullptr);
  // Cancel closes the window only through its modal result and saves nothing.
  Btn_Cancel->SetModalResult(mrCancel);

  PDevIEC = Make_Panel(this, this, "PDevIEC", 0);
  PDevIEC->SetAlign(alLeft);
  PDevIEC->SetWidth(430);
  PDevIECList = Make_Panel(this, PDevIEC, "PDevIECList", 0);
  PDevIECList->SetAlign(alLeft);
  PDevIECList->SetWidth(170);
  TPanel* listTop = Make_Panel(this, PDevIECList, "P_DevIECListTop", 38);
  listTop->SetAlign(alTop);
  Btn_Add_IEC_Device =
      button(listTop, "Btn_Add_IEC_Device", 5, 160, [this](TObject* s) { Btn_Add_IEC_DeviceClick(s); });
  TPanel* listBottom = Make_Panel(this, PDevIECList, "P_DevIECListBottom", 38);
  listBottom->SetAlign(alBottom);
  Btn_Remove_IEC_Device = button(listBottom, "Btn_Remove_IEC_Device", 5, 160,
                                 [this](TObject* s) { Btn_Remove_IEC_DeviceClick(s); });
  LB_IEC_Devices = Make<TListBox>(this, PDevIECList, "LB_IEC_Devices");
  LB_IEC_Devices->SetAlign(alClient);
  LB_IEC_Devices->OnClick = [this](TObject* s) { LB_IEC_DevicesClick(s); };

  Splitter1 = Make<TSplitter>(this, PDevIEC, "Splitter1");
  Splitter1->SetAlign(alLeft);
  Splitter1->SetWidth(5);
  // Placing the splitter at the list's width docks it directly to the right of the list.
  Splitter1->SetLeft(PDevIECList->Width());
  PDevIECTree = Make_Panel(this, PDevIEC, "PDevIECTree", 0);
  PDevIECTree->SetAlign(alClient);
  TV_IEC_Device = Make<TPlainTreeView>(this, PDevIECTree, "TV_IEC_Device");
  TV_IEC_Device->SetAlign(alClient);
  IL_IEC.SetSize(16, 16);
  Draw_Tree_Images(IL_IEC);
  TV_IEC_Device->SetImages(&IL_IEC);
  TV_IEC_Device->OnClick = [this](TObject* s) { TV_IEC_DeviceClick(s); };

  PTable = Make_Panel(this, this, "PTable", 0);
  PTable->SetAlign(alClient);
  PC_DA_DataSet = Make<TPageControl>(this, PTable, "PC_DA_DataSet");
  PC_DA_DataSet->SetAlign(alClient);
  TS_DA = new TTabSheet(this);
  TS_DA->SetName("TS_DA");
  TS_DA->SetPageControl(PC_DA_DataSet);
  TS_DA->SetCaption("Variables");
  TS_DataSet = new TTabSheet(this);
  TS_DataSet->SetName("TS_DataSet");
  TS_DataSet->SetPageControl(PC_DA_DataSet);
  TS_DataSet->SetCaption("DataSet");

  ACG_DA = Make_Grid(this, TS_DA, "ACG_DA", DA_Columns, IEC_DA_Col_Count);
  ACG_DA->SetAlign(alClient);
  ACG_DataSet = Make_Grid(this, TS_DataSet, "ACG_DataSet", DataSet_Columns, IEC_DataSet_Col_Count);
  ACG_DataSet->SetAlign(alTop);
  ACG_DataSet->SetHeight(190);
  ACG_DS_Vars = Make_Grid(this, TS_DataSet, "ACG_DS_Vars", DS_Vars_Columns, IEC_DS_Vars_Col_Count);
  ACG_DS_Vars->SetAlign(alClient);
  // All three grids share one set of handlers; ClickCell and ACG_DAGridHint tell the grids apart
  // by Sender.
  for (TProColumnGrid* g : {ACG_DA, ACG_DataSet, ACG_DS_Vars}) {
    g->OnClickCell = [this](TObject* s, int r, int c) { ClickCell(s, r, c); };
    g->OnDblClickCell = [this](TObject* s, int r, int c) { ACG_DADblClickCell(s, r, c); };
    g->OnKeyPress = [this](TObject* s, WideChar& k) { ACG_DAKeyPress(s, k); };
    g->OnGridHint = [this](TObject* s, int r, int c, std::string& h) { ACG_DAGridHint(s, r, c, h); };
  }
  // Selecting a member cell records which dataset row the member grid belongs to; edits are then
  // stored into that dataset.
  ACG_DS_Vars->OnSelectCell = [this](TObject* s, int c, int r, bool& can) {
    ACG_DS_VarsSelectCell(s, c, r, can);
  };
  ACG_DS_Vars->OnEditCellDone = [this](TObject* s, int c, int r) { ACG_DS_VarsEditCellDone(s, c, r); };

  OD_IcdFile = new TOpenDialog(this);
  OD_IcdFile->SetName("OD_IcdFile");
  OD_IcdFile->SetFilter(std::string(IEC_Icd_Filter));
}

void TFIEC_61850_Access::FormCreate(TObject*) {
  L_SW_Code->SetCaption(SW_Code);
  // The size is set again at create time, on top of the values set in the constructor.
  SetClientWidth(1200);
  SetClientHeight(550);
  Set_Lang();
}

void TFIEC_61850_Access::Set_Lang() {
  SetCaption(Lang_View(4900));
  L_SW_Desc->SetCaption(Lang_View(4901));
  // The order here matches the texts: button i takes caption 4902+i and hint 4910+i, for all eight
  // buttons.
  TLbButton* buttons[] = {Btn_OK,     Btn_Cancel,   Btn_AddVar,         Btn_RemoveVar,
                          Btn_MoveUp, Btn_ModeDown, Btn_Add_IEC_Device, Btn_Remove_IEC_Device};
  for (int i = 0; i < 8; ++i) {
    buttons[i]->SetCaption(Lang_View(4902 + i));
    buttons[i]->SetHint(Lang_View(4910 + i));
  }
  ACG_DA->Columns().BeginUpdate();
  for (int c = 0; c < IEC_DA_Col_Count; ++c)
    ACG_DA->Columns().Items(c)->SetHeader(Lang_Text(DA_Columns[c].Header));
  ACG_DA->Columns().EndUpdate();
  // Hint is rebuilt in column order, so Hint[c] is the hint of real column c of ACG_DA.
  Hint.clear();
  for (int h : DA_Hints)
    Hint.emplace_back(Lang_View(h));
}

std::string TFIEC_61850_Access::Catalog_Folder() const {
  return ICD_Catalog_Folder(Project_Path);
}

// --- devices and tree ---------------------------------------------------------------------------

void TFIEC_61850_Access::Forget_Tree() {
  // Selections point into the model of the shown device. They are dropped before the tree is
  // cleared or rebuilt, so no pick outlives the device it came from.
  Selected_IEC_DA = nullptr;
  Selected_IEC_DS = nullptr;
  NODE_ORIG = nullptr;
  TV_IEC_Device->Clear();
}

void TFIEC_61850_Access::Show_IEC_Devices() {
  // Rebuilt in list order, so list box item i is List_IEC_Dev[i]; every index check in this window
  // relies on that.
  LB_IEC_Devices->Items().Clear();
  for (const TIEC_Catalog_Device& d : List_IEC_Dev)
    LB_IEC_Devices->Items().Add(d.Device->fName);
}

void TFIEC_61850_Access::Btn_Add_IEC_DeviceClick(TObject*) {
  if (!OD_IcdFile->Execute()) return;
  // The callback decides whether an existing catalog file is overwritten; closing the question
  // counts as Cancel.
  TCatalogAdd add = Add_To_Catalog(Catalog_Folder(), OD_IcdFile->FileName(), [] {
    switch (MessageDlg(std::string(IEC_Catalog_Overwrite_Question), mtConfirmation, mbYesNoCancel)) {
    case mrYes:
      return TCatalogAnswer::Yes;
    case mrNo:
      return TCatalogAnswer::No;
    default:
      return TCatalogAnswer::Cancel;
    }
  });
  if (add.Cancelled) return;
  if (add.Parse_Error) {
    std::string reason = add.Parse_Error->Reason;
    // The position in the file is added to the reason only when the parser gave one.
    if (!add.Parse_Error->Position.empty()) reason += " (" + add.Parse_Error->Position + ")";
    MessageDlg(Format(Lang_Text(4968), {add.Parse_Error->File, reason}), mtError, mbOK);
    return;
  }
  // Without a parse error, a missing device means the catalog file could not be written, and
  // Write_Error says why.
  if (!add.Device) {
    MessageDlg(Format(Lang_Text(4968), {OD_IcdFile->FileName(), add.Write_Error}), mtError, mbOK);
    return;
  }
  TIEC_Catalog_Device entry;
  entry.Device = std::move(add.Device);
  // New devices go at the end, so the Index values already stored in rows stay valid.
  List_IEC_Dev.push_back(std::move(entry));
  Show_IEC_Devices();
}

void TFIEC_61850_Access::Btn_Remove_IEC_DeviceClick(TObject*) {
  const int index = LB_IEC_Devices->ItemIndex();
  // The index is checked against both the list box and List_IEC_Dev, so a list box and device list
  // out of step cannot remove the wrong entry.
  if (index < 0 || index >= LB_IEC_Devices->Items().Count() || index >= static_cast<int>(List_IEC_Dev.size()))
    return;
  // A device that a row uses stays.
  for (TProColumnGrid* g : {ACG_DA, ACG_DataSet}) {
    // The single blank placeholder row holds no index, so it is skipped.
    if (Grid_Empty(g)) continue;
    for (int r = 1; r < g->RowCount(); ++r)
      if (Whole(g->Cells(Col_Index, r)) == index) return;
  }
  // The tree shows the device chosen in the list, which is this one.
  Forget_Tree();
  // Rows that point at later devices move down by one. With devices 0, 1 and 2, removing 1 turns
  // every stored 2 into 1; no row can hold 1, because the check above refused that case.
  List_IEC_Dev.erase(List_IEC_Dev.begin() + index);
  for (TProColumnGrid* g : {ACG_DA, ACG_DataSet}) {
    if (Grid_Empty(g)) continue;
    for (int r = 1; r < g->RowCount(); ++r) {
      const int stored = Whole(g->Cells(Col_Index, r));
      if (stored > index) g->SetCells(Col_Index, r, std::to_string(stored - 1));
    }
  }
  Show_IEC_Devices();
}

void TFIEC_61850_Access::LB_IEC_DevicesClick(TObject*) {
  const int index = LB_IEC_Devices->ItemIndex();
  if (index < 0 || index >= static_cast<int>(List_IEC_Dev.size())) return;
  // The tree is rebuilt for every click, even on the device already shown.
  Forget_Tree();
  Show_Tree_IEC_Device(*List_IEC_Dev[static_cast<std::size_t>(index)].Device);
}

// Data objects are drawn blue, datasets green, and all other nodes black.
TColor TFIEC_61850_Access::TV_IEC_DeviceCustomDrawItem(int ImageIndex) {
  if (ImageIndex == IEC_Img_DO) return clBlue;
  if (ImageIndex == IEC_Img_DataSet) return clGreen;
  return clBlack;
}

TTreeEntry* TFIEC_61850_Access::Add_Node(TTreeEntry* Parent, const std::string& Text, int Image) {
  TTreeEntry* node = TV_IEC_Device->Add(Parent, Text);
  node->SetImageIndex(Image);
  node->SetSelectedIndex(Image);
  node->SetTextColor(TV_IEC_DeviceCustomDrawItem(Image));
  return node;
}

// Each model node records its tree node; the Search_Node functions find the picked model object by
// comparing against these records.
void TFIEC_61850_Access::Show_Tree_IEC_Device(TIEC_Device& Device) {
  NODE_ORIG = Add_Node(nullptr, Device.fName, IEC_Img_Device);
  Device.TreeNode = NODE_ORIG;
  for (auto& ld : Device.List_LDevice)
    Show_Tree_IEC_LDevice(*ld, NODE_ORIG);
  NODE_ORIG->Expand();
}

void TFIEC_61850_Access::Show_Tree_IEC_LDevice(TIEC_LDevice& LDevice, TTreeEntry* Parent) {
  LDevice.TreeNode = Add_Node(Parent, LDevice.fName, IEC_Img_LDevice);
  for (auto& ln : LDevice.List_LN)
    Show_Tree_IEC_LN(*ln, LDevice.TreeNode);
  LDevice.TreeNode->Expand();
}

void TFIEC_61850_Access::Show_Tree_IEC_LN(TIEC_LN& LN, TTreeEntry* Parent) {
  // The node's label is the prefix, class and instance joined with no separator.
  LN.TreeNode = Add_Node(Parent, LN.fPrefix + LN.flnClass + LN.fInst, IEC_Img_LN);
  for (auto& object : LN.List_DO)
    Show_Tree_IEC_DO(*object, LN.TreeNode);
  // Under a logical node, its data objects are listed first, then its datasets.
  for (auto& ds : LN.List_DataSet)
    Show_Tree_IEC_DataSet(*ds, LN.TreeNode);
  LN.TreeNode->Expand();
}

void TFIEC_61850_Access::Show_Tree_IEC_DataSet(TIEC_DataSet& DataSet, TTreeEntry* Parent) {
  DataSet.TreeNode = Add_Node(Parent, DataSet.fName, IEC_Img_DataSet);
}

void TFIEC_61850_Access::Show_Tree_IEC_DO(TIEC_DO& Object, TTreeEntry* Parent) {
  Object.TreeNode = Add_Node(Parent, std::string(Object.fName), IEC_Img_DO);
  for (auto& sub : Object.List_DO)
    Show_Tree_IEC_DO(*sub, Object.TreeNode);
  for (auto& da : Object.List_DA)
    Show_Tree_IEC_DA(*da, Object.TreeNode);
}

void TFIEC_61850_Access::Show_Tree_IEC_DA(TIEC_DA& Attribute, TTreeEntry* Parent) {
  Attribute.TreeNode = Add_Node(Parent, std::string(Attribute.fName), IEC_Img_DA);
  for (auto& member : Attribute.List_DA)
    Show_Tree_IEC_DA(*member, Attribute.TreeNode);
}

namespace {

// Only an attribute without members counts as chosen.
TIEC_DA* Search_Node_DA(TIEC_DA& da, const TTreeEntry* node) {
  for (auto& m : da.List_DA) {
    if (m->TreeNode == node) return m->List_DA.empty() ? m : nullptr;
    if (TIEC_DA* found = Search_Node_DA(*m, node)) return found;
  }
  return nullptr;
}

// Nested data objects are searched before this object's own attributes.
TIEC_DA* Search_Node_DO(TIEC_DO& object, const TTreeEntry* node) {
  for (auto& sub : object.List_DO)
    if (TIEC_DA* found = Search_Node_DO(*sub, node)) return found;
  for (auto& da : object.List_DA) {
    if (da->TreeNode == node) return da->List_DA.empty() ? da : nullptr;
    if (TIEC_DA* found = Search_Node_DA(*da, node)) return found;
  }
  return nullptr;
}

TIEC_DA* Search_Node_LN(TIEC_LN& ln, const TTreeEntry* node) {
  for (auto& object : ln.List_DO)
    if (TIEC_DA* found = Search_Node_DO(*object, node)) return found;
  return nullptr;
}

TIEC_DA* Search_Node_LDevice(TIEC_LDevice& ld, const TTreeEntry* node) {
  for (auto& ln : ld.List_LN)
    if (TIEC_DA* found = Search_Node_LN(*ln, node)) return found;
  return nullptr;
}

// Datasets hang only under logical nodes, so this is the only level that is compared.
TIEC_DataSet* Search_Node_LN_DataSet(TIEC_LN& ln, const TTreeEntry* node) {
  for (auto& ds : ln.List_DataSet)
    if (ds->TreeNode == node) return ds.get();
  return nullptr;
}

TIEC_DataSet* Search_Node_LDevice_DataSet(TIEC_LDevice& ld, const TTreeEntry* node) {
  for (auto& ln : ld.List_LN)
    if (TIEC_DataSet* found = Search_Node_LN_DataSet(*ln, node)) return found;
  return nullptr;
}

} // namespace

TIEC_DA* TFIEC_61850_Access::Search_Node_Selected() {
  const int index = LB_IEC_Devices->ItemIndex();
  const TTreeEntry* node = TV_IEC_Device->Selected();
  // Returns nothing when no device is chosen, the list position is out of range, or no tree node
  // is selected.
  if (index < 0 || index >= static_cast<int>(List_IEC_Dev.size()) || !node) return nullptr;
  TIEC_Device& device = *List_IEC_Dev[static_cast<std::size_t>(index)].Device;
  // The device's root node is neither an attribute nor a dataset.
  if (device.TreeNode == node) return nullptr;
  for (auto& ld : device.List_LDevice)
    if (TIEC_DA* found = Search_Node_LDevice(*ld, node)) return found;
  return nullptr;
}

TIEC_DataSet* TFIEC_61850_Access::Search_Node_Selected_DataSet() {
  const int index = LB_IEC_Devices->ItemIndex();
  const TTreeEntry* node = TV_IEC_Device->Selected();
  if (index < 0 || index >= static_cast<int>(List_IEC_Dev.size()) || !node) return nullptr;
  for (auto& ld : List_IEC_Dev[static_cast<std::size_t>(index)].Device->List_LDevice)
    if (TIEC_DataSet* found = Search_Node_LDevice_DataSet(*ld, node)) return found;
  return nullptr;
}

void TFIEC_61850_Access::TV_IEC_DeviceClick(TObject*) {
  // Both picks are cleared first, so a click on a logical node or data object leaves neither pick
  // active.
  Selected_IEC_DA = nullptr;
  Selected_IEC_DS = nullptr;
  Selected_IEC_DA = Search_Node_Selected();
  // A dataset is looked up only when the node is not an attribute; at most one of the two picks is
  // set.
  if (!Selected_IEC_DA) Selected_IEC_DS = Search_Node_Selected_DataSet();
}

// --- tables ------------------------------------------------------------------------------------

bool TFIEC_61850_Access::Grid_Empty(const TProColumnGrid* grid) {
  // The grid counts as empty when it holds only its one data row and that row's Index cell is
  // blank, whatever the other cells hold.
  return grid->RowCount() == 2 && grid->Cells(Col_Index, 1).empty();
}

int TFIEC_61850_Access::Next_Row(TProColumnGrid* grid) {
  // The placeholder row is reused before the grid grows. With RowCount 4 (three data rows), the
  // count becomes 5 and row 4 is returned.
  if (Grid_Empty(grid)) return 1;
  grid->SetRowCount(grid->RowCount() + 1);
  return grid->RowCount() - 1;
}

void TFIEC_61850_Access::Remove_Row(TProColumnGrid* grid, int row) {
  // Hidden columns are included, so their cells move together with the visible row.
  const int columns = grid->ColCount() + grid->NumHiddenColumns();
  // The last data row is blanked rather than removed, so the grid keeps one data row; its number
  // in column 0 stays.
  if (row == 1 && grid->RowCount() == 2) {
    for (int c = 1; c < columns; ++c)
      grid->SetCells(c, 1, "");
    return;
  }
  // Later rows move up one place and column 0 is renumbered. Removing row 2 of three copies row 3
  // into row 2, and RowCount drops from 4 to 3.
  for (int r = row; r < grid->RowCount() - 1; ++r)
    for (int c = 1; c < columns; ++c)
      grid->SetCells(c, r, grid->Cells(c, r + 1));
  grid->SetRowCount(grid->RowCount() - 1);
  for (int r = 1; r < grid->RowCount(); ++r)
    grid->SetCells(0, r, std::to_string(r));
}

void TFIEC_61850_Access::Set_Start_Num_Byte() {
  for (int r = 1; r < ACG_DA->RowCount(); ++r) {
    const auto size = Fixed_Byte_Size(ACG_DA->Cells(Col_bType, r));
    // Types with a fixed size get their start and count written; other types keep what the user
    // entered.
    if (size) {
      ACG_DA->SetCells(Col_StartByte, r, std::string(size->Start));
      ACG_DA->SetCells(Col_NumByte, r, std::string(size->Num));
    }
    // Read-only is set for each row position. It is reapplied whenever rows are added, removed or
    // loaded, because the flags do not move with the rows.
    ACG_DA->SetReadOnly(Col_StartByte, r, size.has_value());
    ACG_DA->SetReadOnly(Col_NumByte, r, size.has_value());
  }
}

void TFIEC_61850_Access::Btn_AddVarClick(TObject*) {
  // Any open editor is committed before rows change, so its text lands in the row it was opened
  // on.
  Commit_Edits();
  // A pick exists only when a device is chosen, because each pick search checks the list position,
  // so this index is a valid device position.
  const std::string index = std::to_string(LB_IEC_Devices->ItemIndex());
  if (Selected_IEC_DA) {
    PC_DA_DataSet->SetActivePage(TS_DA);
    const int r = Next_Row(ACG_DA);
    const TIEC_DA& da = *Selected_IEC_DA;
    // The row number, device index, type, functional constraint and reference come from the
    // attribute; the three check-box columns start at "N" and the rest are blank.
    const std::string cells[IEC_DA_Col_Count] = {std::to_string(r),
                                                 index,
                                                 std::string(da.fbType),
                                                 std::string(da.fFC),
                                                 std::string(da.fReference),
                                                 "",
                                                 "",
                                                 "",
                                                 "",
                                                 "N",
                                                 "N",
                                                 "N",
                                                 "",
                                                 "",
                                                 "",
                                                 "",
                                                 "",
                                                 "",
                                                 ""};
    for (int c = 0; c < IEC_DA_Col_Count; ++c)
      ACG_DA->SetCells(c, r, cells[c]);
    Set_Start_Num_Byte();
    return;
  }
  if (Selected_IEC_DS) {
    PC_DA_DataSet->SetActivePage(TS_DataSet);
    const int r = Next_Row(ACG_DataSet);
    const TIEC_DataSet& ds = *Selected_IEC_DS;
    const std::string cells[IEC_DataSet_Col_Count] = {std::to_string(r),
                                                      index,
                                                      ds.fReference,
                                                      ds.fGooseName,
                                                      ds.fGooseName.empty() ? "N" : "Y",
                                                      "",
                                                      "",
                                                      "",
                                                      ""};
    for (int c = 0; c < IEC_DataSet_Col_Count; ++c)
      ACG_DataSet->SetCells(c, r, cells[c]);
    // Appended together with the grid row, keeping entry k-1 paired with dataset row k.
    List_DataSet.push_back(New_DataSet(*Selected_IEC_DS));
  }
}

void TFIEC_61850_Access::Btn_RemoveVarClick(TObject*) {
  Commit_Edits();
  // Removal acts on the active tab.
  if (PC_DA_DataSet->ActivePage() == TS_DataSet) {
    const int r = ACG_DataSet->Row();
    // Only rows with a List_DataSet entry can be removed, and the entry and the row go together so
    // the pairing holds.
    if (r < 1 || r > static_cast<int>(List_DataSet.size())) return;
    List_DataSet.erase(List_DataSet.begin() + (r - 1));
    Remove_Row(ACG_DataSet, r);
    // The member grid showed the members of the dataset just freed.
    DataSet_Row_Select = 0;
    ACG_DS_Vars->SetRowCount(2);
    for (int c = 0; c < IEC_DS_Vars_Col_Count; ++c)
      ACG_DS_Vars->SetCells(c, 1, "");
    return;
  }
  const int r = ACG_DA->Row();
  if (r < 1 || r >= ACG_DA->RowCount()) return;
  Remove_Row(ACG_DA, r);
  // The rows have shifted, so the read-only flags of the start and count columns are set again.
  Set_Start_Num_Byte();
}

void TFIEC_61850_Access::Show_DataSet_DAs() {
  const int r = ACG_DataSet->Row();
  const TDataSet* chosen = r >= 1 && r <= static_cast<int>(List_DataSet.size())
                               ? List_DataSet[static_cast<std::size_t>(r - 1)].get()
                               : nullptr;
  // With no dataset row chosen, or a dataset without members, the member grid goes back to one
  // blank row.
  if (!chosen || chosen->List_DAs.empty()) {
    ACG_DS_Vars->SetRowCount(2);
    for (int c = 0; c < IEC_DS_Vars_Col_Count; ++c)
      ACG_DS_Vars->SetCells(c, 1, "");
    return;
  }
  ACG_DS_Vars->SetRowCount(static_cast<int>(chosen->List_DAs.size()) + 1);
  for (std::size_t k = 0; k < chosen->List_DAs.size(); ++k) {
    const TDataSet_DA& m = *chosen->List_DAs[k];
    const int row = static_cast<int>(k) + 1;
    // Type and reference come from the attribute the member points to and are blank when it points
    // to none; the other cells are the member's own text.
    const std::string cells[IEC_DS_Vars_Col_Count] = {std::to_string(row),
                                                      m.Select_DA ? std::string(m.Select_DA->fbType) : "",
                                                      m.Select_DA ? std::string(m.Select_DA->fReference) : "",
                                                      m.Position,
                                                      m.bitAddress,
                                                      m.conversion,
                                                      m.multFactor,
                                                      m.Mnemonic};
    for (int c = 0; c < IEC_DS_Vars_Col_Count; ++c)
      ACG_DS_Vars->SetCells(c, row, cells[c]);
  }
}

void TFIEC_61850_Access::ClickCell(TObject* Sender, int ARow, int ACol) {
  auto* g = dynamic_cast<TProColumnGrid*>(Sender);
  if (!g) return;
  // A click on the row-number column selects the whole row.
  if (ACol == 0 && ARow >= g->FixedRows() && ARow < g->RowCount()) g->SelectRows(ARow, 1);
  // Any click in the dataset grid refreshes the member grid for the current dataset row.
  if (g == ACG_DataSet) Show_DataSet_DAs();
}

void TFIEC_61850_Access::ACG_DADblClickCell(TObject* Sender, int ARow, int ACol) {
  Grid_DblClick_AutoSize(dynamic_cast<TProStringGrid*>(Sender), ARow, ACol);
}

void TFIEC_61850_Access::ACG_DAKeyPress(TObject* Sender, WideChar& Key) {
  Grid_Enter_Next_Cell(dynamic_cast<TProStringGrid*>(Sender), Key);
}

void TFIEC_61850_Access::ACG_DAGridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr) {
  HintStr.clear();
  // Only the attribute grid has hints of its own columns.
  if (Sender != ACG_DA || ARow != 0 || ACol < 1) return;
  // The displayed column is mapped to the real column, since Hint is indexed by real column.
  const int col = ACG_DA->DisplToRealCol(ACol);
  if (col >= 1 && col < static_cast<int>(Hint.size())) HintStr = Hint[static_cast<std::size_t>(col)];
}

void TFIEC_61850_Access::ACG_DS_VarsSelectCell(TObject*, int, int, bool&) {
  DataSet_Row_Select = ACG_DataSet->Row();
}

void TFIEC_61850_Access::ACG_DS_VarsEditCellDone(TObject*, int ACol, int ARow) {
  // Only real columns 3 to 7 are stored, and only while a dataset row has been recorded.
  if (ACol < 3 || ACol > 7 || DataSet_Row_Select <= 0) return;
  if (DataSet_Row_Select > static_cast<int>(List_DataSet.size())) return;
  TDataSet& chosen = *List_DataSet[static_cast<std::size_t>(DataSet_Row_Select - 1)];
  if (ARow < 1 || ARow > static_cast<int>(chosen.List_DAs.size())) return;
  TDataSet_DA& m = *chosen.List_DAs[static_cast<std::size_t>(ARow - 1)];
  // The order matches the columns: Position, Start Bit, Convertion, Mult Fact, Mnemonic. An edit
  // in column 5, for example, goes to fields[2], the conversion.
  std::string* fields[] = {&m.Position, &m.bitAddress, &m.conversion, &m.multFactor, &m.Mnemonic};
  *fields[ACol - 3] = ACG_DS_Vars->Cells(ACol, ARow);
}

void TFIEC_61850_Access::Commit_Edits() {
  for (TProColumnGrid* g : {ACG_DA, ACG_DataSet, ACG_DS_Vars})
    g->HideInplaceEdit(); // commits a combo or button editor too, which is no text editor
}

bool TFIEC_61850_Access::Controllo_dati() {
  // The separator is read once and used for every row.
  const char separator = Get_Decimal_Separator();
  for (int r = 1; r < ACG_DA->RowCount(); ++r) {
    std::array<std::string, 19> cells;
    for (int c = 0; c < IEC_DA_Col_Count; ++c)
      cells[static_cast<std::size_t>(c)] = ACG_DA->Cells(c, r);
    // Rows without a type are skipped, such as the blank placeholder row.
    if (cells[Col_bType].empty()) continue;
    if (auto failed = Check_IEC_DA_Row(cells, separator)) {
      // The message is text 4952, then the row number, then the failure's text and its limit. The
      // cursor then moves to the failing cell.
      MessageDlg(Lang_Text(4952) + std::to_string(r) + Lang_Text(failed->Text) + failed->Limit, mtError,
                 mbOK);
      Show_Grid_Cell(ACG_DA, IEC_DA_Failure_Column(*failed), r);
      return false;
    }
  }
  return true;
}

TIEC_Client_Table TFIEC_61850_Access::Table_Of_Window() const {
  TIEC_Client_Table table;
  for (const TIEC_Catalog_Device& d : List_IEC_Dev)
    table.ICD_Files.push_back(Catalog_Entry(d));
  if (!Grid_Empty(ACG_DA))
    for (int r = 1; r < ACG_DA->RowCount(); ++r) {
      std::array<std::string, 18> cells;
      // Column 0 holds only the row number and is not saved, so 18 cells are kept for the 19
      // columns.
      for (int c = 1; c < IEC_DA_Col_Count; ++c)
        cells[static_cast<std::size_t>(c - 1)] = ACG_DA->Cells(c, r);
      table.DA_Rows.push_back(std::move(cells));
    }
  if (!Grid_Empty(ACG_DataSet))
    for (int r = 1; r < ACG_DataSet->RowCount(); ++r) {
      TIEC_DataSet_Item item;
      for (int c = 1; c < IEC_DataSet_Col_Count; ++c)
        item.Cells[static_cast<std::size_t>(c - 1)] = ACG_DataSet->Cells(c, r);
      // A row without a List_DataSet entry is saved without members.
      if (r <= static_cast<int>(List_DataSet.size()))
        item.Members = Member_Items(*List_DataSet[static_cast<std::size_t>(r - 1)]);
      table.DataSets.push_back(std::move(item));
    }
  return table;
}

void TFIEC_61850_Access::Btn_OKClick(TObject*) {
  // The order matters. Edits are committed, rows are checked, index gaps are refused, and a file
  // that was unreadable at show time must be cleared for replacement. Only then is the table built
  // and saved, and only a successful save closes the window with mrOk.
  Commit_Edits();
  if (!Controllo_dati()) return;
  // A row without its device index names no device, and a lone one would be taken for an empty table.
  for (TProColumnGrid* g : {ACG_DA, ACG_DataSet})
    if (!Check_Grid_Key_Gap(g, Col_Index, true, {{}, {}, -1})) return;
  if (!Damaged_File.May_Replace(Text_Table_Replace_Unreadable, FileName_IEC_61850_Client)) return;
  IEC_Client_To_Document(Table_Of_Window(), XML1);
  std::string error;
  if (!XML1.SaveToFile(FileName_IEC_61850_Client, &error)) {
    MessageDlg(Format(Lang_Text(1110), {FileName_IEC_61850_Client, error}), mtError, mbOK);
    return;
  }
  SetModalResult(mrOk);
}

void TFIEC_61850_Access::Reset_Grids() {
  for (TProColumnGrid* g : {ACG_DA, ACG_DataSet, ACG_DS_Vars}) {
    // Editing is cancelled first, so an open editor cannot write into a grid that was just
    // cleared.
    g->CancelEdit();
    g->SetRowCount(2);
    // Column 0 and the hidden columns are cleared too, leaving one fully blank row.
    const int columns = g->ColCount() + g->NumHiddenColumns();
    for (int c = 0; c < columns; ++c)
      g->SetCells(c, 1, "");
  }
}

void TFIEC_61850_Access::FormShow(TObject*) {
  // Everything from the last showing is dropped, so each showing reflects only the file.
  Forget_Tree();
  DataSet_Row_Select = 0;
  List_IEC_Dev.clear();
  LB_IEC_Devices->Items().Clear();
  List_DataSet.clear();
  Reset_Grids();
  PC_DA_DataSet->SetActivePage(TS_DA);

  TIEC_Client_Load load = Load_IEC_Client(FileName_IEC_61850_Client, Catalog_Folder());
  // Damaged_File learns whether the file was unreadable; OK consults it before replacing that
  // file.
  Damaged_File.Opened(load.State == TIEC_Client_State::Unreadable);
  // An unreadable file leaves the window empty after the error is shown; a missing file simply
  // leaves it empty.
  if (load.State == TIEC_Client_State::Unreadable) {
    MessageDlg(Format(Lang_Text(1107), {FileName_IEC_61850_Client, load.Error}), mtError, mbOK);
    return;
  }
  if (load.State == TIEC_Client_State::Missing) return;

  List_IEC_Dev = std::move(load.Catalog.Devices);
  if (!load.Table.DA_Rows.empty()) {
    ACG_DA->SetRowCount(static_cast<int>(load.Table.DA_Rows.size()) + 1);
    for (std::size_t i = 0; i < load.Table.DA_Rows.size(); ++i) {
      const int r = static_cast<int>(i) + 1;
      ACG_DA->SetCells(0, r, std::to_string(r));
      for (int c = 1; c < IEC_DA_Col_Count; ++c)
        ACG_DA->SetCells(c, r, load.Table.DA_Rows[i][static_cast<std::size_t>(c - 1)]);
    }
    // Start and count locks are applied once all loaded rows are in place.
    Set_Start_Num_Byte();
  }
  if (!load.Table.DataSets.empty()) {
    ACG_DataSet->SetRowCount(static_cast<int>(load.Table.DataSets.size()) + 1);
    for (std::size_t i = 0; i < load.Table.DataSets.size(); ++i) {
      const int r = static_cast<int>(i) + 1;
      ACG_DataSet->SetCells(0, r, std::to_string(r));
      for (int c = 1; c < IEC_DataSet_Col_Count; ++c)
        ACG_DataSet->SetCells(c, r, load.Table.DataSets[i].Cells[static_cast<std::size_t>(c - 1)]);
    }
    // The loaded datasets are taken only when dataset rows exist, keeping List_DataSet paired with
    // ACG_DataSet.
    List_DataSet = std::move(load.DataSets);
  }
  Show_IEC_Devices();
  // The warnings come after the tables are filled, so the window shows whatever did load.
  if (load.Catalog.Failed_File)
    MessageDlg(Format(Lang_Text(4969), {*load.Catalog.Failed_File}), mtWarning, mbOK);
  if (load.Missing_Value)
    MessageDlg(Format(Lang_Text(1109),
                      {FileName_IEC_61850_Client, static_cast<std::int64_t>(load.Missing_Value->Row),
                       load.Missing_Value->Attribute}),
               mtWarning, mbOK);
}
