// The base of every drop-down editor: a one-line edit with a drop-down button at its right end,
// an optional label, typed entry by edit type between a fixed prefix and suffix, and a pop-up
// window (TDropDownForm) with an optional header and footer that shows one content control.
//
// A kind derives from TProCustomDropDown and overrides what it needs:
//
//   class TProListDropDown : public TProCustomDropDown {
//     void CreateDropDownForm() override {           // once: the pop-up, then the content
//       TProCustomDropDown::CreateDropDownForm();
//       FList = new TListBox(DropDownForm()); FList->SetParent(DropDownForm());
//       SetControl(FList);                           // placed by PlaceDropDownControl
//     }
//     void DoBeforeDropDown() override { /* load FList from Text() */ TProCustomDropDown::DoBeforeDropDown();
//     } void CloseDropDown(bool Cancelled) override { /* take the value */
//     TProCustomDropDown::CloseDropDown(Cancelled); }
//   };
//
// The pop-up opens by the button, Alt+Down, F4 or (editor off) a click on the edit, and closes on
// Enter (kept), Esc (cancelled: the text goes back to what code last set), F4, Alt+Up, a footer
// button with a closing modal result, or a press elsewhere (cancelled as CancelOnDeActivate says).
// Keys pressed in the content reach the edit's key handlers; the edit sees no exit meanwhile.
//
// A kind whose pop-up is a list (LooksThroughList) keeps the open-list rule: looking is not
// choosing. While the list is open its moves may show in the edit, but no change event fires; a
// closing that keeps the item tells once of what differs from the opening (the edit's OnChange,
// the kind's item events through TellChoice), and a closing that drops it (Esc, a press outside)
// puts the opening back and tells nothing.
#pragma once

#include "controls/ProStyleIF.h"
#include "dropdowns/ProDropDownBars.h"
#include "dropdowns/ProDropDownButtons.h"
#include "dropdowns/ProDropDownForm.h"
#include "dropdowns/ProDropDownTypes.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/PaintedEdit.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TLabel;
class TPublishedSettings;

// What a kind's list has chosen: its item, and beside it a value chosen from no item (a colour of
// a palette). The closing of the list compares it with what it was at the opening.
struct TListChoice {
  int Item = -1;
  std::int64_t Value = 0;
  bool operator==(const TListChoice&) const = default;
};

class TProCustomDropDown : public TPaintedEdit, public IZUZStyle, public IZUZTones {
public:
  explicit TProCustomDropDown(TComponent* AOwner);
  ~TProCustomDropDown() override;

  // ---- public operations
  void ShowDropDown() { DoShowDropDown(); }
  void HideDropDown(bool CancelChanges) { DoHideDropDown(CancelChanges); }
  // The list is open and being looked through: the change events wait for its closing.
  bool Looking() const;
  // The value alone (without prefix and suffix) selected.
  void SelectAll();
  void SelectAfterDecimal();
  void SelectBeforeDecimal();
  TZUZStyle GetComponentStyle() const { return FZUZStyle; }
  void SetComponentStyle(TZUZStyle AStyle) override;
  void SetColorTones(const TColorTones& ATones) override;
  // Copies the drop-down settings of another drop-down edit; other sources are ignored.
  virtual void Assign(const TComponent* Source);
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  // The button and the text rectangle follow the border.
  void SetBorderStyle(TBorderStyle Value) override;

  // ---- value (typed entry)
  // The value: the edit's content without prefix and suffix.
  std::string Text() const { return GetText(); }
  // Formats the value by the edit type and shows it between prefix and suffix; FOldText := it.
  virtual void SetText(std::string_view Value);
  // Puts a raw content into the edit unchanged.
  void SetTextDirect(const std::string& Value);
  // The edit's whole content (prefix + value + suffix).
  std::string RawText() const { return TEdit::GetText(); }
  double ValueAsFloat() const;
  void SetValueAsFloat(double Value);
  std::int64_t ValueAsInteger() const;
  void SetValueAsInteger(std::int64_t Value);
  bool IsModified() const { return FIsModified; }
  void SetIsModified(bool Value);

  // ---- settings
  TDropDownEditType EditType() const { return FEditType; }
  void SetEditType(TDropDownEditType Value);
  int Precision() const { return FPrecision; }
  void SetPrecision(int Value);
  int LengthLimit() const { return FLengthLimit; }
  void SetLengthLimit(int Value) { FLengthLimit = Value; }
  const std::string& Prefix() const { return FPrefix; }
  void SetPrefix(const std::string& Value);
  const std::string& Suffix() const { return FSuffix; }
  void SetSuffix(const std::string& Value);
  bool Signed() const { return FSigned; }
  void SetSigned(bool Value) { FSigned = Value; }
  bool ReturnIsTab() const { return FReturnIsTab; }
  void SetReturnIsTab(bool Value) { FReturnIsTab = Value; }
  const std::string& ValidChars() const { return FValidChars; }
  void SetValidChars(const std::string& Value) { FValidChars = Value; }
  bool AllowNumericNullValue() const { return FAllowNumericNullValue; }
  void SetAllowNumericNullValue(bool Value) { FAllowNumericNullValue = Value; }
  bool DefaultHandling() const { return FDefaultHandling; }
  void SetDefaultHandling(bool Value) { FDefaultHandling = Value; }
  bool CanUndo() const { return FCanUndo; }
  void SetCanUndo(bool Value) { FCanUndo = Value; }
  bool ExcelStyleDecimalSeparator() const { return FExcelStyleDecimalSeparator; }
  void SetExcelStyleDecimalSeparator(bool Value) { FExcelStyleDecimalSeparator = Value; }
  bool AutoThousandSeparator() const { return FAutoThousandSeparator; }
  void SetAutoThousandSeparator(bool Value) { FAutoThousandSeparator = Value; }
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  bool Etched() const { return FEtched; }
  void SetEtched(bool Value);
  bool FocusDraw() const { return FFocusDraw; }
  void SetFocusDraw(bool Value) { FFocusDraw = Value; }
  bool ForceShadow() const { return FForceShadow; }
  void SetForceShadow(bool Value) { FForceShadow = Value; }
  bool EditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool Value);
  bool DropDownEnabled() const { return FDropDownEnabled; }
  void SetDropDownEnabled(bool Value) { FDropDownEnabled = Value; }

  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor Value);
  TColor FocusBorderColor() const { return FFocusBorderColor; }
  void SetFocusBorderColor(TColor Value) { FFocusBorderColor = Value; }
  bool DisabledBorder() const { return FDisabledBorder; }
  void SetDisabledBorder(bool Value);

  int DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(int Value);
  int DropDownHeight() const { return FDropDownHeight; }
  void SetDropDownHeight(int Value);
  TDropPosition DropPosition() const { return FDropPosition; }
  void SetDropPosition(TDropPosition Value) { FDropPosition = Value; }
  bool DropDownShadow() const { return FDropDownShadow; }
  void SetDropDownShadow(bool Value) { FDropDownShadow = Value; }
  int DropDownBorderWidth() const { return FDropDownBorderWidth; }
  void SetDropDownBorderWidth(int Value) { FDropDownBorderWidth = Value; }
  TColor DropDownBorderColor() const { return FDropDownBorderColor; }
  void SetDropDownBorderColor(TColor Value) { FDropDownBorderColor = Value; }
  TColor DropDownColor() const { return FDropDownColor; }
  void SetDropDownColor(TColor Value) { FDropDownColor = Value; }
  TColor DropDownColorTo() const { return FDropDownColorTo; }
  void SetDropDownColorTo(TColor Value) { FDropDownColorTo = Value; }
  TGradientDirection DropDownGradient() const { return FDropDownGradient; }
  void SetDropDownGradient(TGradientDirection Value) { FDropDownGradient = Value; }
  bool DropDownSizeable() const { return FDropDownSizeable; }
  void SetDropDownSizeable(bool Value) { FDropDownSizeable = Value; }
  int DropDownButtonWidth() const { return FButtonWidth; }
  void SetDropDownButtonWidth(int Value);
  const std::string& DropDownButtonHint() const { return FButtonHint; }
  void SetDropDownButtonHint(const std::string& Value);
  const TBitmap* DropDownButtonGlyph() const;
  void SetDropDownButtonGlyph(const TBitmap& Value);
  std::string DropDownButtonCaption() const;
  void SetDropDownButtonCaption(const std::string& Value);

  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* Value);
  TSelectionColorStyle SelectionColorStyle() const { return FSelectionColorStyle; }
  TColor SelectionColor() const { return FSelectionColor; }
  void SetSelectionColor(TColor Value) { FSelectionColor = Value; }
  TColor SelectionColorTo() const { return FSelectionColorTo; }
  void SetSelectionColorTo(TColor Value) { FSelectionColorTo = Value; }

  THeaderAppearance& DropDownHeader() { return *FDropDownHeader; }
  void SetDropDownHeader(const THeaderAppearance& Value) { FDropDownHeader->Assign(&Value); }
  TFooterAppearance& DropDownFooter() { return *FDropDownFooter; }
  void SetDropDownFooter(const TFooterAppearance& Value) { FDropDownFooter->Assign(&Value); }
  TProButtonAppearance& ButtonAppearance() { return *FButtonAppearance; }
  void SetButtonAppearance(const TProButtonAppearance& Value) { FButtonAppearance->Assign(&Value); }

  TControl* Control() const { return FControl; }
  void SetControl(TControl* Value);
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);

  // ---- label
  std::string LabelCaption() const;
  void SetLabelCaption(const std::string& Value);
  TLabelPosition LabelPosition() const { return FLabelPosition; }
  void SetLabelPosition(TLabelPosition Value);
  int LabelMargin() const { return FLabelMargin; }
  void SetLabelMargin(int Value);
  bool LabelTransparent() const { return FLabelTransparent; }
  void SetLabelTransparent(bool Value);
  bool LabelAlwaysEnabled() const { return FLabelAlwaysEnabled; }
  void SetLabelAlwaysEnabled(bool Value) { FLabelAlwaysEnabled = Value; }
  TFont& LabelFont() { return FLabelFont; }
  void SetLabelFont(const TFont& Value);
  TLabel* Label() const { return FLabel; }

  // ---- state
  TDropDownEditButton* Button() const { return FButton; }
  TDropDownForm* DropDownForm() const { return FDropDownForm; }
  bool DroppedDown() const { return FDroppedDown; }
  bool MouseInControl() const { return FMouseInControl; }
  const TRect& EditRect() const { return FEditRect; }
  // "1.2.1.4" for this base: the bytes of GetVersionNr from the highest down.
  std::string Version() const;
  void SetVersion(const std::string&) {}
  // Ends the loading of settings in one go (what reading a form would end with).
  virtual void Loaded();
  // The settings the control publishes with their streaming defaults, as its component image
  // holds them (DropDownStream.h). A kind keeps the base's it publishes and adds its own.
  virtual void PublishSettings(TPublishedSettings& P);
  // What every image holds after the published settings: the names it may hold that no setting
  // here keeps, the value (after the settings that move it), and the two numbers
  // "SelectionColorStyle" and "ZUZStyle", always written, read back as they stand without applying
  // a preset.
  void DefineProperties(TPublishedSettings& P);
  // Whether the image holds the value as "Text": not for a kind whose value is another setting.
  virtual bool PublishesText() const { return true; }
  void SetEnabled(bool enabled) override;

  // ---- events
  TDropDown OnDropDown;
  TDropUp OnDropUp;
  TNotifyEvent OnBeforeDropDown;
  TNotifyEvent OnBeforeDropUp;
  TDropDownButtonItemClick OnDropDownFooterButtonClick;
  TDropDownButtonItemClick OnDropDownHeaderButtonClick;
  TDrawBackGroundEvent OnDrawHeader;
  TDrawBackGroundEvent OnDrawFooter;
  TGetTextEvent OnGetHeaderText;
  TGetTextEvent OnGetFooterText;
  TClipboardEvent OnClipboardCopy;
  TClipboardEvent OnClipboardPaste;
  TClipboardEvent OnClipboardCut;
  TNotifyEvent OnLabelClick;
  TNotifyEvent OnLabelDblClick;

  // ---- the virtual operations a kind overrides
  virtual void DoLabelClick(TObject* Sender);
  virtual void DoLabelDblClick(TObject* Sender);
  virtual std::uint32_t GetVersionNr() const { return 0x01020104; }
  virtual void CreateDropDownForm();
  virtual void CreateDropDownButton();
  virtual void SizeDropDownButton();
  virtual void DoBeforeDropDown();
  virtual void AdjustDropDownHeight(int& Height) {}
  virtual void FocusDropDownControl();
  virtual void DoShowDropDown();
  virtual void PlaceDropDownControl();
  virtual void SizeDropDown();
  // Closes the pop-up (CloseDropDown) and, for a list, tells of the item kept or puts the opening
  // back.
  void DoHideDropDown(bool Cancelled);
  virtual void CloseDropDown(bool Cancelled);
  virtual void DropDownFormHide(TObject* Sender);
  virtual void DropDownFormDestroy(TObject* Sender) {}
  virtual void FormMouseWheelDown(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
  virtual void FormMouseWheelUp(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
  virtual void FormKeyPress(TObject* Sender, WideChar& Key);
  virtual void FormKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
  virtual void FormKeyUp(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
  virtual void ControlKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
  virtual void ControlKeyUp(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
  virtual void ControlKeyPress(TObject* Sender, WideChar& Key);
  virtual void DropDownFormSizing(TObject* Sender) {}
  virtual void HandleMouseWheelDown() {}
  virtual void HandleMouseWheelUp() {}
  virtual void DrawFocusedText(TCanvas& Canvas);
  virtual void SetEditRect();
  virtual void UpdateButtonLayout();
  // (SetText is the write accessor of Text, above.)
  virtual void SetSelectionColorStyle(TSelectionColorStyle Value);
  virtual void DrawSelectionBackground(TCanvas& Canvas, const TRect& ARect, int Kind, TColor BackgroundColor);
  virtual void DrawBackgroundGradient(TCanvas& Canvas, TColor Color, bool Vertical, const TRect& ARect,
                                      int Steps, TColor ColorTo);

protected:
  // ---- the open list (see the head of this file)
  virtual bool LooksThroughList() const { return false; }
  virtual TListChoice ListChoice() const { return {}; }
  // Fires the kind's own item events, once, for a choice kept that differs from the opening.
  virtual void TellChoice() {}
  // Tells of the text a list kept, once, at its closing (the edit's OnChange); a host that follows
  // the edit's changes hears of it here too.
  virtual void TellText() { TPaintedEdit::Change(); }
  // A kind's item events may fire: no list is being looked through.
  bool MayTell() const { return !Looking() && CanFire(); }

  std::string GetText() const override;
  void SetTextNative(std::string text) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void WndProc(TMessage& Message) override;
  void Resize() override;
  void Change() override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void KeyPress(WideChar& Key) override;
  void DoEnter() override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  void WMKeyDown(TMessage& Message) override;
  void WMChar(TMessage& Message) override;
  void WMSetFocus(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;
  void CMEnter(TMessage& Message) override;
  void CMExit(TMessage& Message) override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMVisibleChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMParentFontChanged(TMessage& Message) override;
  bool PaintsOver() const override;
  void PaintOver(TCanvas& Canvas) override;

  // Mouse messages of the edit (the button-press rule, the selection kept within the value).
  void WMLButtonDown(TMessage& Message);
  void WMLButtonUp(TMessage& Message);
  void WMCut(TMessage& Message);
  void WMCopy(TMessage& Message);
  void WMPaste(TMessage& Message);
  void CMWantSpecialKey(TMessage& Message);

  // ---- typed entry helpers
  // 0 integer, 1 float, 2 no number, 5 hexadecimal.
  int CheckNumberText(std::string_view Value) const;
  // The value as a number with the locale's separators; 0 when it is none.
  double TextToFloat(std::string_view Value) const;
  // One more than the digits before the decimal separator.
  int IntegerPartLength(std::string_view Value) const;
  int DecimalSeparatorPosition() const;
  void FormatMoneyText();
  bool ThousandSeparatorTooClose() const;
  bool FractionFull() const;
  // The caret in the value (clamped to it).
  int CaretInValue() const;
  // Writes the raw content and puts the caret there, without formatting.
  void SetRawContent(const std::string& Raw, int Caret);
  void ToggleSign(bool KeepPrecision);
  void DropDownButtonClick(TObject* Sender);
  void AppearanceChanged(TObject* Sender);
  void RepaintBorders();
  bool IsActive() const;
  // The minimum height the font needs.
  int MinimumHeight() const;
  void CreateLabel();
  void UpdateLabel();
  void DrawBorders(TCanvas& Canvas);

  TLabel* FLabel = nullptr;
  bool FParentFnt = false;
  int FDropDownWidth = 0, FDropDownHeight = 0;
  int FUserDropDownWidth = -1, FUserDropDownHeight = -1;
  bool FEditorEnabled = true;
  TDropPosition FDropPosition = dpAuto;
  bool FFlat = false;
  TImageList* FImages = nullptr;
  bool FDropDownShadow = true;
  int FDropDownBorderWidth = 1;
  std::string FButtonHint;
  TColor FDropDownColorTo = clNone;
  TColor FDropDownColor = clWhite;
  TColor FDropDownBorderColor = clBlack;
  int FButtonWidth = 17;
  bool FMouseInControl = false;
  bool FEtched = false;
  TWinControl* FFocusControl = nullptr;
  std::unique_ptr<THeaderAppearance> FDropDownHeader;
  std::unique_ptr<TProButtonAppearance> FButtonAppearance;
  std::unique_ptr<TFooterAppearance> FDropDownFooter;
  TControl* FControl = nullptr;
  // The content's own size, taken when it was given: aligned to the pop-up it takes the pop-up's.
  TSize FControlSize;
  TGradientDirection FDropDownGradient = gdHorizontal;
  bool FDropDownSizeable = true;
  TColor FSelectionColor = clNone, FSelectionColorTo = clNone;
  TSelectionColorStyle FSelectionColorStyle = scOffice2007;
  TDropDownEditType FEditType = etString;
  int FLengthLimit = 0;
  int FPrecision = 0;
  std::string FPrefix, FSuffix;
  bool FSigned = false;
  bool FReturnIsTab = false;
  bool FIsWinXP = true;
  bool FIsThemed = true;
  bool FBlockChange = false;
  bool FAllowNumericNullValue = false;
  bool FDefaultHandling = true;
  bool FCanUndo = true;
  bool FExcelStyleDecimalSeparator = false;
  std::string FValidChars;
  bool FBlockCopy = false;
  bool FButtonDown = false;
  bool FAutoThousandSeparator = true;
  bool FIsModified = false;
  TRect FEditRect;
  bool FDropDownEnabled = false;
  bool FDroppedDown = false;
  bool FFocusDraw = true;
  bool FForceShadow = false;
  TZUZStyle FZUZStyle = tsOffice2007Luna;
  int FLabelMargin = 4;
  TLabelPosition FLabelPosition = lpLeftTop;
  bool FLabelAlwaysEnabled = false;
  bool FLabelTransparent = false;
  TFont FLabelFont;
  TColor FBorderColor = clNone;
  TColor FFocusBorderColor = clNone;
  bool FDisabledBorder = true;
  TDropDownForm* FDropDownForm = nullptr;
  TDropDownEditButton* FButton = nullptr;
  std::string FOldText;

private:
  // The list's opening: whether it is being looked through, whether it is being opened or closed
  // (FTurning: what changes meanwhile is looked at too), and what the edit showed and the kind had
  // chosen then.
  bool FLooking = false, FTurning = false;
  std::string FLookText;
  TListChoice FLookChoice;
  // The height was raised to the minimum within this resize: lay out at the height there is.
  bool FRaisingHeight = false;
};
