// Types of the cell model and of cell painting that the base grid, its support lists and the
// string grid share: enumerations (in their file order), sets and event types.
#pragma once

#include "platform/EnumNames.h"
#include "platform/ui/Classes.h"

#include <functional>
#include <string>
#include <string_view>

// The kinds of cell editor. FilterEditChar and PasteEditText switch on them; any kind
// FilterEditChar does not list has every typed key dropped.
enum TEditorType {
  edNormal,
  edSpinEdit,
  edComboEdit,
  edComboList,
  edEditBtn,
  edCheckBox,
  edDateEdit,
  edDateEditUpDown,
  edTimeEdit,
  edButton,
  edDataCheckBox,
  edNumeric,
  edPositiveNumeric,
  edFloat,
  edCapital,
  edMixedCase,
  edPassword,
  edUnitEditBtn,
  edLowerCase,
  edUpperCase,
  edFloatSpinEdit,
  edTimeSpinEdit,
  edDateSpinEdit,
  edNumericEditBtn,
  edFloatEditBtn,
  edCustom,
  edRichEdit,
  edNone,
  edDateTimeEdit,
  edValidChars,
  edTrackbarDropDown,
  edMemoDropDown,
  edCalculatorDropDown,
  edTimePickerDropDown,
  edDetailDropDown,
  edGridDropDown,
  edColorPickerDropDown,
  edImagePickerDropDown,
  edProGridDropDown,
  edPositiveFloat,
  edNumericUnitEditBtn,
  edFloatUnitEditBtn,
  edMaskEditBtn
};
// The names follow the enumerators in the same order, so a new value needs its name added at the
// same position.
VELMARIC_ENUM_NAMES(TEditorType, "edNormal", "edSpinEdit", "edComboEdit", "edComboList", "edEditBtn",
                    "edCheckBox", "edDateEdit", "edDateEditUpDown", "edTimeEdit", "edButton",
                    "edDataCheckBox", "edNumeric", "edPositiveNumeric", "edFloat", "edCapital", "edMixedCase",
                    "edPassword", "edUnitEditBtn", "edLowerCase", "edUpperCase", "edFloatSpinEdit",
                    "edTimeSpinEdit", "edDateSpinEdit", "edNumericEditBtn", "edFloatEditBtn", "edCustom",
                    "edRichEdit", "edNone", "edDateTimeEdit", "edValidChars", "edTrackbarDropDown",
                    "edMemoDropDown", "edCalculatorDropDown", "edTimePickerDropDown", "edDetailDropDown",
                    "edGridDropDown", "edColorPickerDropDown", "edImagePickerDropDown", "edProGridDropDown",
                    "edPositiveFloat", "edNumericUnitEditBtn", "edFloatUnitEditBtn", "edMaskEditBtn");

// The column calculations, with acNONE as ordinal 0 so that a zero-initialised value means no
// calculation.
enum TColumnCalcType {
  acNONE,
  acSUM,
  acAVG,
  acCOUNT,
  acMIN,
  acMAX,
  acSPREAD,
  acCUSTOM,
  acDISTINCT,
  acSTDDEV
};
VELMARIC_ENUM_NAMES(TColumnCalcType, "acNONE", "acSUM", "acAVG", "acCOUNT", "acMIN", "acMAX", "acSPREAD",
                    "acCUSTOM", "acDISTINCT", "acSTDDEV");

enum TVAlignment { vtaTop, vtaCenter, vtaBottom };
VELMARIC_ENUM_NAMES(TVAlignment, "vtaTop", "vtaCenter", "vtaBottom");

enum TCellGradientDirection { GradientVertical, GradientHorizontal };
VELMARIC_ENUM_NAMES(TCellGradientDirection, "GradientVertical", "GradientHorizontal");

// The ordinals 0 to 3 become the bits of TCellBorders: cbRight (2) is bit value 4.
enum TCellBorder { cbTop, cbLeft, cbRight, cbBottom };
VELMARIC_ENUM_NAMES(TCellBorder, "cbTop", "cbLeft", "cbRight", "cbBottom");

enum TGridSelectionStyle { ssDefault, ssVista, ssWin7, ssOffice2007 };
VELMARIC_ENUM_NAMES(TGridSelectionStyle, "ssDefault", "ssVista", "ssWin7", "ssOffice2007");

// These values are combined through THoverRowCells.
enum THoverRowCell { hcNormal, hcFixed, hcSelected };
VELMARIC_ENUM_NAMES(THoverRowCell, "hcNormal", "hcFixed", "hcSelected");

// The ways a column's text can be compared when sorting.
enum TSortStyle {
  ssAutomatic,
  ssAlphabetic,
  ssNumeric,
  ssDate,
  ssAlphaNoCase,
  ssAlphaCase,
  ssShortDateEU,
  ssShortDateUS,
  ssCustom,
  ssFinancial,
  ssAnsiAlphaCase,
  ssAnsiAlphaNoCase,
  ssRaw,
  ssHTML,
  ssImages,
  ssCheckBox,
  ssDateTime,
  ssTime,
  ssAlphaNumeric,
  ssAlphaNumericNoCase
};
VELMARIC_ENUM_NAMES(TSortStyle, "ssAutomatic", "ssAlphabetic", "ssNumeric", "ssDate", "ssAlphaNoCase",
                    "ssAlphaCase", "ssShortDateEU", "ssShortDateUS", "ssCustom", "ssFinancial",
                    "ssAnsiAlphaCase", "ssAnsiAlphaNoCase", "ssRaw", "ssHTML", "ssImages", "ssCheckBox",
                    "ssDateTime", "ssTime", "ssAlphaNumeric", "ssAlphaNumericNoCase");

// A set of enumeration values: bit i stands for the value of ordinal i.
template <class E> class TEnumSet {
public:
  constexpr TEnumSet() = default;
  // Each listed value is ORed in, so a repeated value changes nothing; {cbTop, cbBottom} gives
  // bits 1 | 8 = 9.
  constexpr TEnumSet(std::initializer_list<E> values) {
    for (E v : values)
      FBits |= Bit(v);
  }
  // The bits are taken as given, with no check against the enumeration's range.
  static constexpr TEnumSet FromBits(unsigned bits) {
    TEnumSet s;
    s.FBits = bits;
    return s;
  }
  constexpr bool Contains(E v) const { return (FBits & Bit(v)) != 0; }
  constexpr void Include(E v) { FBits |= Bit(v); }
  // Clears only the value's bit; excluding a value that is absent leaves the set unchanged.
  constexpr void Exclude(E v) { FBits &= ~Bit(v); }
  constexpr unsigned Bits() const { return FBits; }
  // Two sets are equal exactly when their bit patterns are equal.
  constexpr bool operator==(const TEnumSet&) const = default;

private:
  // The ordinal must stay below the bit width of unsigned for the shift to be defined, so only
  // small enumerations fit a set.
  static constexpr unsigned Bit(E v) { return 1u << static_cast<unsigned>(v); }
  // Zero is the empty set, which the default constructor gives.
  unsigned FBits = 0;
};

using THoverRowCells = TEnumSet<THoverRowCell>;
using TCellBorders = TEnumSet<TCellBorder>;

// The undo/redo event names the base grid only through pointers, so a declaration is enough here.
class TBaseGrid;

using TGetDisplTextEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
// The wide form of a cell text, as UTF-8 (the "|\" encoding decoded).
using TGetDisplWideTextEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TProGridUndoRedoEvent = std::function<void(TObject* Sender, TBaseGrid* Grid, int Col, int Row,
                                                 const std::string& OrigValue, const std::string& NewValue)>;
using TImageChangeEvent = std::function<void(TObject* Sender, int Acol, int Arow)>;
using TIsDesigningEvent = std::function<void(TObject* Sender, bool& IsDesigning)>;
