/*
 * An editor for two S7 tables, read and write, whose controls TTableEditorForm builds from
 * Window_Shape. The constructor binds the named members to those controls, wires the buttons and
 * sets one TGridCheck per table. A check (Run_Check, then Controllo_dati) empties the connection
 * slots and runs Table_Check, whose address rules call Check_IP_Port, so both tables fill one list
 * of 10 slots. Copying in one table clears the other table's copy flag.
 */
#include "building_industrial/US7_Protocol_Set_Access.h"

#include "app/UComon.h"
#include "app/Validators.h"
#include "building_industrial/S7Layout.h"
#include "building_industrial/TableRules.h"
#include "platform/SysUtils.h"

TWindowRef<TFS7_Protocol_Set_Access> FS7_Protocol_Set_Access;

namespace {

constexpr TTableButton Buttons[] = {
    {TTableButtonKind::OK, "Btn_OK", 5902, {}, 5908},
    {TTableButtonKind::Cancel, "Btn_Cancel", 5903, {}, 5909},
    {TTableButtonKind::Delete_Row, "Btn_DelRow", 5904, {}, 5910},
    {TTableButtonKind::Insert_Row, "Btn_InsRow", 5905, {}, 5911},
    {TTableButtonKind::Copy_Row, "Btn_CopyRow", 5906, {}, 5912},
    {TTableButtonKind::Paste_Row, "Btn_PasteRow", 5907, {}, 5913},
};

constexpr TTableShape Window_Shape{
    .Name = "FS7_Protocol_Set_Access",
    .Client_Width = 1350,
    .Client_Height = 337,
    .Caption = 5900,
    .Description = 5901,
    .Buttons = Buttons,
    .Layout = &S7_Protocol_Layout,
};

} // namespace

TFS7_Protocol_Set_Access::TFS7_Protocol_Set_Access(TComponent* AOwner)
    : TTableEditorForm(AOwner, Window_Shape) {
  PageControl1 = Page_Control;
  TS_S7_Read = Sheet(S7_Read_Grid);
  TS_S7_Write = Sheet(S7_Write_Grid);
  ACG_S7_Read = Grid(S7_Read_Grid);
  ACG_S7_Write = Grid(S7_Write_Grid);
  Btn_OK = Button(TTableButtonKind::OK);
  Btn_Cancel = Button(TTableButtonKind::Cancel);
  Btn_DelRow = Button(TTableButtonKind::Delete_Row);
  Btn_InsRow = Button(TTableButtonKind::Insert_Row);
  Btn_CopyRow = Button(TTableButtonKind::Copy_Row);
  Btn_PasteRow = Button(TTableButtonKind::Paste_Row);
  Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
  Btn_DelRow->OnClick = [this](TObject* s) { Btn_DelRowClick(s); };
  Btn_InsRow->OnClick = [this](TObject* s) { Btn_InsRowClick(s); };
  Btn_CopyRow->OnClick = [this](TObject* s) { Btn_CopyRowClick(s); };
  Btn_PasteRow->OnClick = [this](TObject* s) { Btn_PasteRowClick(s); };
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };

  // The address must be one and take a connection slot, shared by both tables.
  auto address = [this](int badAddress, int noSlot) {
    return std::vector<TRowRule>{
        {S7_Col_Address,
         [badAddress](const TCheckRow& row) -> std::optional<TRuleFailure> {
           std::uint8_t b[4];
           if (!IP_Text_To_Bytes(row.Cell(S7_Col_Address), b[0], b[1], b[2], b[3])) return std::nullopt;
           return TRuleFailure{badAddress};
         }},
        Column_Rule(S7_Col_Port),
        {S7_Col_Address, [this, noSlot](const TCheckRow& row) -> std::optional<TRuleFailure> {
           std::uint8_t b[4];
           // Parsed again because each rule gets only the row.
           IP_Text_To_Bytes(row.Cell(S7_Col_Address), b[0], b[1], b[2], b[3]);
           // Check_IP_Port may claim a free slot as it answers, so the slots count every address
           // and port checked since Controllo_dati emptied them. An eleventh different address and
           // port gets noSlot.
           if (Check_IP_Port(b[0], b[1], b[2], b[3], StrToInt(row.Cell(S7_Col_Port))) >= 0)
             return std::nullopt;
           return TRuleFailure{noSlot};
         }}};
  };
  // The numbers are the texts reported for each failing column. The two tables differ only in
  // these numbers and in their position and start-bit columns. For example, the read table reports
  // 5971 for a bad address and 5987 when no slot is left.
  auto rules = [&](int g, int badAddress, int noSlot, int type, int dataType, int identifier, int area,
                   int bit, TS7Columns cols, int startBit) {
    TGridCheck check{g, address(badAddress, noSlot)};
    for (TRowRule rule :
         {Not_Blank_Rule(S7_Col_Type, type), Column_Rule(S7_Col_Rack), Column_Rule(S7_Col_Slot),
          Not_Blank_Rule(S7_Col_Data_Type, dataType), Not_Blank_Rule(S7_Col_Identifier, identifier),
          Column_Rule(S7_Col_DB_Number), Not_Blank_Rule(S7_Col_Area, area), Column_Rule(S7_Col_PLC_Add),
          Not_Blank_Rule(S7_Col_PLC_Bit, bit), Column_Rule(S7_Col_Poll_Time), Column_Rule(cols.Position),
          Not_Blank_Rule(cols.Start_Bit, startBit)})
      check.Rules.push_back(std::move(rule));
    return check;
  };
  // Both checks share array_ip_Port, so connections are counted over both tables together.
  Checks = {rules(S7_Read_Grid, 5971, 5987, 5973, 5974, 5975, 6006, 6008, S7_Read_Cols, 5978),
            rules(S7_Write_Grid, 5979, 5988, 5981, 5982, 5983, 6010, 6012, S7_Write_Cols, 5986)};
}

TFS7_Protocol_Set_Access::~TFS7_Protocol_Set_Access() {
  // The global reference is cleared only when it points at this window, so it does not keep
  // pointing at a destroyed one.
  if (FS7_Protocol_Set_Access == this) FS7_Protocol_Set_Access = nullptr;
}

void TFS7_Protocol_Set_Access::FormCreate(TObject*) {
  Table_Create();
}

void TFS7_Protocol_Set_Access::Set_Lang() {
  Set_Table_Texts();
}

const std::string& TFS7_Protocol_Set_Access::Table_File() const {
  return FileName_S7_Protocol;
}

void TFS7_Protocol_Set_Access::Prepare_Show() {
  NByte_IN = 1500;
  NByte_OUT = 1500;
  PageControl1->SetActivePage(TS_S7_Read);
}

// The Position column's choices end at the last byte of the data area. With NByte_IN at 1500, the
// read table offers up to 1499. Other columns keep `to`.
int TFS7_Protocol_Set_Access::Combo_Range_To(int g, int col, int to) const {
  if (g == S7_Read_Grid && col == S7_Read_Cols.Position) return NByte_IN - 1;
  if (g == S7_Write_Grid && col == S7_Write_Cols.Position) return NByte_OUT - 1;
  return to;
}

void TFS7_Protocol_Set_Access::FormShow(TObject*) {
  Table_Show();
}

int TFS7_Protocol_Set_Access::Check_IP_Port(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3,
                                            std::uint8_t b4, int p) {
  const TIPPort wanted{b1, b2, b3, b4, p};
  // Slots are only taken at the first free one and only emptied all together, so taken slots form
  // a prefix and an equal pair is always met before a free slot. Eleven different pairs give -1
  // for the eleventh.
  for (std::size_t i = 0; i < array_ip_Port.size(); ++i) {
    TIPPort& slot = array_ip_Port[i];
    if (slot.IP1 == -1) {
      slot = wanted;
      return static_cast<int>(i);
    }
    if (slot.IP1 == wanted.IP1 && slot.IP2 == wanted.IP2 && slot.IP3 == wanted.IP3 &&
        slot.IP4 == wanted.IP4 && slot.Port == wanted.Port)
      return static_cast<int>(i);
  }
  return -1;
}

bool TFS7_Protocol_Set_Access::Controllo_dati() {
  // Emptied before each check so that connections from an earlier check are not counted.
  array_ip_Port.assign(S7_Connections, TIPPort{});
  return Table_Check();
}

void TFS7_Protocol_Set_Access::Btn_OKClick(TObject*) {
  Table_OK();
}
void TFS7_Protocol_Set_Access::Btn_DelRowClick(TObject*) {
  Table_Delete_Row();
}
void TFS7_Protocol_Set_Access::Btn_InsRowClick(TObject*) {
  Table_Insert_Row();
}

void TFS7_Protocol_Set_Access::Btn_CopyRowClick(TObject*) {
  // The active table is read before copying. Copied_Flag treats 0 as the read table and any other
  // value as the write table, so for g of 0 or 1, 1 - g names the other table.
  const int g = Active_Index();
  Table_Copy_Row();
  // A row copied from one table cannot be pasted into the other.
  if (Copied_Flag(g)) Copied_Flag(1 - g) = false;
}

void TFS7_Protocol_Set_Access::Btn_PasteRowClick(TObject*) {
  Table_Paste_Row();
}
