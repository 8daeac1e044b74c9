// A one-line field whose pop-up holds a memo: the value is MemoText, a list of lines. With the
// editor off the field shows the first line, with "..." when more follow. Only Esc, F4 and keys
// with Alt leave the open memo; Esc drops what was typed in it, F4 and a click elsewhere keep it.
#pragma once

#include "dropdowns/ProDropDown.h"
#include "platform/ui/Memo.h"

#include <string>
#include <vector>

class TPopupMenu;

class TProMemoDropDown : public TProCustomDropDown {
public:
  explicit TProMemoDropDown(TComponent* AOwner);
  void PublishSettings(TPublishedSettings& P) override;
  // No "Text": its lines are MemoText.
  bool PublishesText() const override { return false; }

  const std::vector<std::string>& MemoText() const { return FMemoText; }
  void SetMemoText(const std::vector<std::string>& Value);
  TPopupMenu* MemoPopup() const { return FMemoPopup; }
  void SetMemoPopup(TPopupMenu* Value) { FMemoPopup = Value; }
  TScrollStyle MemoScrollBars() const { return FMemoScrollBars; }
  void SetMemoScrollBars(TScrollStyle Value) { FMemoScrollBars = Value; }
  bool MemoReadOnly() const { return FMemoReadOnly; }
  void SetMemoReadOnly(bool Value);
  bool AutoDrop() const { return FAutoDrop; }
  void SetAutoDrop(bool Value) { FAutoDrop = Value; }
  TMemo* Memo() const { return FMemo; }
  std::uint32_t GetVersionNr() const override { return 0x01000000; }

  TNotifyEvent OnMemoChange;

  void CreateDropDownForm() override;
  void DoBeforeDropDown() override;
  void CloseDropDown(bool Cancelled) override;
  void DropDownFormHide(TObject* Sender) override;
  void ControlKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift) override;
  void ControlKeyUp(TObject* Sender, std::uint16_t& Key, TShiftState Shift) override;
  void ControlKeyPress(TObject* Sender, WideChar& Key) override;

protected:
  void DoEnter() override;
  void Change() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void UpdateEditFromMemo();
  std::vector<std::string> FMemoText;
  TMemo* FMemo = nullptr;
  TPopupMenu* FMemoPopup = nullptr;
  TScrollStyle FMemoScrollBars = ssNone;
  bool FMemoReadOnly = false;
  bool FInternalUpdate = false;
  bool FAutoDrop = false;
};
