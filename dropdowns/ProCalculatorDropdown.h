// A numeric edit whose pop-up is a pocket calculator: four operations worked left to right, with
// memory, percent, square root and reciprocal. The edit always shows the calculator's display.
//
//   auto* calc = new TProCalculatorDropdown(form);
//   calc->SetParent(form);
//   calc->SetShowThousandSeparator(true);   // "1,234.00"
//   calc->ShowDropDown();                   // the keypad; Enter takes the display
#pragma once

#include "dropdowns/ProButtonPanel.h"
#include "dropdowns/ProDropDown.h"

#include <optional>

class TProCalculatorDropdown : public TProCustomDropDown {
public:
  explicit TProCalculatorDropdown(TComponent* AOwner);
  ~TProCalculatorDropdown() override;
  void PublishSettings(TPublishedSettings& P) override;

  // The shown number (thousand separators removed); 0 when the text is none.
  long double Value();
  void SetValue(long double Value);
  // As the = key.
  void CalcResult() { CalcEquals(); }
  bool ShowThousandSeparator() const { return FShowThousandSeparator; }
  void SetShowThousandSeparator(bool Value);
  TButtonAppearance& CalcButtonAppearance() { return *FCalcButtonAppearance; }
  void SetCalcButtonAppearance(const TButtonAppearance& Value) { FCalcButtonAppearance->Assign(&Value); }
  TCustomButtonPanel* ButtonPanel() const { return FProButtonPanel; }
  void SetComponentStyle(TZUZStyle AStyle) override;
  // The keypad's key handler: the key at Index as if clicked.
  void ButtonClick(TObject* Sender, int Index);

  long double Accumulator() const { return FPrevval; }
  long double Memory() const { return FMVal; }
  int PendingOperator() const { return FPrevop; }

  virtual void BeforeCalcInput() {}
  void CreateDropDownForm() override;
  void DoBeforeDropDown() override;
  void CloseDropDown(bool Cancelled) override { TProCustomDropDown::CloseDropDown(Cancelled); }
  void DropDownFormHide(TObject* Sender) override { TProCustomDropDown::DropDownFormHide(Sender); }
  void FormKeyPress(TObject* Sender, WideChar& Key) override;
  void FormKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift) override;
  void ControlKeyPress(TObject* Sender, WideChar& Key) override;
  void ControlKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift) override;
  std::uint32_t GetVersionNr() const override { return 0x01000000; }

protected:
  void WMChar(TMessage& Message) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void WMSetFocus(TMessage& Message) override;

private:
  // The calculator's character rules; Key 0 when the character was taken or dropped.
  void CalcKeyPress(WideChar& Key);
  bool PopupClosed() const;
  // The display raw (no formatting) between prefix and suffix.
  void ShowDisplay(const std::string& Value);
  // The display as a number: separators removed, the locale's point; none for no number.
  std::optional<long double> Parse(std::string Text) const;
  // The display for a number; a value beyond the range shows "Error".
  void ShowNumber(long double Value);
  bool AtMaxLength() const;
  void ApplyOperator();
  void CalcEquals();
  void CalcPercent();
  void ClearAll();
  // "Error" gives way to a new number: the display becomes a fresh 0 that the key starting the
  // number works on. False when no "Error" was shown.
  bool ClearError();

  TCustomButtonPanel* FProButtonPanel = nullptr;
  long double FPrevval = 0;
  int FPrevop = -1;
  bool FNewval = false;
  long long FDecim = 0;
  long double FMVal = 0;
  bool FCalcClosed = true;
  std::unique_ptr<TButtonAppearance> FCalcButtonAppearance;
  bool FShowThousandSeparator = false;
};
