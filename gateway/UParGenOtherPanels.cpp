// The other models' panels, built from their row tables when the model's form needs them.
#include "app/ULanguage.h"
#include "gateway/ParGenPanelRows.h"
#include "gateway/UParGen.h"
#include "gateway/UParGenRows.h"

using namespace ParGenRows;

namespace {

// Height in px given to the multi-line edit that a Rich row uses.
constexpr int Rich_Height = 23;
// Width in px of the check box that heads a Gateway row. CheckEdit and CheckList rows also use it
// when their CheckWidth is 0.
constexpr int Gateway_Check_Width = 175;

// Rows sit in table order: the first at 12 px and each later one Row_Pitch lower. For example, the
// third row (k = 2) sits at 12 + 2 × Row_Pitch.
int Row_Top(std::size_t k) {
  return 12 + Row_Pitch * static_cast<int>(k);
}

// Codes below 32 (backspace and other control keys) pass along with the ASCII digits. For any
// other key the caller sets key to 0, which drops it.
bool Is_Digit_Or_Control(WideChar key) {
  return key < 32 || (key >= '0' && key <= '9');
}

} // namespace

// Stores the panel in FPanels at the index of its id, which is what makes Panel(id) non-null from
// then on.
TCategoryPanel* TFParGen::New_Panel(TParGenPanel id) {
  auto* p = new TCategoryPanel(this);
  p->SetName(ParGen_Panel_Info(id).Name);
  p->SetPanelGroup(CPG);
  p->SetColor(GatewayLook::Form_Color);
  p->SetParentShowHint(true);
  // Created hidden: only the model's ordering shows a panel.
  p->Hide();
  FPanels[static_cast<std::size_t>(id)] = p;
  return p;
}

// Lookup by control name across every panel built so far. It returns nullptr for an unknown name,
// so callers test the result.
TControl* TFParGen::Control(std::string_view name) const {
  auto it = FControls.find(std::string(name));
  return it == FControls.end() ? nullptr : it->second;
}

// Uses at(), so an unknown row name throws std::out_of_range instead of adding an empty row.
TFParGen::TBuiltRow& TFParGen::Row(std::string_view name) {
  return FRows.at(std::string(name));
}

void TFParGen::Build_Panel(TParGenPanel id) {
  const TPanelRows* table = ParGen_Panel_Rows(id);
  // Builds each panel once: it returns when the model has no row table, or when New_Panel already
  // stored a panel for this id.
  if (!table || Panel(id)) return;
  TCategoryPanel* p = New_Panel(id);
  auto keep = [this](TControl* c) {
    // emplace leaves an existing entry alone, so if two controls share a name, the first one
    // registered is the one Control finds.
    FControls.emplace(c->Name(), c);
    return c;
  };
  auto change = [this](TWinControl* c) {
    if (auto* e = dynamic_cast<TEdit*>(c)) e->OnChange = [this](TObject* s) { On_Change(s); };
    if (auto* l = dynamic_cast<TComboBox*>(c)) l->OnChange = [this](TObject* s) { On_Change(s); };
  };
  auto check = [&](std::string_view name, int top, int width, bool click) {
    TCheckBox* c = Row_Check(this, p, name, top);
    if (width) c->SetWidth(width);
    if (click) c->OnClick = [this](TObject* s) { On_Click(s); };
    keep(c);
    return c;
  };
  // Makes four edits named prefix1 to prefix4, with a dot label between each pair. The edits are
  // registered and go into row.Boxes; the dots go only into row.Dots, so Control never finds them.
  auto octets = [&](TBuiltRow& row, std::string_view prefix, int top, int dotTop) {
    for (int i = 0; i < 4; ++i) {
      auto* e = Make<TEdit>(this, p, std::string(prefix) + std::to_string(i + 1));
      e->SetBounds(Octet_Lefts[i], top, Octet_Width, Edit_Height);
      e->OnKeyPress = [this](TObject* s, WideChar& key) { Octet_KeyPress(s, key); };
      change(e);
      row.Boxes.push_back(keep(e));
      if (i < 3) {
        auto* dot = Make<TLabel>(this, p, std::string(prefix) + "_Dot" + std::to_string(i + 1));
        dot->SetBounds(Dot_Lefts[i], dotTop, 4, 13);
        dot->SetCaption(".");
        row.Dots.push_back(dot);
      }
    }
  };

  for (std::size_t k = 0; k < table->Rows.size(); ++k) {
    const TPanelRow& def = table->Rows[k];
    const int y = Row_Top(k);
    const bool click = !(def.Flags & prNoClick);
    TBuiltRow row;
    // A BoxLeft or BoxWidth of 0 keeps what the row helper set. The box sits `above` px higher
    // than the row's label line.
    auto box = [&](TWinControl* c, int above) {
      if (def.BoxLeft) c->SetLeft(def.BoxLeft);
      if (def.BoxWidth) c->SetWidth(def.BoxWidth);
      c->SetTop(y - above);
      if (def.Flags & prDisabled) c->SetEnabled(false);
      change(c);
      row.Boxes.push_back(keep(c));
    };
    auto edit = [&](std::string_view name, int above) {
      // A limited edit ties its paste warning to row.Head. Every case in the switch below
      // therefore sets Head before it calls edit or list.
      TEdit* e =
          def.MaxLength ? Limited_Edit(p, name, y, def.MaxLength, row.Head) : Row_Edit(this, p, name, y);
      if (def.Flags & prLowerCase) e->SetCharCase(ecLowerCase);
      if (def.Flags & prDigits)
        e->OnKeyPress = [](TObject*, WideChar& key) {
          if (!Is_Digit_Or_Control(key)) key = 0;
        };
      if (!def.Fixed.empty()) e->SetText(std::string(def.Fixed));
      box(e, above);
      return e;
    };
    auto list = [&](std::string_view name) {
      TComboBox* l = Row_List(this, p, name, y, def.Items);
      // Def.Start preselects the list's item, before any language text refills it.
      l->SetItemIndex(def.Start);
      box(l, Label_Below_Control);
    };
    switch (def.Kind) {
    case TPanelRowKind::Edit:
    case TPanelRowKind::List:
    case TPanelRowKind::Rich:
      row.Head = keep(Row_Label(this, p, Row_Label_Name(def.Name), y));
      if (def.Kind == TPanelRowKind::List) {
        list(def.Name);
      } else if (def.Kind == TPanelRowKind::Edit) {
        edit(def.Name, Label_Below_Control);
      } else {
        // The rich-edit stand-in: its text is edited as plain lines.
        TEdit* e = edit(def.Name, table->Box_Above_Row);
        e->SetMultiLine(true);
        e->SetMultiLineScrollBars(false);
        e->SetHeight(Rich_Height);
      }
      break;
    case TPanelRowKind::Check:
      row.Head = check(def.Name, y, 0, click);
      row.Check_Head = true;
      break;
    case TPanelRowKind::Address:
      row.Head = keep(Row_Label(this, p, Row_Label_Name(def.Name), y));
      // The octet edits sit Label_Below_Control above the label line and their dots on it. The
      // Gateway case below puts its dots 1 px lower, level with the check box text.
      octets(row, def.Name, y - Label_Below_Control, y);
      break;
    case TPanelRowKind::Gateway:
      row.Head = check(def.Name, y, Gateway_Check_Width, click);
      row.Check_Head = true;
      octets(row, def.Box, y - Label_Below_Control, y + 1);
      break;
    case TPanelRowKind::CheckEdit:
    case TPanelRowKind::CheckList:
      row.Head = check(def.Name, y, def.CheckWidth ? def.CheckWidth : Gateway_Check_Width, click);
      row.Check_Head = true;
      if (def.Kind == TPanelRowKind::CheckEdit)
        edit(def.Box, Label_Below_Control);
      else
        list(def.Box);
      break;
    case TPanelRowKind::Versions: {
      // Unlike the other kinds, the label here takes def.Name itself and not
      // Row_Label_Name(def.Name).
      row.Head = keep(Row_Label(this, p, def.Name, y));
      constexpr int lefts[] = {191, 270, 349}, widths[] = {73, 73, 80};
      // At most three check boxes, captioned 1, 2 and 3 and named by the first three items. Items
      // beyond the third are ignored.
      for (std::size_t i = 0; i < def.Items.size() && i < 3; ++i) {
        TCheckBox* c = check(def.Items[i], y, 0, click);
        c->SetBounds(lefts[i], y, widths[i], Check_Height);
        c->SetCaption(std::to_string(i + 1));
        row.Boxes.push_back(c);
      }
      break;
    }
    }
    // A second row with the same name is dropped, and the first one stays in FRows.
    FRows.emplace(std::string(def.Name), std::move(row));
  }

  static constexpr std::string_view triggers[] = {"CB_MBus_OnWire_Present",
                                                  "CB_wMBus_Wireless_Present",
                                                  "CB_BACnet_Master_Type",
                                                  "CB_BACnet_Slave_Type",
                                                  "CB_WiFi_Type",
                                                  "CB_WiFi_Secure_Type",
                                                  "CB_SNMP_Agent_SecurityLevel",
                                                  "CB_SNMP_Agent_Version3",
                                                  "CB_MQTT_WillFlag",
                                                  "CB_MQTT_PublishTopicConnection",
                                                  "CB_TLS_Enable",
                                                  "CB_TLS_En_Server_Auth",
                                                  "CB_TLS_En_Client_Auth",
                                                  "CB_TLS_Server_Enable",
                                                  "CB_WiFi_IP_Auto",
                                                  "CB_WiFi_En_DHCP"};
  // Only names that some control built so far carries are added; the rest are skipped.
  for (std::string_view name : triggers)
    if (TControl* c = Control(name)) FLayout_Triggers.insert(c);
}

// Does nothing for a model without a row table or for a panel not yet built. Texts whose target
// name is unknown are skipped one by one.
void TFParGen::Set_Lang_Panel(TParGenPanel id) {
  const TPanelRows* table = ParGen_Panel_Rows(id);
  if (!table || !Panel(id)) return;
  // Items are gathered per list first, so that each list is cleared and refilled only once,
  // however many item texts it has.
  std::unordered_map<TComboBox*, std::vector<std::string>> refilled;
  for (const TPanelText& text : ParGen_Panel_Texts(*table)) {
    TControl* target = Control(text.Target);
    if (!target) continue;
    switch (text.Use) {
    case TPanelTextUse::Caption:
      target->SetCaption(Lang_View(text.Number));
      break;
    case TPanelTextUse::Hint:
      target->SetHint(Lang_View(text.Number));
      break;
    case TPanelTextUse::Item:
      // An Item text aimed at a control that is not a combo box is dropped.
      if (auto* list = dynamic_cast<TComboBox*>(target)) refilled[list].emplace_back(Lang_View(text.Number));
      break;
    }
  }
  // A refilled list starts again at its first item; the choice before is not kept.
  for (auto& [list, items] : refilled) {
    TControlItems& lines = list->Items();
    // BeginUpdate and EndUpdate bracket the refill, so the list changes in one batch.
    lines.BeginUpdate();
    lines.Clear();
    for (std::string& item : items)
      lines.Add(std::move(item));
    lines.EndUpdate();
    list->SetItemIndex(0);
  }
}
