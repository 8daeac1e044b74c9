// The grid's drop-down editors: created on first use, shown over the cell loaded from it, and
// written back when the edit ends. An editor whose value the user left alone writes nothing when
// it loses the focus, so entering and leaving a cell never rewrites it.
#include "grid/EditTextForm.h"
#include "grid/GridDropDownEditors.h"
#include "grid/ProGrid.h"
#include "platform/SysUtils.h"
#include "platform/ui/Application.h"
#include "grid/SpecialEditors.h"
#include "platform/ui/Memo.h"

#include <cctype>

namespace {

// The leading integer of a text ("12 kg" reads 12); 0 when it starts with none.
int LeadingNumber(const std::string& Text) {
  // Leading blanks and tabs are skipped; an empty or all-blank text reads 0.
  std::size_t i = Text.find_first_not_of(" \t");
  if (i == std::string::npos) return 0;
  const bool minus = Text[i] == '-';
  // A lone sign reads 0, and so does "kg 12", since only the digits right after the sign count.
  if (Text[i] == '-' || Text[i] == '+') ++i;
  long long v = 0;
  for (; i < Text.size() && std::isdigit(static_cast<unsigned char>(Text[i])); ++i)
    if (v < 10000000000LL) v = v * 10 + (Text[i] - '0');
  v = minus ? -v : v;
  // Values out of int range saturate instead of wrapping: "99999999999" reads 2147483647 and
  // "-3000000000" reads -2147483648.
  return static_cast<int>(std::clamp<long long>(v, -2147483648LL, 2147483647LL));
}

// The integer a data-image cell holds; none when its text is no integer.
std::optional<int> CellInteger(const std::string& Text) {
  const std::string t(Trim(Text));
  if (t.empty()) return std::nullopt;
  std::size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
  // A bare sign, or more than nine digits, gives none. Nine digits reach at most 999999999, so
  // stoi below cannot overflow.
  if (i == t.size() || t.size() - i > 9) return std::nullopt;
  // Every remaining character must be a digit, so "12 kg" or "1.5" give none, unlike
  // LeadingNumber.
  for (std::size_t j = i; j < t.size(); ++j)
    if (!std::isdigit(static_cast<unsigned char>(t[j]))) return std::nullopt;
  return std::stoi(t);
}

// Creates the editor in the grid's slot only when the slot is empty. The new editor gets the grid
// as parent, stays hidden and disabled until ShowDropDownEdit shows it, and takes the grid's style
// and set tones once, here. A later call returns the existing editor untouched.
template <class T> T* MakeDropDown(TProStringGrid* Grid, T*& Slot) {
  if (Slot) return Slot;
  Slot = new T(Grid);
  Slot->SetParent(Grid);
  Slot->SetVisible(false);
  Slot->SetEnabled(false);
  Slot->SetComponentStyle(Grid->ComponentStyle());
  // Tones a grid never took would paint the button and border black.
  if (!(Grid->Tones() == TColorTones{})) Slot->SetColorTones(Grid->Tones());
  return Slot;
}

} // namespace

// ---- the editors, created on first read

TGridTrackbarDropDown* TProStringGrid::TrackbarDropDown() {
  TProGridEditors& e = Editors();
  // The trackbar editor is enabled only at creation; later calls return the same object without
  // doing this again.
  if (!e.Trackbar) MakeDropDown(this, e.Trackbar)->SetEditorEnabled(true);
  return e.Trackbar;
}

TGridMemoDropDown* TProStringGrid::MemoDropDown() {
  TProGridEditors& e = Editors();
  // The change handler is hooked once, at creation, so each later memo change reaches
  // MemoDropDownChange.
  if (!e.Memo) MakeDropDown(this, e.Memo)->OnChange = [this](TObject*) { MemoDropDownChange(); };
  return e.Memo;
}

TGridCalculatorDropDown* TProStringGrid::CalculatorDropDown() {
  TProGridEditors& e = Editors();
  if (!e.Calculator) MakeDropDown(this, e.Calculator)->SetEditorEnabled(true);
  return e.Calculator;
}

TGridTimepickerDropDown* TProStringGrid::TimePickerDropDown() {
  return MakeDropDown(this, Editors().TimePicker);
}

TGridDetailPickerDropDown* TProStringGrid::DetailPickerDropDown() {
  return MakeDropDown(this, Editors().DetailPicker);
}

TGridGridDropDown* TProStringGrid::GridDropDown() {
  return MakeDropDown(this, Editors().GridList);
}

TGridColorDropDown* TProStringGrid::ColorPickerDropDown() {
  TProGridEditors& e = Editors();
  if (!e.ColorPicker) {
    // Default colours are added once, when the picker is first made. OnSelect then relays every
    // pick to ColorSelect.
    MakeDropDown(this, e.ColorPicker)->AddDefaultColors();
    e.ColorPicker->OnSelect = [this](TObject*) { ColorSelect(); };
  }
  return e.ColorPicker;
}

TGridImageDropDown* TProStringGrid::ImagePickerDropDown() {
  TProGridEditors& e = Editors();
  if (!e.ImagePicker) MakeDropDown(this, e.ImagePicker)->OnSelect = [this](TObject*) { ImageSelect(); };
  return e.ImagePicker;
}

TGridProGridDropDown* TProStringGrid::ProGridDropDown() {
  return MakeDropDown(this, Editors().ProGrid);
}

// ---- relays

void TProStringGrid::DropDownHeaderButtonClick(int ButtonIndex) {
  if (OnDropDownHeaderButtonClick) OnDropDownHeaderButtonClick(this, Col(), Row(), ButtonIndex);
}

void TProStringGrid::DropDownFooterButtonClick(int ButtonIndex) {
  if (OnDropDownFooterButtonClick) OnDropDownFooterButtonClick(this, Col(), Row(), ButtonIndex);
}

void TProStringGrid::MemoDropDownChange() {
  // Only what the user changed goes into the cell: not the load, not a text unchanged.
  TProGridEditors& e = Editors();
  // Nothing is stored while loading (FNoEditChange), outside an edit, when another editor is
  // active, before the memo exists, or after Esc restored the cell.
  if (FNoEditChange || !FEditMode || FEditControl != edMemoDropDown || !e.Memo || e.Restored) return;
  const std::string text = JoinTextLines(e.Memo->MemoText());
  // DropDownLoaded is the value captured at the end of ShowDropDownEdit, so merely passing the
  // focus through never rewrites the cell.
  if (text == e.DropDownLoaded) return;
  const int rc = RealCol();
  // A column with a negative real index stores nothing.
  if (rc >= 0) StoreEditValue(rc, Row(), StoredCurrentCellText(*this, text));
}

void TProStringGrid::ColorSelect() {
  TProGridEditors& e = Editors();
  if (!e.ColorPicker) return;
  // Loading the editor picks nothing.
  if (FNoEditChange) return;
  // The picked flag is set only during this editor's own edit, and CommitDropDownEdit stores a
  // colour only when it is set. OnColorSelect fires regardless of whether an edit is running.
  if (FEditMode && FEditControl == edColorPickerDropDown) e.DropDownPicked = true;
  if (OnColorSelect)
    OnColorSelect(this, RealCol(), Row(), e.ColorPicker->SelectedColor(), e.ColorPicker->SelectedColorText());
}

void TProStringGrid::ImageSelect() {
  TProGridEditors& e = Editors();
  if (!e.ImagePicker) return;
  if (FNoEditChange) return;
  // Marks the pick, so CommitDropDownEdit writes the index back; a picker loaded but never picked
  // writes nothing.
  if (FEditMode && FEditControl == edImagePickerDropDown) e.DropDownPicked = true;
  if (OnImageSelect) OnImageSelect(this, RealCol(), Row(), e.ImagePicker->ImageIndex());
}

// ---- show, value and write-back

TProCustomDropDown* TProStringGrid::DropDownEditor(TEditorType Kind) {
  // Maps an editor type to its drop-down, creating the drop-down on first request. Any other type
  // gives nullptr, which the callers treat as no drop-down edit.
  switch (Kind) {
  case edTrackbarDropDown:
    return TrackbarDropDown();
  case edMemoDropDown:
    return MemoDropDown();
  case edCalculatorDropDown:
    return CalculatorDropDown();
  case edTimePickerDropDown:
    return TimePickerDropDown();
  case edDetailDropDown:
    return DetailPickerDropDown();
  case edGridDropDown:
    return GridDropDown();
  case edColorPickerDropDown:
    return ColorPickerDropDown();
  case edImagePickerDropDown:
    return ImagePickerDropDown();
  case edProGridDropDown:
    return ProGridDropDown();
  default:
    return nullptr;
  }
}

void TProStringGrid::ShowDropDownEdit(int ACol, int ARow) {
  TProCustomDropDown* dd = DropDownEditor(FEditControl);
  if (!dd) return;
  TProGridEditors& e = Editors();
  const TRect r = CellRect(ACol, ARow);
  const int w = r.Width() - 1, h = r.Height() - 1;
  const int rc = RealColIndex(ACol);
  const std::string text = GetEditText(ACol, ARow);
  // Clears the previous edit's flags. StartText keeps the cell's text for an Esc restore; it is
  // empty when the column has no real index.
  e.Restored = e.DropDownForced = e.DropDownPicked = false;
  e.StartText = rc >= 0 ? Cells(rc, ARow) : std::string();
  // The grid's look of the pop-up: its style, then the header and footer of ControlLook.
  dd->SetComponentStyle(FStyle);
  dd->DropDownHeader().Assign(&FControlLook.DropDownHeader());
  dd->DropDownFooter().Assign(&FControlLook.DropDownFooter());
  dd->OnDropDownHeaderButtonClick = [this](TObject*, int Index) { DropDownHeaderButtonClick(Index); };
  dd->OnDropDownFooterButtonClick = [this](TObject*, int Index) { DropDownFooterButtonClick(Index); };
  dd->SetBounds(r.Left, r.Top, 0, 0);
  dd->SetEnabled(true);
  dd->SetBorderStyle(bsNone);
  dd->SetBounds(r.Left, r.Top, w, h);
  // The cell's own background.
  {
    // Asks for the colour the grid would paint this cell with, starting from the grid's own
    // colour, and gives the editor that background. The other output values are discarded.
    TGridDrawState state = 0;
    TBrush brush;
    brush.SetColor(Color());
    TFont font;
    TColor to = clNone, mirror = clNone, mirrorTo = clNone;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    bool wrap = false;
    TCellGradientDirection dir = GradientVertical;
    GetVisualProperties(ACol, ARow, state, false, false, true, brush, to, mirror, mirrorTo, font, ha, va, wrap,
                        dir);
    dd->SetColor(brush.Color());
  }
  // The editor is loaded with FNoEditChange set, so MemoDropDownChange, ColorSelect and
  // ImageSelect store and mark nothing. The previous setting comes back afterwards.
  const bool quiet = FNoEditChange;
  FNoEditChange = true;
  switch (FEditControl) {
  case edTrackbarDropDown: {
    auto* t = e.Trackbar;
    // The text shows the position read back from the trackbar, not the raw cell text. Example: "12
    // kg" sets position 12, and the editor then shows the position the trackbar actually holds.
    t->SetPosition(LeadingNumber(text));
    t->SetText(std::to_string(t->Position()));
    break;
  }
  case edMemoDropDown:
    e.Memo->SetText(text);
    e.Memo->SetSelStart(0);
    e.Memo->SetSelLength(0);
    break;
  case edCalculatorDropDown:
  case edTimePickerDropDown:
    dd->SetEditorEnabled(true);
    dd->SetText(text);
    break;
  case edDetailDropDown:
    dd->SetEditorEnabled(true);
    dd->SetText(text);
    break;
  case edGridDropDown: {
    auto* g = e.GridList;
    g->SetEditorEnabled(true);
    g->BeginUpdate();
    g->EndUpdate();
    // An empty cell selects the first row; any other text selects the row found for it.
    g->SetItemIndex(text.empty() ? 0 : g->GetItemIndex(text));
    g->SetText(text);
    break;
  }
  case edProGridDropDown: {
    auto* g = e.ProGrid;
    g->SetEditorEnabled(true);
    g->Grid()->SetFixedRowAlways(true);
    g->BeginUpdate();
    g->EndUpdate();
    // An index is chosen only when the drop-down uses items.
    if (g->UseItems()) g->SetItemIndex(text.empty() ? 0 : g->GetItemIndex(text));
    g->SetText(text);
    break;
  }
  case edColorPickerDropDown: {
    // A shape cell edits its shape colour; any other cell edits its cell colour.
    const TColor c = GetCellType(rc, ARow) == ctShape ? GetShapeColor(rc, ARow) : Colors(rc, ARow);
    // No choice of an earlier edit stays behind a colour of no box.
    e.ColorPicker->SetItemIndex(-1);
    e.ColorPicker->SetSelectedColor(c);
    break;
  }
  case edImagePickerDropDown: {
    auto* p = e.ImagePicker;
    const TCellType type = GetCellType(rc, ARow);
    int index = -1;
    // Only image-list and data-image cells start with an index, and every other type opens with
    // -1. The picker's items are filled from the grid images whenever they are empty.
    if (type == ctImageList || type == ctDataImage) {
      p->SetImages(GridImages());
      if (p->Items().Count() == 0) p->AddImagesFromImageList();
      // A data-image cell holds its index as text, and text that is no integer opens with no
      // image.
      if (type == ctImageList)
        GetImageIdx(rc, ARow, index);
      else
        index = CellInteger(Cells(rc, ARow)).value_or(-1);
    }
    p->SetImageIndex(index);
    // Shows the caption of the selected item, or an empty text when nothing is selected.
    p->SetTextDirect(p->ItemIndex() >= 0 ? p->Items().Items(p->ItemIndex())->Caption() : std::string());
    break;
  }
  default:
    break;
  }
  // The caller's setting is restored while OnGetEditorProp runs. FNoEditChange is then set again
  // around focusing and the detail fix-up.
  FNoEditChange = quiet;
  dd->SetVisible(true);
  if (OnGetEditorProp) OnGetEditorProp(this, rc, ARow, nullptr);
  FNoEditChange = true;
  if (dd->CanFocus()) dd->SetFocus();
  if (FEditControl == edDetailDropDown) {
    // The item of the text when there is one; otherwise none, the text kept.
    TProDetailDropDown* d = e.DetailPicker;
    if (const int i = d->Items().IndexOf(d->Text()); i >= 0) {
      d->SetItemIndex(i);
    } else if (d->ItemIndex() >= 0) {
      d->SetItemIndex(-1);
      d->SetText(text);
    }
  }
  // From here on a change is the user's.
  FNoEditChange = false;
  // What an untouched editor holds: leaving it then stores nothing.
  FEditMode = true;
  // Captured after focusing and the detail-item fix-up, so any text those steps produce counts as
  // loaded and is not taken for a change.
  e.DropDownLoaded = DropDownValue();
  // A character that started the edit is replayed to the editor after the loaded value is taken,
  // so it counts as the user's change.
  if (FStartEditChar) PostMessage(dd, WM_CHAR, FStartEditChar, 0);
  // A click that opened the edit placed no caret in the others.
  FLButFlg = false;
  // With DirectComboDrop set, the pop-up list opens at once.
  if (FMouseActions->DirectComboDrop()) dd->ShowDropDown();
}

// Gives the value that is compared and stored. That is the memo's joined lines, the colour's text,
// or the image index in decimal (-1 for none); otherwise the editor's text. It is empty when the
// editor does not exist yet.
std::string TProStringGrid::DropDownValue() {
  TProGridEditors& e = Editors();
  switch (FEditControl) {
  case edMemoDropDown:
    return e.Memo ? JoinTextLines(e.Memo->MemoText()) : std::string();
  case edColorPickerDropDown:
    return e.ColorPicker ? e.ColorPicker->SelectedColorText() : std::string();
  case edImagePickerDropDown:
    return e.ImagePicker ? std::to_string(e.ImagePicker->ImageIndex()) : std::string();
  default:
    if (TProCustomDropDown* dd = DropDownEditor(FEditControl)) return dd->Text();
    return {};
  }
}

// Returns the text to store, or none. None comes after Esc; for a picker without a pick; for an
// image picker on a cell that is not data-image, whose index CommitDropDownEdit writes itself; and
// for any other editor whose value still equals the loaded one, unless a closing key forced it.
std::optional<std::string> TProStringGrid::PendingDropDownValue() {
  TProGridEditors& e = Editors();
  if (e.Restored) return std::nullopt;
  if (FEditControl == edColorPickerDropDown || FEditControl == edImagePickerDropDown) {
    // Only a pick stores; a data-image cell stores the index as its text.
    if (!e.DropDownPicked) return std::nullopt;
    if (FEditControl == edColorPickerDropDown) return DropDownValue();
    if (GetCellType(RealCol(), Row()) == ctDataImage) return DropDownValue();
    return std::nullopt;
  }
  std::string value = DropDownValue();
  if (!e.DropDownForced && value == e.DropDownLoaded) return std::nullopt;
  return value;
}

// Puts a validated value back into the editor. The trackbar takes SetText; the other text editors
// take SetTextDirect.
void TProStringGrid::ShowDropDownPendingValue(const std::string& Value) {
  TProGridEditors& e = Editors();
  switch (FEditControl) {
  case edTrackbarDropDown:
    if (e.Trackbar) e.Trackbar->SetText(Value);
    break;
  case edColorPickerDropDown:
  case edImagePickerDropDown:
    // The picker shows the colour or image, not a text.
    break;
  default:
    if (TProCustomDropDown* dd = DropDownEditor(FEditControl)) dd->SetTextDirect(Value);
    break;
  }
}

// Ends the edit. After Esc the cell gets StartText back, written only if the cell changed
// meanwhile, for instance through MemoDropDownChange. Otherwise the pending value is stored. The
// flags and FEditMode are cleared every time, so a second call writes nothing.
void TProStringGrid::CommitDropDownEdit(int ACol, int ARow) {
  TProGridEditors& e = Editors();
  TProCustomDropDown* dd = DropDownEditor(FEditControl);
  if (!dd) return;
  const int rc = RealColIndex(ACol);
  if (FEditMode && rc >= 0) {
    // What the pop-up holds counts unless the edit was left with Esc.
    if (dd->DroppedDown()) dd->HideDropDown(e.Restored);
    if (e.Restored) {
      if (Cells(rc, ARow) != e.StartText) StoreEditValue(rc, ARow, e.StartText);
    } else if (const std::optional<std::string> value = PendingDropDownValue()) {
      switch (FEditControl) {
      case edColorPickerDropDown: {
        TColor color = e.ColorPicker->SelectedColor();
        std::string text = *value;
        // OnColorSelected sees the colour and text before the text is stored; the colour then goes
        // to the shape colour or the cell colour.
        if (OnColorSelected) OnColorSelected(this, rc, ARow, color, text);
        StoreEditValue(rc, ARow, StoredCurrentCellText(*this, text));
        if (GetCellType(rc, ARow) == ctShape)
          SetShapeColor(rc, ARow, color);
        else
          SetColors(rc, ARow, color);
        break;
      }
      // Nothing is done here for images: the block below handles both image-list and data-image
      // cells on a pick.
      case edImagePickerDropDown:
        break;
      default:
        StoreEditValue(rc, ARow, StoredCurrentCellText(*this, *value));
        break;
      }
    }
    // Runs on any pick that was not cancelled, even when PendingDropDownValue gave none, so
    // image-list cells receive SetImageIdx. A data-image cell gets the index text stored here.
    if (FEditControl == edImagePickerDropDown && !e.Restored && e.DropDownPicked) {
      int index = e.ImagePicker->ImageIndex();
      if (OnImageSelected) OnImageSelected(this, rc, ARow, index);
      const TCellType type = GetCellType(rc, ARow);
      if (type == ctImageList) SetImageIdx(rc, ARow, index);
      if (type == ctDataImage) StoreEditValue(rc, ARow, std::to_string(index));
    }
  }
  e.Restored = e.DropDownForced = e.DropDownPicked = false;
  dd->SetVisible(false);
  dd->SetEnabled(false);
  FEditMode = false;
}
