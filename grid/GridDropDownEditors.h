// The drop-down edits serving as the grid's in-place editors (track bar, memo, calculator, time
// picker, multi-column list, detail list, colour and image pickers). They share one key and focus
// behaviour (TGridDropDownLink); what sets one kind apart is a row of TGridDropDownKind.
#pragma once

#include "dropdowns/ProCalculatorDropdown.h"
#include "dropdowns/ProColorPickerDropDown.h"
#include "dropdowns/ProDetailDropDown.h"
#include "dropdowns/ProImagePickerDropDown.h"
#include "dropdowns/ProMemoDropDown.h"
#include "dropdowns/ProMultiColumnDropDown.h"
#include "dropdowns/ProTimePickerDropDown.h"
#include "dropdowns/ProTrackBarDropDown.h"
#include "grid/GridTypes.h"
#include "grid/ProCustomGridDropDown.h"

#include <cstdint>

class TProStringGrid;

// Where the drop-down editors differ.
struct TGridDropDownKind {
  TEditorType Kind;
  // Claims Enter and Esc from the dialog (a form's default and cancel buttons) besides a wanted Tab.
  bool ClaimsEnterEsc;
  // Closed, Home closes too; open, only Tab, Enter and Esc close (the picker keeps the others).
  bool PickerClosing;
  // Up and Down are validated as Enter is.
  bool ValidatesUpDown;
  // The validated text goes back through the formatting setter (else as it stands).
  bool FormattedText;
  // Opened by a click, the caret goes to the character under the mouse.
  bool MouseCaret;
  // Enter first completes the pending calculation.
  bool CalcOnEnter;
};

// The row of a drop-down editor kind; nullptr for the other kinds.
const TGridDropDownKind* GridDropDownKind(TEditorType Kind);

// The key and focus protocol of a drop-down editor of the grid.
class TGridDropDownLink {
public:
  TGridDropDownLink(TProCustomDropDown& Edit, TComponent* AOwner, TEditorType Kind);
  TProStringGrid* Grid() const { return FGrid; }
  const TGridDropDownKind& Kind() const { return FKind; }

  // Each answers whether the key went on to the base (false: handled here).
  template <class F> void KeyDown(std::uint16_t& Key, TShiftState Shift, F&& BaseKeyDown) {
    if (!ClosingKeyDown(Key, Shift)) BaseKeyDown(Key, Shift);
  }
  void KeyPress(WideChar& Key);
  void Changed();
  void Exit();
  void FocusSet();
  void WantSpecialKey(TMessage& Message);
  bool IsClosingKey(std::uint16_t Key, TShiftState Shift) const;

private:
  // Handles a closing key; false when the base is to see it.
  bool ClosingKeyDown(std::uint16_t& Key, TShiftState Shift);
  // Shows the validated text back in the editor.
  void ShowValidated();
  TProCustomDropDown& FEdit;
  TProStringGrid* FGrid;
  const TGridDropDownKind& FKind;
};

// A drop-down edit of class TBase made an editor of the grid that owns it.
template <class TBase> class TGridDropDownOf : public TBase {
public:
  TGridDropDownOf(TComponent* AOwner, TEditorType Kind) : TBase(AOwner), FLink(*this, AOwner, Kind) {}
  TProStringGrid* GridOwner() const { return FLink.Grid(); }

protected:
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override {
    FLink.KeyDown(Key, Shift, [this](std::uint16_t& K, TShiftState S) { TBase::KeyDown(K, S); });
  }
  void KeyPress(WideChar& Key) override {
    FLink.KeyPress(Key);
    TBase::KeyPress(Key);
  }
  void Change() override {
    TBase::Change();
    // What an open list shows reaches the grid when the list closes keeping it (TellText).
    if (!this->Looking()) FLink.Changed();
  }
  void TellText() override {
    TBase::TellText();
    FLink.Changed();
  }
  void DoExit() override {
    FLink.Exit();
    TBase::DoExit();
  }
  void WMSetFocus(TMessage& Message) override {
    TBase::WMSetFocus(Message);
    FLink.FocusSet();
  }
  void WMKeyDown(TMessage& Message) override {
    // Without the editor the base hands only Enter and Esc on to KeyDown; the other closing keys
    // still end the edit.
    auto key = static_cast<std::uint16_t>(Message.WParam);
    if (!this->EditorEnabled() && key != VK_RETURN && key != VK_ESCAPE &&
        FLink.IsClosingKey(key, ShiftOfKeyData(Message.LParam))) {
      KeyDown(key, ShiftOfKeyData(Message.LParam));
      if (key == 0) return;
    }
    TBase::WMKeyDown(Message);
  }
  void WMChar(TMessage& Message) override {
    // Enter, Esc and Tab did their work on key down: a kind's own character handling (the
    // calculator's "=" on Enter) must not act on them again.
    auto key = static_cast<WideChar>(Message.WParam);
    if (FLink.Grid() && (key == 13 || key == 27 || key == 9)) {
      KeyPress(key);
      return;
    }
    TBase::WMChar(Message);
  }
  void WndProc(TMessage& Message) override {
    TBase::WndProc(Message);
    if (Message.Msg == CM_WANTSPECIALKEY) FLink.WantSpecialKey(Message);
  }

private:
  TGridDropDownLink FLink;
};

class TGridTrackbarDropDown : public TGridDropDownOf<TProTrackBarDropDown> {
public:
  explicit TGridTrackbarDropDown(TComponent* AOwner) : TGridDropDownOf(AOwner, edTrackbarDropDown) {}
  void DoChange() {}
};

class TGridMemoDropDown : public TGridDropDownOf<TProMemoDropDown> {
public:
  explicit TGridMemoDropDown(TComponent* AOwner) : TGridDropDownOf(AOwner, edMemoDropDown) {}
};

class TGridCalculatorDropDown : public TGridDropDownOf<TProCalculatorDropdown> {
public:
  explicit TGridCalculatorDropDown(TComponent* AOwner) : TGridDropDownOf(AOwner, edCalculatorDropDown) {}
};

class TGridTimepickerDropDown : public TGridDropDownOf<TProTimePickerDropDown> {
public:
  explicit TGridTimepickerDropDown(TComponent* AOwner) : TGridDropDownOf(AOwner, edTimePickerDropDown) {
    FFocusDraw = false;
  }
};

class TGridGridDropDown : public TGridDropDownOf<ProMultiColumnDropDown::TProMultiColumnDropDown> {
public:
  explicit TGridGridDropDown(TComponent* AOwner) : TGridDropDownOf(AOwner, edGridDropDown) {}
};

class TGridProGridDropDown : public TGridDropDownOf<ProCustomGridDropDown::TCustomProGridDropDown> {
public:
  explicit TGridProGridDropDown(TComponent* AOwner) : TGridDropDownOf(AOwner, edProGridDropDown) {}
  // The pop-up's list grid.
  TProStringGrid* Grid() const { return GetProColGrid(); }
};

class TGridDetailPickerDropDown : public TGridDropDownOf<TProDetailDropDown> {
public:
  explicit TGridDetailPickerDropDown(TComponent* AOwner) : TGridDropDownOf(AOwner, edDetailDropDown) {}
};

class TGridColorDropDown : public TGridDropDownOf<TProColorPickerDropDown> {
public:
  explicit TGridColorDropDown(TComponent* AOwner) : TGridDropDownOf(AOwner, edColorPickerDropDown) {}
};

class TGridImageDropDown : public TGridDropDownOf<TProImagePickerDropDown> {
public:
  explicit TGridImageDropDown(TComponent* AOwner) : TGridDropDownOf(AOwner, edImagePickerDropDown) {}
};
