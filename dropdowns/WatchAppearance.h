// Everything a clock face looks like: shape, fill, outline, marks, numbers, hands, centre point
// and the AM/PM box. A setter that changes a value fires OnChange; fonts and the picture are
// copied and always fire it.
#pragma once

#include "platform/Persistent.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"

#include <cstdint>
#include <functional>

// These enums are unscoped, so their enumerators are names in the enclosing scope. A new
// enumerator must not repeat another one's name in that scope.
enum TWatchShape { wsCircle, wsRect, wsRoundRect };
enum TTickMarks { tmAll, tmHours, tmQuartHours, tmNone };
enum THourMarkStyle { hmsLine, hmsQuartDblLine };
enum TPointerStyle { psLine, psShortLine, psPointer, psLineArrow };
enum TAMPMFrame { apRect, apRoundRect };
enum TWatchGradient { wgRadial, wgVertical, wgDiagonalForward, wgDiagonalBackward };

// Copying goes only through Assign and Reset, because plain copy and assignment are deleted.
class TWatchAppearance : public TPersistent {
public:
  TWatchAppearance();
  // The constructor's picture notice captures this. A member-wise copy would send the copy's
  // picture changes to the original.
  TWatchAppearance(const TWatchAppearance&) = delete;
  TWatchAppearance& operator=(const TWatchAppearance&) = delete;
  // Copies every field of another TWatchAppearance and fires OnChange once; any other source goes
  // to TPersistent.
  void Assign(const TPersistent* Source) override;
  // Every property back to the value a new appearance has (one OnChange at most).
  void Reset();

  int Size() const { return FSize; }
  void SetSize(int v) { Set(FSize, v); }
  TWatchShape Shape() const { return FShape; }
  void SetShape(TWatchShape v) { Set(FShape, v); }
  TColor BackgroundColor() const { return FBackgroundColor; }
  void SetBackgroundColor(TColor v) { Set(FBackgroundColor, v); }
  TColor BackgroundColorTo() const { return FBackgroundColorTo; }
  void SetBackgroundColorTo(TColor v) { Set(FBackgroundColorTo, v); }
  TWatchGradient BackgroundGradient() const { return FBackgroundGradient; }
  void SetBackgroundGradient(TWatchGradient v) { Set(FBackgroundGradient, v); }
  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor v) { Set(FBorderColor, v); }
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int v) { Set(FBorderWidth, v); }
  // Read-only here. A new image goes through SetPicture, which fires OnChange even for the same
  // image.
  const TPicture& Picture() const { return FPicture; }
  // Copies the bitmap into the picture and fires OnChange without comparing, unlike the one-line
  // setters.
  void SetPicture(const TBitmap& v);
  const TFont& HourFont() const { return FHourFont; }
  // Edits made through this reference go past the setters and fire no OnChange.
  TFont& HourFont() { return FHourFont; }
  // Copies the font and fires OnChange without comparing.
  void SetHourFont(const TFont& v);
  TColor HourColor() const { return FHourColor; }
  void SetHourColor(TColor v) { Set(FHourColor, v); }
  std::uint8_t HourMarkLength() const { return FHourMarkLength; }
  void SetHourMarkLength(std::uint8_t v) { Set(FHourMarkLength, v); }
  std::uint8_t HourMarkWidth() const { return FHourMarkWidth; }
  void SetHourMarkWidth(std::uint8_t v) { Set(FHourMarkWidth, v); }
  THourMarkStyle HourMarkStyle() const { return FHourMarkStyle; }
  void SetHourMarkStyle(THourMarkStyle v) { Set(FHourMarkStyle, v); }
  TColor MinuteColor() const { return FMinuteColor; }
  void SetMinuteColor(TColor v) { Set(FMinuteColor, v); }
  std::uint8_t MinuteMarkLength() const { return FMinuteMarkLength; }
  void SetMinuteMarkLength(std::uint8_t v) { Set(FMinuteMarkLength, v); }
  std::uint8_t MinuteMarkWidth() const { return FMinuteMarkWidth; }
  void SetMinuteMarkWidth(std::uint8_t v) { Set(FMinuteMarkWidth, v); }
  TTickMarks TickMarks() const { return FTickMarks; }
  void SetTickMarks(TTickMarks v) { Set(FTickMarks, v); }
  TColor HourPointer() const { return FHourPointer; }
  void SetHourPointer(TColor v) { Set(FHourPointer, v); }
  TColor HourPointerShadow() const { return FHourPointerShadow; }
  void SetHourPointerShadow(TColor v) { Set(FHourPointerShadow, v); }
  std::uint8_t HourPointerSize() const { return FHourPointerSize; }
  void SetHourPointerSize(std::uint8_t v) { Set(FHourPointerSize, v); }
  TColor MinutePointer() const { return FMinutePointer; }
  void SetMinutePointer(TColor v) { Set(FMinutePointer, v); }
  TColor MinutePointerShadow() const { return FMinutePointerShadow; }
  void SetMinutePointerShadow(TColor v) { Set(FMinutePointerShadow, v); }
  std::uint8_t MinutePointerSize() const { return FMinutePointerSize; }
  void SetMinutePointerSize(std::uint8_t v) { Set(FMinutePointerSize, v); }
  TColor SecondPointer() const { return FSecondPointer; }
  void SetSecondPointer(TColor v) { Set(FSecondPointer, v); }
  std::uint8_t SecondPointerSize() const { return FSecondPointerSize; }
  void SetSecondPointerSize(std::uint8_t v) { Set(FSecondPointerSize, v); }
  TPointerStyle PointerStyle() const { return FPointerStyle; }
  void SetPointerStyle(TPointerStyle v) { Set(FPointerStyle, v); }
  std::uint8_t CenterPointSize() const { return FCenterPointSize; }
  void SetCenterPointSize(std::uint8_t v) { Set(FCenterPointSize, v); }
  TColor CenterPointColor() const { return FCenterPointColor; }
  void SetCenterPointColor(TColor v) { Set(FCenterPointColor, v); }
  TColor CenterPointBorderColor() const { return FCenterPointBorderColor; }
  void SetCenterPointBorderColor(TColor v) { Set(FCenterPointBorderColor, v); }
  TColor CenterPointOuterBorderColor() const { return FCenterPointOuterBorderColor; }
  void SetCenterPointOuterBorderColor(TColor v) { Set(FCenterPointOuterBorderColor, v); }
  const TFont& AMPMFont() const { return FAMPMFont; }
  // As with the hour font, changes made through this reference send no notice.
  TFont& AMPMFont() { return FAMPMFont; }
  void SetAMPMFont(const TFont& v);
  TColor AMPMColor() const { return FAMPMColor; }
  void SetAMPMColor(TColor v) { Set(FAMPMColor, v); }
  TColor AMPMBorderColor() const { return FAMPMBorderColor; }
  void SetAMPMBorderColor(TColor v) { Set(FAMPMBorderColor, v); }
  TAMPMFrame AMPMFrame() const { return FAMPMFrame; }
  void SetAMPMFrame(TAMPMFrame v) { Set(FAMPMFrame, v); }
  // The AM/PM box's outline and fill stored without a change notice (the component styles).
  void StoreAMPMColors(TColor Border, TColor Fill) {
    // Calls no Changed, so listeners do not react. Assign and Reset still copy and overwrite these
    // two fields.
    FAMPMBorderColor = Border;
    FAMPMColor = Fill;
  }

  // May be empty. Changed checks it before calling, and Assign sets it aside during a copy.
  std::function<void()> OnChange;

private:
  // The equality test makes setting the current value silent: SetBorderWidth(4) on a new
  // appearance fires nothing. Both arguments deduce T, so each setter's parameter type must match
  // its field's type exactly.
  template <class T> void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    Changed();
  }
  // Every notice goes through here, so emptying OnChange is the one way to mute them all.
  void Changed() {
    if (OnChange) OnChange();
  }
  // These initializers are the defaults Reset restores, since Reset copies a newly built
  // appearance. The font sizes come from the constructor instead.
  int FSize = 0;
  TWatchShape FShape = wsCircle;
  TColor FBackgroundColor = clWhite, FBackgroundColorTo = clNone;
  TWatchGradient FBackgroundGradient = wgVertical;
  TColor FBorderColor = clBlack;
  int FBorderWidth = 4;
  // The constructor sets the picture's own OnChange to call Changed, so picture changes notify
  // through this object.
  TPicture FPicture;
  TFont FHourFont, FAMPMFont;
  TColor FHourColor = clBlack;
  // These fields are single bytes. An int above 255 passed to their setters wraps, so 300 becomes
  // 44.
  std::uint8_t FHourMarkLength = 0, FHourMarkWidth = 1;
  THourMarkStyle FHourMarkStyle = hmsLine;
  TColor FMinuteColor = clGray;
  std::uint8_t FMinuteMarkLength = 0, FMinuteMarkWidth = 1;
  TTickMarks FTickMarks = tmAll;
  TColor FHourPointer = clBlack, FHourPointerShadow = clBtnShadow;
  std::uint8_t FHourPointerSize = 4;
  TColor FMinutePointer = clBlack, FMinutePointerShadow = clBtnShadow;
  std::uint8_t FMinutePointerSize = 3;
  TColor FSecondPointer = clRed;
  std::uint8_t FSecondPointerSize = 1;
  TPointerStyle FPointerStyle = psLine;
  std::uint8_t FCenterPointSize = 4;
  TColor FCenterPointColor = clBlack, FCenterPointBorderColor = clNone, FCenterPointOuterBorderColor = clNone;
  TColor FAMPMColor = clWhite, FAMPMBorderColor = clBlack;
  TAMPMFrame FAMPMFrame = apRect;
};
