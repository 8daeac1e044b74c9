// The spin, edit-button, unit, button, picker, link and rich-text editors: created on first use,
// loaded from the cell when an edit starts and written back when it ends.
#include "controls/ProUtilNumbers.h"
#include "grid/EditLink.h"
#include "grid/EditTextForm.h"
#include "grid/GridButton.h"
#include "grid/GridCombo.h"
#include "grid/GridDatePicker.h"
#include "grid/GridEditBtn.h"
#include "grid/GridSpin.h"
#include "grid/ProGrid.h"
#include "grid/ProGridUnit.h"
#include "grid/ProRichEdit.h"
#include "grid/SpecialEditors.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/Locale.h"
#include "platform/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

#include <cctype>

namespace {

// The leading integer of a text ("12 kg" reads 12); 0 when it starts with none.
int LeadingInteger(const std::string& text) {
  // Only blanks and tabs are skipped before the number; any other leading character, such as a
  // letter, makes the whole text read 0.
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
    ++i;
  // start marks where a sign would be, so that the sign can be applied once all the digits have
  // been read.
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  long long v = 0;
  bool any = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    // Digits still count but stop adding once v reaches 10^12, so a long run cannot overflow;
    // "99999999999999" stops at 9999999999999 and is then clamped to 2147483647.
    if (v < 1000000000000LL) v = v * 10 + (text[i] - '0');
    any = true;
    ++i;
  }
  // A sign with no digits after it, as in "-x", also reads 0.
  if (!any) return 0;
  if (text[start] == '-') v = -v;
  // Results are clamped to the int range: "-3000000000" reads -2147483648.
  if (v > 2147483647LL) v = 2147483647LL;
  if (v < -2147483648LL) v = -2147483648LL;
  return static_cast<int>(v);
}

// The date of a cell text (through OnCustomStrToDate when assigned); now for an empty text or
// one that is no date.
double CellDate(TProStringGrid& Grid, const std::string& Text) {
  // now is both the fallback and the value handed to OnCustomStrToDate, so a handler that leaves d
  // alone yields now.
  const double now = Clock().LocalNow();
  if (Text.empty()) return now;
  // A throw from the handler or from StrToDate is caught and gives now, so a bad cell text never
  // stops an edit from opening.
  try {
    if (Grid.OnCustomStrToDate) {
      double d = now;
      Grid.OnCustomStrToDate(&Grid, Text, d);
      return d;
    }
    return StrToDate(Text);
  } catch (const std::exception&) {
    return now;
  }
}

// Date and time: the date, then after a blank the time; now when either is none.
double CellDateTime(const std::string& Text) {
  const double now = Clock().LocalNow();
  try {
    // The split is at the first blank only: in "1/2/2020 10:30 PM" the date gets "1/2/2020" and
    // StrToTime gets "10:30 PM", and the time fraction is added to the date.
    const std::size_t blank = Text.find(' ');
    // Without a blank the whole text is read as a date, so the result carries no time part.
    if (blank == std::string::npos) return StrToDate(Text);
    return StrToDate(Text.substr(0, blank)) + StrToTime(Text.substr(blank + 1));
  } catch (const std::exception&) {
    return now;
  }
}

template <class T> T* MakeEditor(TProStringGrid* Grid) {
  // Each editor is parented on the grid but starts hidden and disabled; ShowOtherEdit enables it
  // and shows it only while an edit runs.
  auto* e = new T(Grid);
  e->SetParent(Grid);
  e->SetVisible(false);
  e->SetEnabled(false);
  return e;
}

void HideControl(TWinControl* c) {
  // Null is accepted, so commit paths can pass an editor that was never created.
  if (!c) return;
  c->SetVisible(false);
  c->SetEnabled(false);
}

// The time in the regional short time format (the long one without its seconds).
std::string ShortTimeText(double value) {
  TFormatSettings fs = FormatSettings();
  // The global format settings are changed only for the one TimeToStr call, with LongTimeFormat
  // replaced by the short time format, and are then put back.
  const TFormatSettings saved = fs;
  fs.LongTimeFormat = GetShortTimeFormat();
  SetFormatSettings(fs);
  const std::string text = TimeToStr(value);
  SetFormatSettings(saved);
  return text;
}

// What the date-and-time editor stores: short date, a blank and short time; empty unchecked.
std::string DateAndTimeText(const TGridDateTimePicker& Picker) {
  // An unchecked picker gives an empty text, so committing it clears the cell.
  if (!Picker.Checked()) return {};
  const double v = Picker.DateTime();
  return DateToStr(v) + " " + ShortTimeText(v);
}

} // namespace

TProGridEditors& TProStringGrid::Editors() {
  // The holder is created on first use. The const readers (EditLink, EditRestored,
  // OriginalDateTime) test FEditors instead, so reading them never creates it.
  if (!FEditors) FEditors = std::make_shared<TProGridEditors>();
  return *FEditors;
}

TGridSpin* TProStringGrid::SpinEdit() {
  TProGridEditors& e = Editors();
  // Each editor getter creates its control once and then hands back the same one; ShowOtherEdit
  // calls ReCreate on most of them before each edit.
  if (!e.Spin) {
    e.Spin = MakeEditor<TGridSpin>(this);
    e.Spin->SetBorderStyle(bsNone);
  }
  return e.Spin;
}

TGridEditBtn* TProStringGrid::EditBtn() {
  TProGridEditors& e = Editors();
  if (!e.EditBtn) {
    e.EditBtn = MakeEditor<TGridEditBtn>(this);
    e.EditBtn->SetButtonCaption("...");
    e.EditBtn->SetBorderStyle(bsNone);
  }
  return e.EditBtn;
}

TGridUnitEditBtn* TProStringGrid::UnitEditBtn() {
  TProGridEditors& e = Editors();
  if (!e.UnitEditBtn) {
    e.UnitEditBtn = MakeEditor<TGridUnitEditBtn>(this);
    e.UnitEditBtn->SetButtonCaption("...");
    e.UnitEditBtn->SetBorderStyle(bsNone);
    // A unit picked in the editor reaches OnUnitChanged through UnitChanged, which reports Col()
    // and Row() as they are when the unit changes.
    e.UnitEditBtn->OnUnitChanged = [this](TObject*, const std::string& unit) { UnitChanged(unit); };
  }
  return e.UnitEditBtn;
}

TGridButton* TProStringGrid::GridButton() {
  TProGridEditors& e = Editors();
  if (!e.Button) {
    e.Button = MakeEditor<TGridButton>(this);
    // The cell reported is the grid's Col() and Row() at the moment of the click.
    e.Button->OnClick = [this](TObject*) { ButtonClick(Col(), Row()); };
  }
  return e.Button;
}

TGridDatePicker* TProStringGrid::DateTimePicker() {
  TProGridEditors& e = Editors();
  if (!e.DatePicker) {
    e.DatePicker = MakeEditor<TGridDatePicker>(this);
    e.DatePicker->OnCloseUp = [this](TObject*) {
      if (OnDatePickerCloseUp) OnDatePickerCloseUp(this, Row(), RealCol());
      // When DirectDateClose is set, closing the calendar ends the whole edit instead of leaving
      // the picker open in the cell.
      if (FMouseActions->DirectDateClose()) HideInplaceEdit();
    };
    e.DatePicker->OnDropDown = [this](TObject*) {
      TGridDatePicker* p = Editors().DatePicker;
      // The current week-number setting is applied again on every drop-down, before
      // OnDatePickerDropDown runs.
      p->SetWeekNumbers(p->Weeknumbers());
      if (OnDatePickerDropDown) OnDatePickerDropDown(this, Row(), RealCol());
    };
    e.DatePicker->OnChange = [this](TObject*) {
      // FNoEditChange is true while ShowOtherEdit loads the picker, so loading it raises no
      // OnEditChange.
      if (OnEditChange && !FNoEditChange) OnEditChange(this, Col(), Row(), Editors().DatePicker->Text());
    };
  }
  return e.DatePicker;
}

TGridDateTimePicker* TProStringGrid::DateAndTimePicker() {
  TProGridEditors& e = Editors();
  if (!e.DateAndTimePicker) {
    e.DateAndTimePicker = MakeEditor<TGridDateTimePicker>(this);
    e.DateAndTimePicker->SetAutoTab(true);
    e.DateAndTimePicker->OnCloseUp = [this](TObject*) {
      if (OnDatePickerCloseUp) OnDatePickerCloseUp(this, Row(), RealCol());
      if (FMouseActions->DirectDateClose()) HideInplaceEdit();
    };
    e.DateAndTimePicker->OnTimeChange = [this](TObject*) {
      // No FNoEditChange test here, unlike the date picker's OnChange.
      if (OnDateTimeChange) OnDateTimeChange(this, Col(), Row(), Editors().DateAndTimePicker->DateTime());
    };
  }
  return e.DateAndTimePicker;
}

TEditLink* TProStringGrid::EditLink() const {
  return FEditors ? FEditors->EditLink : nullptr;
}

void TProStringGrid::SetEditLink(TEditLink* Value) {
  Editors().EditLink = Value;
}

std::string TProStringGrid::EllipsClick(const std::string& Text) {
  std::string s = Text;
  // The handler may rewrite s; with no handler the text comes back unchanged.
  if (OnEllipsClick) OnEllipsClick(this, RealCol(), Row(), s);
  return s;
}

void TProStringGrid::UnitChanged(const std::string& NewUnit) {
  if (OnUnitChanged) OnUnitChanged(this, Col(), Row(), NewUnit);
}

bool TProStringGrid::EditRestored() const {
  return FEditors && FEditors->Restored;
}

void TProStringGrid::SetEditRestored(bool Value) {
  Editors().Restored = Value;
}

double TProStringGrid::OriginalDateTime() const {
  return FEditors ? FEditors->OriginalDateTime : 0;
}

void TProStringGrid::ShowOtherEdit(int ACol, int ARow) {
  TProGridEditors& e = Editors();
  // Clearing Restored at the start means an Esc from an earlier edit cannot mark this one as
  // cancelled.
  e.Restored = false;
  const TRect r = CellRect(ACol, ARow);
  // The editor is one pixel smaller than the cell each way: an 80x20 cell gives a 79x19 editor.
  const int w = r.Width() - 1, h = r.Height() - 1;
  const int rc = RealColIndex(ACol);
  const std::string text = GetEditText(ACol, ARow);
  // StartText is the raw cell, not the edit text from GetEditText; a cancelled commit restores
  // this raw form. With no real column it is empty, and commit then writes nothing.
  e.StartText = rc >= 0 ? Cells(rc, ARow) : std::string();
  // Placed, shown, focused and given the character that opened the edit.
  auto show = [&](TWinControl* c, bool editorProp, bool startChar) {
    c->SetBounds(r.Left, r.Top, w, h);
    c->SetEnabled(true);
    c->SetVisible(true);
    if (editorProp && OnGetEditorProp) OnGetEditorProp(this, rc, ARow, nullptr);
    if (c->CanFocus()) c->SetFocus();
    if (startChar && FStartEditChar) PostMessage(c, WM_CHAR, FStartEditChar, 0);
  };
  switch (FEditControl) {
  case edSpinEdit:
  case edFloatSpinEdit:
  case edTimeSpinEdit:
  case edDateSpinEdit: {
    TGridSpin* spin = SpinEdit();
    spin->ReCreate();
    spin->SetExcelStyleDecimalSeparator(FExcelStyleDecimalSeparator);
    // FNoEditChange brackets each load, so change handlers do not report these value changes as
    // user edits.
    FNoEditChange = true;
    switch (FEditControl) {
    case edSpinEdit:
      spin->SetSpinType(sptNormal);
      // "12 kg" loads as 12, and a text with no leading number loads as 0.
      spin->SetValue(LeadingInteger(text));
      break;
    case edFloatSpinEdit:
      spin->SetSpinType(sptFloat);
      spin->SetText(NormalizeNumberText(text));
      // The parsed value is set back, so the spin shows it in float form instead of the raw
      // normalized text.
      spin->SetFloatValue(spin->FloatValue());
      break;
    case edTimeSpinEdit:
      spin->SetSpinType(sptTime);
      spin->SetText(text);
      break;
    default:
      spin->SetSpinType(sptDate);
      spin->SetText(text);
      spin->SetDateValue(spin->DateValue());
      break;
    }
    // An empty cell would otherwise show 0 from LeadingInteger; when empty values are allowed the
    // spin is blanked.
    if (FEditControl == edSpinEdit && text.empty() && spin->AllowEmptyValue()) spin->SetText("");
    FNoEditChange = false;
    spin->SetColor(Color());
    show(spin, true, true);
    // Pending up or down clicks are applied once, after the spin has focus, and then both flags
    // are cleared.
    if (FSpinUpClick) spin->UpButtonClick();
    if (FSpinDnClick) spin->DownButtonClick();
    FSpinUpClick = FSpinDnClick = false;
    break;
  }
  case edEditBtn:
  case edNumericEditBtn:
  case edFloatEditBtn:
  case edMaskEditBtn: {
    TGridEditBtn* edit = EditBtn();
    edit->ReCreate();
    FNoEditChange = true;
    // Only the mask variant gets a mask; the other variants clear it, so a mask from an earlier
    // edit does not carry over.
    edit->SetEditMask(FEditControl == edMaskEditBtn ? GetEditMask(ACol, ARow) : std::string());
    edit->SetText(text);
    FNoEditChange = false;
    edit->SetMaxLength(GetEditLimit());
    show(edit, false, true);
    break;
  }
  case edUnitEditBtn:
  case edNumericUnitEditBtn:
  case edFloatUnitEditBtn: {
    TGridUnitEditBtn* edit = UnitEditBtn();
    edit->ReCreate();
    edit->SetMaxLength(GetEditLimit());
    FNoEditChange = true;
    // The unit and text are cleared first, so SetTextAndUnit starts from a blank editor.
    edit->SetUnitID("");
    edit->SetText("");
    edit->SetTextAndUnit(text);
    // No unit of the list ends the text: it is all value.
    if (edit->TextAndUnit() != text) edit->SetText(text);
    FNoEditChange = false;
    show(edit, true, true);
    break;
  }
  case edDateEdit:
  case edDateEditUpDown: {
    // Without new common controls no date editor is shown, and commit and the pending-value paths
    // skip these kinds too.
    if (!NewCommonControls()) break;
    TGridDatePicker* picker = DateTimePicker();
    picker->ReCreate();
    FNoEditChange = true;
    picker->SetKind(dtkDate);
    // The calendar pop-up is used for edDateEdit only; edDateEditUpDown gets the picker without
    // it.
    picker->SetCalendarPopup(FEditControl == edDateEdit);
    // The limits clamp: a date beyond one opens on it, dates within them unchanged.
    picker->SetDate(CellDate(*this, text));
    // A value loaded is a value: the check box (when shown) opens checked.
    picker->SetChecked(true);
    FNoEditChange = false;
    picker->SetColor(Color());
    show(picker, true, true);
    // With DirectDateDrop set, the calendar opens at once.
    if (FMouseActions->DirectDateDrop()) picker->SetDroppedDown(true);
    break;
  }
  case edTimeEdit: {
    if (!NewCommonControls()) break;
    TGridDatePicker* picker = DateTimePicker();
    picker->ReCreate();
    FNoEditChange = true;
    picker->SetKind(dtkTime);
    // An empty or unreadable time text opens the picker at the current time.
    double t = Clock().LocalNow();
    try {
      if (!text.empty()) t = StrToTime(text);
    } catch (const std::exception&) {
    }
    picker->SetTime(t);
    picker->SetChecked(true);
    FNoEditChange = false;
    picker->SetColor(Color());
    // The time editor is not sent the character that started the edit.
    show(picker, true, false);
    break;
  }
  case edDateTimeEdit: {
    if (!NewCommonControls()) break;
    TGridDateTimePicker* picker = DateAndTimePicker();
    FNoEditChange = true;
    // OriginalDateTime is read back from the picker after loading, so it is the value the picker
    // actually holds.
    picker->SetDateTime(text.empty() ? Clock().LocalNow() : CellDateTime(text));
    picker->SetChecked(true);
    FNoEditChange = false;
    e.OriginalDateTime = picker->DateTime();
    // The date-and-time picker is placed here by hand, not through show: it gets no colour and no
    // start character.
    picker->SetBorderStyle(bsNone);
    picker->SetBounds(r.Left, r.Top, w, h);
    picker->SetEnabled(true);
    picker->SetVisible(true);
    if (OnGetEditorProp) OnGetEditorProp(this, rc, ARow, nullptr);
    if (picker->CanFocus()) picker->SetFocus();
    break;
  }
  case edCustom: {
    TEditLink* link = e.EditLink;
    if (!link) break;
    // OpenLink marks the link as being in use; commit acts on the link only while it is set, and
    // clears it.
    e.OpenLink = link;
    FEditMode = true;
    link->SetGrid(this);
    link->SetEditCell({rc, ARow});
    TRect lr = r;
    if (link->EditStyle() == esPopup) {
      if (link->AutoPopupWidth()) link->SetPopupWidth(r.Width());
      TForm* form = link->MakePopupForm();
      TPoint at{link->PopupLeft(), link->PopupTop()};
      // -1 in either coordinate places the pop-up at the cell's top-left corner, in screen
      // coordinates.
      if (at.X == -1 || at.Y == -1) at = ClientToScreen({r.Left, r.Top});
      form->SetBounds(at.X, at.Y, link->PopupWidth(), link->PopupHeight());
      form->Show();
      link->CreateEditor(form);
      // In a pop-up the editor fills the form, so its rectangle starts at 0,0 of the form.
      lr = {0, 0, link->PopupWidth(), link->PopupHeight()};
    } else {
      link->CreateEditor(this);
    }
    link->SetRect(lr);
    link->SetVisible(true);
    link->SetCellProps(Color(), Font());
    link->SetProperties();
    if (OnGetEditorProp) OnGetEditorProp(this, rc, ARow, link);
    // The value is set after OnGetEditorProp, so property changes made by the handler are in place
    // before the value loads.
    link->SetEditorValue(text);
    link->SetFocus(true);
    if (FStartEditChar)
      if (TWinControl* c = link->GetEditControl()) PostMessage(c, WM_CHAR, FStartEditChar, 0);
    break;
  }
  case edRichEdit: {
    TProRichEdit* rich = InplaceRichEdit();
    rich->ReCreate();
    // Lock and Unlock bracket the loading, the layout and the selection of the rich editor.
    rich->Lock();
    FNoEditChange = true;
    CellToRich(rc, ARow, rich);
    FNoEditChange = false;
    // What was loaded: an edit that changes neither text nor offsets keeps the stored RTF.
    e.RichLoaded = Cells(rc, ARow);
    e.RichLoadedPlain = rich->Text();
    e.RichLoadedOffsets = rich->Offsets();
    rich->SetFont(Font());
    rich->SetFormattingRect({2, 2, w - 2, h - 2});
    show(rich, true, true);
    if (FNavigation.EditSelectAll()) rich->SelectAll();
    rich->Unlock();
    break;
  }
  case edTrackbarDropDown:
  case edMemoDropDown:
  case edCalculatorDropDown:
  case edTimePickerDropDown:
  case edDetailDropDown:
  case edGridDropDown:
  case edColorPickerDropDown:
  case edImagePickerDropDown:
  case edProGridDropDown:
    ShowDropDownEdit(ACol, ARow);
    break;
  case edButton: {
    TGridButton* button = GridButton();
    button->ReCreate();
    button->SetCaption(text);
    // The button overlaps the cell by one pixel on each side: for an 80x20 cell, w is 79, so 81
    // pixels starting at Left-1.
    button->SetBounds(r.Left - 1, r.Top - 1, w + 2, h + 2);
    button->SetEnabled(true);
    button->SetVisible(true);
    if (button->CanFocus()) button->SetFocus();
    break;
  }
  default:
    break;
  }
}

void TProStringGrid::CommitOtherEdit(int ACol, int ARow) {
  TProGridEditors& e = Editors();
  const int rc = RealColIndex(ACol);
  // Esc: the cell keeps exactly the text it had when the edit began, and the row what it held.
  const bool cancelled = e.Restored;
  // An edit on a cell with no real column also writes nothing.
  const bool write = !cancelled && rc >= 0;
  // What the edit wrote through on its way (a paste) goes back too.
  if (e.Restored && rc >= 0 && Cells(rc, ARow) != e.StartText) StoreEditValue(rc, ARow, e.StartText);
  // Restored is cleared before the switch; the drop-down branch sets it again for
  // CommitDropDownEdit.
  e.Restored = false;
  switch (FEditControl) {
  case edSpinEdit:
  case edFloatSpinEdit:
  case edTimeSpinEdit:
  case edDateSpinEdit: {
    FEditMode = false;
    TGridSpin* spin = e.Spin;
    if (!spin) break;
    if (write) {
      // The cell before the store decides whether the new value must be encoded as wide text
      // again.
      const std::string before = CurrentCell();
      // A blank spin that allows empty values stores "", not 0.
      if (spin->AllowEmptyValue() && Trim(spin->Text()).empty())
        StoreEditValue(rc, ARow, "");
      else if (FEditControl == edSpinEdit)
        SetInts(rc, ARow, spin->Value());
      else if (FEditControl == edFloatSpinEdit)
        SetFloats(rc, ARow, spin->FloatValue());
      else if (FEditControl == edTimeSpinEdit)
        StoreEditValue(rc, ARow, spin->Text());
      else
        SetDates(rc, ARow, spin->DateValue());
      // The value in its kind's form, and encoded where the cell held encoded wide text.
      if (IsEncodedWideText(before)) StoreEditValue(rc, ARow, StoredEditText(before, CurrentCell()));
    }
    HideControl(spin);
    break;
  }
  case edEditBtn:
  case edNumericEditBtn:
  case edFloatEditBtn:
  case edMaskEditBtn:
    if (e.EditBtn) {
      // Only this family also needs FEditMode to still be set before it writes.
      if (FEditMode && write) StoreEditValue(rc, ARow, StoredCurrentCellText(*this, e.EditBtn->Text()));
      HideControl(e.EditBtn);
    }
    break;
  case edUnitEditBtn:
  case edNumericUnitEditBtn:
  case edFloatUnitEditBtn:
    if (e.UnitEditBtn) {
      if (write) StoreEditValue(rc, ARow, StoredCurrentCellText(*this, e.UnitEditBtn->TextAndUnit()));
      HideControl(e.UnitEditBtn);
    }
    break;
  case edButton:
    HideControl(e.Button);
    break;
  case edTrackbarDropDown:
  case edMemoDropDown:
  case edCalculatorDropDown:
  case edTimePickerDropDown:
  case edDetailDropDown:
  case edGridDropDown:
  case edColorPickerDropDown:
  case edImagePickerDropDown:
  case edProGridDropDown:
    // Esc is the drop-down's own to undo: a start text written back above stays.
    e.Restored = !write;
    CommitDropDownEdit(ACol, ARow);
    break;
  case edCustom:
    if (TEditLink* link = e.OpenLink) {
      e.OpenLink = nullptr;
      // A refused value is not stored; the link opens again on the cell.
      if (write && FLastValidation)
        StoreEditValue(rc, ARow, StoredCurrentCellText(*this, link->GetEditorValue()));
      // Pop-up links are not hidden here, only non-pop-up ones.
      if (link->EditStyle() != esPopup) link->SetVisible(false);
      link->RestoreWinProc();
    }
    FEditMode = false;
    break;
  case edRichEdit:
    if (TProRichEdit* rich = e.InplaceRichEdit) {
      // When neither the plain text nor the offsets changed, the cell keeps its stored RTF
      // untouched.
      const bool same = rich->Text() == e.RichLoadedPlain && rich->Offsets() == e.RichLoadedOffsets;
      if (write && !same) StoreEditValue(rc, ARow, rich->StoredText());
      HideControl(rich);
    }
    break;
  case edDateEdit:
  case edDateEditUpDown:
    if (NewCommonControls() && e.DatePicker) {
      if (write)
        StoreEditValue(
            rc, ARow,
            StoredCurrentCellText(*this, e.DatePicker->Checked() ? e.DatePicker->Text() : std::string()));
      HideControl(e.DatePicker);
    }
    break;
  case edTimeEdit:
    if (NewCommonControls() && e.DatePicker) {
      // The time as the picker shows it: in its own format when it has one.
      if (write) StoreEditValue(rc, ARow, StoredCurrentCellText(*this, e.DatePicker->Text()));
      HideControl(e.DatePicker);
    }
    break;
  case edDateTimeEdit:
    if (NewCommonControls() && e.DateAndTimePicker) {
      TGridDateTimePicker* p = e.DateAndTimePicker;
      if (write) StoreEditValue(rc, ARow, StoredCurrentCellText(*this, DateAndTimeText(*p)));
      HideControl(p);
    }
    break;
  default:
    break;
  }
  // The row is restored only after the editor has been hidden and the start text written back.
  if (cancelled) RestoreEditRow();
}

std::optional<std::string> TProStringGrid::PendingEditValue() {
  // Nothing is pending when no edit is open, the editor is not a special one, or the edit was
  // cancelled.
  if (!FEditMode || !FSpecialEditor || EditRestored()) return std::nullopt;
  if (FEditControl == edComboList || FEditControl == edComboEdit) {
    // A combo reports its text only once it has been touched.
    if (FEditCombo && FComboTouched) return FEditCombo->Text();
    return std::nullopt;
  }
  if (!FEditors) return std::nullopt;
  TProGridEditors& e = *FEditors;
  switch (FEditControl) {
  case edSpinEdit:
  case edFloatSpinEdit:
  case edTimeSpinEdit:
  case edDateSpinEdit:
    if (e.Spin)
      return e.Spin->AllowEmptyValue() && Trim(e.Spin->Text()).empty() ? std::string() : e.Spin->Text();
    break;
  case edEditBtn:
  case edNumericEditBtn:
  case edFloatEditBtn:
  case edMaskEditBtn:
    if (e.EditBtn) return e.EditBtn->Text();
    break;
  case edUnitEditBtn:
  case edNumericUnitEditBtn:
  case edFloatUnitEditBtn:
    // Text and UnitID are joined with no separator, so "12" and "kg" give "12kg".
    if (e.UnitEditBtn) return e.UnitEditBtn->Text() + e.UnitEditBtn->UnitID();
    break;
  case edDateEdit:
  case edDateEditUpDown:
    if (NewCommonControls() && e.DatePicker)
      return e.DatePicker->Checked() ? e.DatePicker->Text() : std::string();
    break;
  case edTimeEdit:
    if (NewCommonControls() && e.DatePicker) return e.DatePicker->Text();
    break;
  case edDateTimeEdit:
    if (NewCommonControls() && e.DateAndTimePicker) return DateAndTimeText(*e.DateAndTimePicker);
    break;
  case edCustom:
    if (e.OpenLink) return e.OpenLink->GetEditorValue();
    break;
  case edTrackbarDropDown:
  case edMemoDropDown:
  case edCalculatorDropDown:
  case edTimePickerDropDown:
  case edDetailDropDown:
  case edGridDropDown:
  case edColorPickerDropDown:
  case edImagePickerDropDown:
  case edProGridDropDown:
    return PendingDropDownValue();
  case edRichEdit:
    // As edited: a wide cell's plain text, else RTF.
    if (TProRichEdit* rich = e.InplaceRichEdit;
        rich && (rich->Text() != e.RichLoadedPlain || rich->Offsets() != e.RichLoadedOffsets))
      return ShownEditText(rich->StoredText());
    break;
  default:
    break;
  }
  return std::nullopt;
}

void TProStringGrid::ShowPendingEditValue(const std::string& Stored) {
  if (!FEditMode || !FSpecialEditor) return;
  // The stored value is turned into its shown form before any editor receives it.
  const std::string Value = ShownEditText(Stored);
  TProGridEditors& e = Editors();
  // Picking the item equal to the value, or showing it in an editable combo.
  const bool quiet = FNoEditChange;
  // The previous FNoEditChange is saved and put back at the end, so a call made during a load
  // leaves the flag as it found it.
  FNoEditChange = true;
  switch (FEditControl) {
  case edComboList:
  case edComboEdit:
    if (FEditCombo) {
      if (FEditCombo->Style() == csDropDownList)
        FEditCombo->SetItemIndex(FEditCombo->Items().IndexOf(Value));
      else
        FEditCombo->SetText(Value);
      // Shown for the user to correct: leaving stores it as if typed.
      SetComboTouched(true);
    }
    break;
  case edSpinEdit:
  case edFloatSpinEdit:
  case edTimeSpinEdit:
  case edDateSpinEdit:
    if (e.Spin) e.Spin->SetText(Value);
    break;
  case edEditBtn:
  case edNumericEditBtn:
  case edFloatEditBtn:
  case edMaskEditBtn:
    if (e.EditBtn) e.EditBtn->SetText(Value);
    break;
  case edUnitEditBtn:
  case edNumericUnitEditBtn:
  case edFloatUnitEditBtn:
    if (e.UnitEditBtn) e.UnitEditBtn->SetTextAndUnit(Value);
    break;
  case edCustom:
    if (e.OpenLink) e.OpenLink->SetEditorValue(Value);
    break;
  case edDateEdit:
  case edDateEditUpDown:
    // An empty value leaves the date pickers as they are, since CellDate would otherwise turn it
    // into now.
    if (e.DatePicker && !Value.empty()) e.DatePicker->SetDate(CellDate(*this, Value));
    break;
  case edTimeEdit:
    if (e.DatePicker && !Value.empty()) {
      try {
        // An unreadable time leaves the picker unchanged.
        e.DatePicker->SetTime(StrToTime(Value));
      } catch (const std::exception&) {
      }
    }
    break;
  case edDateTimeEdit:
    // An empty value leaves the date-and-time picker unchanged.
    if (e.DateAndTimePicker && !Value.empty()) e.DateAndTimePicker->SetDateTime(CellDateTime(Value));
    break;
  case edTrackbarDropDown:
  case edMemoDropDown:
  case edCalculatorDropDown:
  case edTimePickerDropDown:
  case edDetailDropDown:
  case edGridDropDown:
  case edColorPickerDropDown:
  case edImagePickerDropDown:
  case edProGridDropDown:
    ShowDropDownPendingValue(Value);
    // Shown for the user to correct: leaving stores it as if typed.
    e.DropDownForced = true;
    break;
  default:
    // The rich-text editor shows rich text only.
    break;
  }
  FNoEditChange = quiet;
}
