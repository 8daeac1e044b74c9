// Settings objects of the string grid held as data with their defaults: grouping, the look of
// check boxes and fixed cells, the background, balloons, modified marks and sort indicators. Each
// copies from another of its class only.
#pragma once

#include "platform/Colors.h"
#include "platform/Persistent.h"
#include "platform/ui/Graphics.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Expands each (type, name, default) entry to a getter N() and a setter SetN that store straight
// into the field F##N, with no range check and no notification; the default is not used here. For
// example X(int, Row, 0) yields Row() and SetRow(int) over FRow.
#define VELMARIC_SETTINGS_ACCESS(T, N, D)                                                                    \
  T N() const {                                                                                              \
    return F##N;                                                                                             \
  }                                                                                                          \
  void Set##N(T Value) {                                                                                     \
    F##N = Value;                                                                                            \
  }
// Declares the backing field F##N with the list's default as its initializer, so a new object
// starts at the defaults before any Assign.
#define VELMARIC_SETTINGS_FIELD(T, N, D) T F##N = D;
// Copies one field from o. It only compiles inside a function that has a pointer named o to an
// object of the same class, which each Assign below sets up with dynamic_cast before it expands a
// list with this macro.
#define VELMARIC_SETTINGS_COPY(T, N, D) F##N = o->F##N;

// Copied by Assign (type, name, default), then the ones Assign leaves alone.
#define VELMARIC_GROUPING_COPIED(X)                                                                          \
  X(std::string, GroupCountFormat, "")                                                                       \
  X(TColor, HeaderColor, clNone)                                                                             \
  X(TColor, HeaderColorTo, clNone)                                                                           \
  X(TColor, HeaderTextColor, clNone)                                                                         \
  X(bool, HeaderUnderline, false)                                                                            \
  X(bool, MergeHeader, false)                                                                                \
  X(bool, MergeSummary, false)                                                                               \
  X(bool, ShowGroupCount, false)                                                                             \
  X(TColor, SummaryColor, clNone)                                                                            \
  X(TColor, SummaryColorTo, clNone)                                                                          \
  X(TColor, SummaryTextColor, clNone)                                                                        \
  X(bool, SummaryLine, false)                                                                                \
  X(bool, AutoCheckGroup, false)                                                                             \
  X(bool, AutoSelectGroup, false)
// These five get accessors and fields like the copied ones but no copy step. Assigning a grouping
// whose Summary is true to a fresh one leaves the target's Summary false, and its line widths and
// line colours stay at whatever it had.
#define VELMARIC_GROUPING_KEPT(X)                                                                            \
  X(bool, Summary, false)                                                                                    \
  X(int, SummaryLineWidth, 2)                                                                                \
  X(int, HeaderLineWidth, 2)                                                                                 \
  X(TColor, SummaryLineColor, 0xFF0000)                                                                      \
  X(TColor, HeaderLineColor, 0xFF0000)

// Grouping options kept as plain values. The class does no grouping itself, and setting a value
// tells no one, so whatever reads these must read them again after a change.
class TGrouping : public TPersistent {
public:
  VELMARIC_GROUPING_COPIED(VELMARIC_SETTINGS_ACCESS)
  VELMARIC_GROUPING_KEPT(VELMARIC_SETTINGS_ACCESS)
  void Assign(const TPersistent* Source) override {
    // A source of another class, or a null source, fails the cast, and Assign then returns with
    // every field as it was.
    auto* o = dynamic_cast<const TGrouping*>(Source);
    if (!o) return;
    // Only the fourteen fields of the copied list are taken here.
    VELMARIC_GROUPING_COPIED(VELMARIC_SETTINGS_COPY)
  }

private:
  // Fields of both lists, each starting at its list default.
  VELMARIC_GROUPING_COPIED(VELMARIC_SETTINGS_FIELD)
  VELMARIC_GROUPING_KEPT(VELMARIC_SETTINGS_FIELD)
};

// (TControlStyle names the platform's control flags, hence the prefix.)
enum TGridControlStyle { csClassic, csFlat, csWinXP, csBorland, csZUZ, csGlyph, csTheme };

// Look of the in-cell controls and of the fixed cells as (type, name, default). These colours are
// what a new object starts with; Init writes a different set for the hover and pressed gradients.
#define VELMARIC_CONTROL_LOOK(X)                                                                             \
  X(TGridControlStyle, ControlStyle, csTheme)                                                                \
  X(int, CheckSize, 15)                                                                                      \
  X(int, RadioSize, 10)                                                                                      \
  X(TColor, Color, 0x000000)                                                                                 \
  X(TColor, CommentColor, 0x0000FF)                                                                          \
  X(bool, NoDisabledCheckRadioLook, false)                                                                   \
  X(bool, NoDisabledButtonLook, false)                                                                       \
  X(bool, CheckAlwaysActive, false)                                                                          \
  X(bool, RadioAlwaysActive, false)                                                                          \
  X(bool, FlatButton, false)                                                                                 \
  X(bool, ProgressXP, false)                                                                                 \
  X(bool, DropDownAlwaysVisible, false)                                                                      \
  X(bool, SpinButtonsAlwaysVisible, false)                                                                   \
  X(bool, FixedDropDownButton, false)                                                                        \
  X(int, DropDownCount, 8)                                                                                   \
  X(int, HintMaxWidth, 0)                                                                                    \
  X(int, ProgressMarginX, 2)                                                                                 \
  X(int, ProgressMarginY, 2)                                                                                 \
  X(TColor, ProgressBorderColor, 0x808080)                                                                   \
  X(TColor, FixedGradientFrom, clNone)                                                                       \
  X(TColor, FixedGradientTo, clNone)                                                                         \
  X(TColor, FixedGradientMirrorFrom, clNone)                                                                 \
  X(TColor, FixedGradientMirrorTo, clNone)                                                                   \
  X(TColor, FixedGradientHoverFrom, 0xFFFFFF)                                                                \
  X(TColor, FixedGradientHoverTo, 0x808080)                                                                  \
  X(TColor, FixedGradientHoverMirrorFrom, clNone)                                                            \
  X(TColor, FixedGradientHoverMirrorTo, clNone)                                                              \
  X(TColor, FixedGradientHoverBorder, 0xC0C0C0)                                                              \
  X(TColor, FixedGradientDownFrom, 0xC0C0C0)                                                                 \
  X(TColor, FixedGradientDownTo, 0x808080)                                                                   \
  X(TColor, FixedGradientDownMirrorFrom, clNone)                                                             \
  X(TColor, FixedGradientDownMirrorTo, clNone)                                                               \
  X(TColor, FixedGradientDownBorder, 0x808080)

// Like the plain accessor, but after storing, the setter calls OnChange with the setting's name as
// text, made by the # operator: SetCheckSize(20) stores 20, then calls OnChange("CheckSize"). It
// calls on every set, even when the value is unchanged, and only stores when OnChange is empty.
#define VELMARIC_LOOK_ACCESS(T, N, D)                                                                        \
  T N() const {                                                                                              \
    return F##N;                                                                                             \
  }                                                                                                          \
  void Set##N(T Value) {                                                                                     \
    F##N = Value;                                                                                            \
    if (OnChange) OnChange(#N);                                                                              \
  }

// Only declared here. TControlLook holds both through unique_ptr, so its destructor has to be
// defined where these classes are complete.
class THeaderAppearance;
class TFooterAppearance;

// Look of check boxes, radio buttons, spin and drop-down buttons, progress bars and the gradients
// of fixed cells. Its scalar setters report through OnChange; the glyph setters do not.
class TControlLook : public TPersistent {
public:
  VELMARIC_CONTROL_LOOK(VELMARIC_LOOK_ACCESS)
  // Told the name of each setting a setter stored (the owning grid takes the fixed-cell colours
  // and repaints for the style).
  std::function<void(std::string_view Name)> OnChange;
  TControlLook();
  // Declared out of line so the unique_ptr members are destroyed where THeaderAppearance and
  // TFooterAppearance are complete types, as unique_ptr needs.
  ~TControlLook() override;
  // Sets the initial colours; styles, sizes and switches stay. The hover and pressed From and To
  // colours start the other way round from the values a saved look leaves out.
  void Init() {
    // Writes the fields directly rather than through the setters, so OnChange is not called; a
    // caller that needs the grid to take the new colours must see to it itself.
    FColor = 0x000000;
    FCommentColor = 0x0000FF;
    FProgressBorderColor = 0x808080;
    // The chained assignment sets all four plain fixed-cell gradient colours to clNone in one
    // statement.
    FFixedGradientFrom = FFixedGradientTo = FFixedGradientMirrorFrom = FFixedGradientMirrorTo = clNone;
    // Of all the colours Init writes, only the hover and pressed From/To pairs differ from the
    // field defaults; the borders, mirrors, text, comment and progress colours match them.
    FFixedGradientHoverFrom = 0x808080;
    FFixedGradientHoverTo = 0xFFFFFF;
    FFixedGradientHoverMirrorFrom = FFixedGradientHoverMirrorTo = clNone;
    FFixedGradientHoverBorder = 0xC0C0C0;
    FFixedGradientDownFrom = 0x808080;
    FFixedGradientDownTo = 0xC0C0C0;
    FFixedGradientDownMirrorFrom = FFixedGradientDownMirrorTo = clNone;
    FFixedGradientDownBorder = 0x808080;
  }
  // Copies another look but its flat-button, XP progress, disabled-look and fixed drop-down
  // switches.
  void Assign(const TPersistent* Source) override;
  // Glyphs of the csGlyph style, copied in.
  const TBitmap& CheckedGlyph() const { return FCheckedGlyph; }
  // Each glyph setter copies the bitmap into the look's own field; none of them calls OnChange.
  void SetCheckedGlyph(const TBitmap& Value) { FCheckedGlyph = Value; }
  const TBitmap& UnCheckedGlyph() const { return FUnCheckedGlyph; }
  void SetUnCheckedGlyph(const TBitmap& Value) { FUnCheckedGlyph = Value; }
  const TBitmap& RadioOnGlyph() const { return FRadioOnGlyph; }
  void SetRadioOnGlyph(const TBitmap& Value) { FRadioOnGlyph = Value; }
  const TBitmap& RadioOffGlyph() const { return FRadioOffGlyph; }
  void SetRadioOffGlyph(const TBitmap& Value) { FRadioOffGlyph = Value; }
  // The header and footer bars the grid's drop-down editors copy when they open; set by copying.
  THeaderAppearance& DropDownHeader() { return *FDropDownHeader; }
  void SetDropDownHeader(const THeaderAppearance& Value);
  TFooterAppearance& DropDownFooter() { return *FDropDownFooter; }
  void SetDropDownFooter(const TFooterAppearance& Value);

private:
  // Scalar fields, each at its list default.
  VELMARIC_CONTROL_LOOK(VELMARIC_SETTINGS_FIELD)
  TBitmap FCheckedGlyph;
  TBitmap FUnCheckedGlyph;
  TBitmap FRadioOnGlyph;
  TBitmap FRadioOffGlyph;
  // The look owns both bars and destroys them with itself; callers only get references.
  std::unique_ptr<THeaderAppearance> FDropDownHeader;
  std::unique_ptr<TFooterAppearance> FDropDownFooter;
};

enum TBackGroundDisplay { bdTile, bdFixed, bdGradientHorz, bdGradientVert };
enum TBackGroundCells { bcNormal, bcFixed, bcAll };

// Background as (type, name, default): tiled over normal cells at offset 0, 0, with Color and
// ColorTo starting at the platform's window and button-face colours.
#define VELMARIC_BACKGROUND(X)                                                                               \
  X(TBackGroundDisplay, Display, bdTile)                                                                     \
  X(TBackGroundCells, Cells, bcNormal)                                                                       \
  X(int, Left, 0)                                                                                            \
  X(int, Top, 0)                                                                                             \
  X(TColor, Color, clWindow)                                                                                 \
  X(TColor, ColorTo, clBtnFace)

// Owns its picture, which the setter and Assign copy.
class TBackGround : public TPersistent {
public:
  // Plain accessors: setting a value stores it and tells no one.
  VELMARIC_BACKGROUND(VELMARIC_SETTINGS_ACCESS)
  const TBitmap& Bitmap() const { return FBitmap; }
  void SetBitmap(const TBitmap& Value) { FBitmap = Value; }
  // Takes all six listed values and the bitmap from another TBackGround; any other source leaves
  // this one unchanged.
  void Assign(const TPersistent* Source) override {
    auto* o = dynamic_cast<const TBackGround*>(Source);
    if (!o) return;
    VELMARIC_BACKGROUND(VELMARIC_SETTINGS_COPY)
    FBitmap = o->FBitmap;
  }

private:
  VELMARIC_BACKGROUND(VELMARIC_SETTINGS_FIELD)
  TBitmap FBitmap;
};

// Balloon colours and transparency, copied by TBalloonSettings::Assign after its switch and
// delays.
#define VELMARIC_BALLOON(X)                                                                                  \
  X(TColor, BackgroundColor, clNone)                                                                         \
  X(TColor, TextColor, clNone)                                                                               \
  X(int, Transparency, 0)
// Modified-cell mark: off by default, with its colour.
#define VELMARIC_SHOW_MODIFIED(X)                                                                            \
  X(bool, Enabled, false)                                                                                    \
  X(TColor, Color, 0x0000FF)
// Sort options as (type, name, default). The list names TSortBlankPosition and TIndexSortKey,
// which are declared further down; a macro body is only compiled where it expands, inside
// TSortSettings after those enums.
#define VELMARIC_SORT_SETTINGS(X)                                                                            \
  X(bool, Show, false)                                                                                       \
  X(int, Row, 0)                                                                                             \
  X(int, Column, -1)                                                                                         \
  X(bool, Descending, false)                                                                                 \
  X(bool, IndexShow, false)                                                                                  \
  X(TColor, IndexColor, 0x00FFFF)                                                                            \
  X(bool, FixedCols, false)                                                                                  \
  X(TColor, HeaderColor, clNone)                                                                             \
  X(TColor, HeaderColorTo, clNone)                                                                           \
  X(TColor, HeaderMirrorColor, clNone)                                                                       \
  X(TColor, HeaderMirrorColorTo, clNone)                                                                     \
  X(bool, Full, true)                                                                                        \
  X(bool, SingleColumn, false)                                                                               \
  X(bool, IgnoreBlanks, false)                                                                               \
  X(TSortBlankPosition, BlankPos, blFirst)                                                                   \
  X(bool, AutoFormat, true)                                                                                  \
  X(bool, NormalCellsOnly, false)                                                                            \
  X(bool, AutoColumnMerge, false)                                                                            \
  X(bool, InitDescending, false)                                                                             \
  X(bool, UndoSort, false)                                                                                   \
  X(bool, AutoSortForGrouping, true)                                                                         \
  X(TIndexSortKey, IndexSortKey, ikShift)
// Not copied by Assign.
#define VELMARIC_SORT_SETTINGS_KEPT(X)                                                                       \
  X(bool, SortOnVirtualCells, true)                                                                          \
  X(bool, IgnoreCase, false)
// Builds a whole settings class from a list: plain accessors, an Assign that copies every listed
// field from a source of the same class, and the fields at their defaults. Here it makes
// TShowModified only.
#define VELMARIC_PLAIN_SETTINGS_CLASS(Name, LIST)                                                            \
  class Name : public TPersistent {                                                                          \
  public:                                                                                                    \
    LIST(VELMARIC_SETTINGS_ACCESS)                                                                           \
    void Assign(const TPersistent* Source) override {                                                        \
      auto* o = dynamic_cast<const Name*>(Source);                                                           \
      if (!o) return;                                                                                        \
      LIST(VELMARIC_SETTINGS_COPY)                                                                           \
    }                                                                                                        \
                                                                                                             \
  private:                                                                                                   \
    LIST(VELMARIC_SETTINGS_FIELD)                                                                            \
  };

// Balloons over cells; switching them on or off is told to the grid, which makes or drops its
// balloon window. Assign copies the switch without telling.
// The delays, in milliseconds: how long the mouse rests on a cell before its balloon shows, how
// long moving on from a shown balloon waits before the next cell's, and how long a balloon stays
// (0: until the mouse moves on). -1 stands for the display's own; a lower value is taken as -1.
class TBalloonSettings : public TPersistent {
public:
  // Plain accessors for the colours and transparency; Transparency is stored as given, with no
  // clamp.
  VELMARIC_BALLOON(VELMARIC_SETTINGS_ACCESS)
  bool Enable() const { return FEnable; }
  // Stores and calls OnEnableChange only on a real change: SetEnable(true) twice in a row calls it
  // once, and setting the current value calls nothing.
  void SetEnable(bool Value) {
    if (Value == FEnable) return;
    FEnable = Value;
    if (OnEnableChange) OnEnableChange();
  }
  int InitialDelay() const { return FInitialDelay; }
  // std::max(-1, Value) keeps the floor: SetInitialDelay(-5) stores -1, while 0 and 300 are stored
  // as given. The other two delays work the same way.
  void SetInitialDelay(int Value) { FInitialDelay = std::max(-1, Value); }
  int ReshowDelay() const { return FReshowDelay; }
  void SetReshowDelay(int Value) { FReshowDelay = std::max(-1, Value); }
  int AutoHideDelay() const { return FAutoHideDelay; }
  void SetAutoHideDelay(int Value) { FAutoHideDelay = std::max(-1, Value); }
  // Copies the switch, the three delays and the balloon list from another TBalloonSettings; any
  // other source leaves this one unchanged.
  void Assign(const TPersistent* Source) override {
    auto* o = dynamic_cast<const TBalloonSettings*>(Source);
    if (!o) return;
    FEnable = o->FEnable;
    FInitialDelay = o->FInitialDelay;
    FReshowDelay = o->FReshowDelay;
    FAutoHideDelay = o->FAutoHideDelay;
    VELMARIC_BALLOON(VELMARIC_SETTINGS_COPY)
  }
  // Called by SetEnable after the new value is stored, so the handler reads the new Enable().
  std::function<void()> OnEnableChange;

private:
  bool FEnable = false;
  // All three delays start at -1.
  int FInitialDelay = -1, FReshowDelay = -1, FAutoHideDelay = -1;
  VELMARIC_BALLOON(VELMARIC_SETTINGS_FIELD)
};
VELMARIC_PLAIN_SETTINGS_CLASS(TShowModified, VELMARIC_SHOW_MODIFIED)
enum TSortBlankPosition { blFirst, blLast };
enum TSortDirection { sdAscending, sdDescending };
enum TIndexSortKey { ikShift, ikCtrl };
// Only pointed to here, so a declaration is enough.
class TProStringGrid;

// Sort indicators; owns its four glyphs, which setters and Assign copy.
class TSortSettings : public TPersistent {
public:
  // Plain accessors; Descending and Direction share the one field FDescending.
  VELMARIC_SORT_SETTINGS(VELMARIC_SETTINGS_ACCESS)
  VELMARIC_SORT_SETTINGS_KEPT(VELMARIC_SETTINGS_ACCESS)
  TSortDirection Direction() const { return FDescending ? sdDescending : sdAscending; }
  void SetDirection(TSortDirection Value) { FDescending = Value == sdDescending; }
  // Flips the flag; two calls in a row restore the direction.
  void ToggleDirection() { FDescending = !FDescending; }
  // The grid sorted (set by the grid); the string forms below sort it (ProGridSort.cpp).
  void SetGrid(TProStringGrid* Grid) { FGrid = Grid; }
  // "u3" / "d3" for column 3 up or down; with IndexShow "i;" and the sort keys.
  std::string SaveToString() const;
  // Reads what SaveToString writes and sorts by it; "Invalid sort settings specifier" for a text
  // of one character. An empty text does nothing.
  void LoadFromString(const std::string& Value);
  // No sort column and no keys; no row moves.
  void Remove();
  // Glyph accessors copy the bitmap in and tell no one.
  const TBitmap& UpGlyph() const { return FUpGlyph; }
  void SetUpGlyph(const TBitmap& Value) { FUpGlyph = Value; }
  const TBitmap& DownGlyph() const { return FDownGlyph; }
  void SetDownGlyph(const TBitmap& Value) { FDownGlyph = Value; }
  const TBitmap& IndexUpGlyph() const { return FIndexUpGlyph; }
  void SetIndexUpGlyph(const TBitmap& Value) { FIndexUpGlyph = Value; }
  const TBitmap& IndexDownGlyph() const { return FIndexDownGlyph; }
  void SetIndexDownGlyph(const TBitmap& Value) { FIndexDownGlyph = Value; }
  // Copies the sort list and the four glyphs but not SortOnVirtualCells, IgnoreCase or FGrid, so a
  // copy stays tied to its own grid and keeps its own case and virtual-cell switches.
  void Assign(const TPersistent* Source) override {
    auto* o = dynamic_cast<const TSortSettings*>(Source);
    if (!o) return;
    VELMARIC_SORT_SETTINGS(VELMARIC_SETTINGS_COPY)
    FUpGlyph = o->FUpGlyph;
    FDownGlyph = o->FDownGlyph;
    FIndexUpGlyph = o->FIndexUpGlyph;
    FIndexDownGlyph = o->FIndexDownGlyph;
  }

private:
  VELMARIC_SORT_SETTINGS(VELMARIC_SETTINGS_FIELD)
  VELMARIC_SORT_SETTINGS_KEPT(VELMARIC_SETTINGS_FIELD)
  TProStringGrid* FGrid = nullptr;
  TBitmap FUpGlyph;
  TBitmap FDownGlyph;
  TBitmap FIndexUpGlyph;
  TBitmap FIndexDownGlyph;
};
