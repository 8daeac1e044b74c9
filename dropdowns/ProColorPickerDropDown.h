// A drop-down edit whose value is a colour: its edit area shows a box of the colour and the
// colour's text; the pop-up offers a palette, a honeycomb or a spectrum to choose from.
//
//   auto* pick = new TProColorPickerDropDown(form);
//   pick->SetColorSelectionStyle(csDiscrete);
//   pick->SetColorValueText(cvtHTML);     // "#FF0000" for clRed
//   pick->OnSelect = [](TObject*) { ... };
#pragma once

#include "dropdowns/ProColorPanels.h"
#include "dropdowns/ProColorSelector.h"
#include "dropdowns/ProDropDown.h"
#include "dropdowns/ProItemLayout.h"
#include "dropdowns/ProItemSelector.h"

#include <functional>
#include <string>

enum TColorSelectionStyle { csList, csDiscrete, csColorCube, csSpectrum };
enum TColorValueText { cvtNone, cvtHex, cvtWebName, cvtRGB, cvtHTML };

class TColorItem : public TCollectionItem {
public:
  explicit TColorItem(TCollection* Collection) : TCollectionItem(Collection) {}
  void Assign(const TPersistent* Source) override;
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }

private:
  std::string FCaption;
  TColor FColor = clNone;
  std::string FHint;
  bool FEnabled = true;
};

class TColorItems : public TCollectionOf<TColorItem> {
public:
  TColorItems() : TCollectionOf<TColorItem>(nullptr) {}
  TNotifyEvent OnChange;
};

using TDrawSelectedColorEvent = std::function<void(TObject* Sender, TCanvas& Canvas, TRect& R)>;
using TDrawColorEvent = std::function<void(TObject* Sender, TCanvas& Canvas, TRect& R, int Index)>;

// The web colour name of an RGB value ("clWebRed"), or "" when none has it.
std::string WebColorName(TColor RGBColor);
// The named web colours in table order, with their CSS colours as $BBGGRR.
struct TWebColor {
  const char* Name;
  TColor Color;
};
const TWebColor* WebColors(int& Count);
// A colour's text by form; system colours are resolved first except for the hexadecimal form.
std::string ColorValueText(TColor Color, TColorValueText Form);

class TTimer;

class TProColorPickerDropDown : public TProCustomDropDown {
public:
  explicit TProColorPickerDropDown(TComponent* AOwner);
  ~TProColorPickerDropDown() override;
  void PublishSettings(TPublishedSettings& P) override;
  // No "Text": its value is the chosen colour.
  bool PublishesText() const override { return false; }

  TColorSelectionStyle ColorSelectionStyle() const { return FColorSelectionStyle; }
  void SetColorSelectionStyle(TColorSelectionStyle Value);
  TColorItems& Colors() { return FColors; }
  void SetColors(const TColorItems& Value) { FColors.Assign(&Value); }
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  TColor SelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(TColor Value);
  std::string SelectedColorText() const { return GetSelectedColorText(); }
  int Columns() const { return FColumns; }
  void SetColumns(int Value) { FColumns = Value; }
  TItemLayout Layout() const { return FLayout; }
  void SetLayout(TItemLayout Value) { FLayout = Value; }
  int ColorBoxWidth() const { return FColorBoxWidth; }
  void SetColorBoxWidth(int Value) { FColorBoxWidth = Value; }
  int ColorBoxHeight() const { return FColorBoxHeight; }
  void SetColorBoxHeight(int Value) { FColorBoxHeight = Value; }
  TColorValueText ColorValueText() const { return FColorValueText; }
  void SetColorValueText(TColorValueText Value);
  bool ShowText() const { return FShowText; }
  void SetShowText(bool Value);
  void AddDefaultColors();
  TItemAppearance& ItemAppearance() { return FItemAppearance; }
  void SetItemAppearance(const TItemAppearance& Value) { FItemAppearance.Assign(&Value); }
  TProCustomItemSelector* ItemSelector() const { return FItemSelector; }
  // The type-ahead text, kept for 500 ms from its first key.
  const std::string& CurSearch() const { return FCurSearch; }

  TCustomColorSelector* Palette() const { return FColorSelector; }
  TProColorCubePanel* Cube() const { return FColorCubePanel; }
  TProColorSpectrumPanel* Spectrum() const { return FSpectrumPanel; }

  TNotifyEvent OnSelect;
  TDrawSelectedColorEvent OnDrawSelectedColor;
  TDrawColorEvent OnDrawColor;

  void SetComponentStyle(TZUZStyle AStyle) override;
  void SetSelectionColorStyle(TSelectionColorStyle Value) override;
  void CreateDropDownForm() override;
  void DoBeforeDropDown() override;
  void PlaceDropDownControl() override;
  void SizeDropDown() override;
  void CloseDropDown(bool Cancelled) override;
  void HandleMouseWheelDown() override;
  void HandleMouseWheelUp() override;
  virtual std::string GetSelectedColorText() const;

protected:
  bool LooksThroughList() const override { return true; }
  TListChoice ListChoice() const override { return {FItemIndex, static_cast<std::int64_t>(FSelectedColor)}; }
  void TellChoice() override;
  void WMKeyDown(TMessage& Message) override;
  void PaintOver(TCanvas& Canvas) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // The content of the current style, created once on need.
  TControl* PrepareContent();
  void ConfigureContent();
  void PaletteSelect();
  void PanelSelect(TColor Color);
  TControl* Content() const;

  void ListSelect();
  void ListKeyDown(std::uint16_t Key, TShiftState Shift);
  // A choice from the pop-up, a key or the wheel: the named item (-1: none) and, for none, the
  // colour. Only another choice than the one shown is told, once.
  void Take(int Item, TColor Color);
  // Before a move of the closed list or palette: it starts from the drop-down's own choice, which
  // code may have set since it last showed (or it never showed).
  void ListFromChoice();
  void PaletteFromChoice();
  void WheelStep(bool Next);
  // Runs an action on a content control without its selection closing the pop-up.
  template <class F> void Internally(F&& Action) {
    FInternalCall = true;
    Action();
    FInternalCall = false;
  }

  TProCustomItemSelector* FItemSelector = nullptr;
  TItemAppearance FItemAppearance;
  std::string FCurSearch;
  TTimer* FKeyTimer = nullptr;
  TCustomColorSelector* FColorSelector = nullptr;
  TProColorCubePanel* FColorCubePanel = nullptr;
  TProColorSpectrumPanel* FSpectrumPanel = nullptr;
  bool FInternalCall = false;
  int FOldItemIndex = -1;
  TColor FOldSelectedColor = clNone;
  TColorSelectionStyle FColorSelectionStyle = csList;
  TColorItems FColors;
  int FItemIndex = -1;
  int FColumns = 1;
  TItemLayout FLayout = ilCaptionRight;
  int FColorBoxWidth = 14, FColorBoxHeight = 14;
  TColorValueText FColorValueText = cvtNone;
  bool FShowText = true;
  TColor FSelectedColor = clNone;
};
