// Themed parts through QStyle, painted with the canvas's own painter so that its origin and clip
// apply; and turned text.
#include "platform/ui/ThemeDraw.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/GraphicsImpl.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>

#include <array>
#include <cctype>
#include <cstdlib>

// The kinds a theme handle can stand for; OpenThemeData picks one and DrawThemeBackground switches
// on it.
enum class TThemeClass { Button, ComboBox, Spin, Tab, Progress, Header };

struct TThemeData {
  TThemeClass Class;
};

namespace {

// Matching ignores case and spaces, so "Combo Box" finds ComboBox; anything else must equal a name
// below exactly.
bool ClassOf(std::string name, TThemeClass& out) {
  std::string lower;
  for (char c : name)
    if (c != ' ') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::array<std::pair<const char*, TThemeClass>, 6> known{
      {{"button", TThemeClass::Button},
       {"header", TThemeClass::Header},
       {"combobox", TThemeClass::ComboBox},
       {"spin", TThemeClass::Spin},
       {"tab", TThemeClass::Tab},
       {"progress", TThemeClass::Progress}}};
  for (const auto& [n, c] : known)
    if (lower == n) {
      out = c;
      return true;
    }
  return false;
}

QStyle* Style() {
  // Null when the process has no QApplication, so every call that needs a style fails.
  return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
}

// Common option fields: palette of the state's colour group and the rectangle.
void Prepare(QStyleOption& opt, const TRect& r, bool enabled, bool hot, bool pressed) {
  opt.rect = ToQRect(r);
  // The palette and state are rebuilt from scratch each time, so nothing carries over between
  // parts.
  opt.palette = QApplication::palette();
  opt.direction = Qt::LeftToRight;
  opt.state = QStyle::State_None;
  if (enabled) {
    opt.state |= QStyle::State_Enabled;
  } else {
    // A disabled part takes the Disabled colour group, and hot and pressed are ignored below.
    opt.palette.setCurrentColorGroup(QPalette::Disabled);
  }
  if (hot && enabled) opt.state |= QStyle::State_MouseOver;
  // Each part ends up either Sunken or Raised, never both and never neither.
  if (pressed && enabled)
    opt.state |= QStyle::State_Sunken;
  else
    opt.state |= QStyle::State_Raised;
}

// States 1 normal, 2 hot, 3 pressed, 4 disabled (the push, drop-down and spin numbering).
void PrepareButtonState(QStyleOption& opt, const TRect& r, int state) {
  Prepare(opt, r, state != 4, state == 2, state == 3);
}

void Bevel(QStyle& style, QPainter& p, const TRect& r, int state, bool defaulted = false) {
  QStyleOptionButton opt;
  PrepareButtonState(opt, r, state);
  // A defaulted button keeps the normal state and adds only the default feature.
  if (defaulted) opt.features |= QStyleOptionButton::DefaultButton;
  style.drawControl(QStyle::CE_PushButtonBevel, &opt, &p);
}

void Arrow(QStyle& style, QPainter& p, const TRect& r, int state, QStyle::PrimitiveElement arrow) {
  QStyleOption opt;
  PrepareButtonState(opt, r, state);
  // The arrow is a square of half the shorter side, at least 5 pixels, centred: a 20x16 rect gives
  // side 8 at Left+6, Top+4.
  const int side = std::max(5, std::min(r.Width(), r.Height()) / 2);
  opt.rect = QRect(r.Left + (r.Width() - side) / 2, r.Top + (r.Height() - side) / 2, side, side);
  // When pressed, the arrow moves one pixel down and right along with the sunken bevel.
  if (state == 3) opt.rect.translate(1, 1);
  style.drawPrimitive(arrow, &opt, &p);
}

bool DrawButtonClass(QStyle& style, QPainter& p, int part, int state, const TRect& r) {
  switch (part) {
  case BP_PUSHBUTTON:
    if (state < PBS_NORMAL || state > PBS_DEFAULTED) return false;
    Bevel(style, p, r, state == PBS_DEFAULTED ? PBS_NORMAL : state, state == PBS_DEFAULTED);
    return true;
  case BP_CHECKBOX:
  case BP_RADIOBUTTON: {
    // States come in runs of four (normal, hot, pressed, disabled) for each check state. For
    // example, state 6 gives group 1 (checked) and inGroup 2 (hot).
    const int last = part == BP_CHECKBOX ? CBS_MIXEDDISABLED : RBS_CHECKEDDISABLED;
    if (state < 1 || state > last) return false;
    const int group = (state - 1) / 4; // 0 unchecked, 1 checked, 2 mixed
    const int inGroup = (state - 1) % 4 + 1;
    QStyleOptionButton opt;
    PrepareButtonState(opt, r, inGroup);
    // Prepare adds Raised to every part that is not pressed; the indicator drops it and keeps only
    // Sunken when pressed.
    opt.state &= ~QStyle::State_Raised;
    opt.state |= group == 0 ? QStyle::State_Off : group == 1 ? QStyle::State_On : QStyle::State_NoChange;
    style.drawPrimitive(part == BP_CHECKBOX ? QStyle::PE_IndicatorCheckBox : QStyle::PE_IndicatorRadioButton,
                        &opt, &p);
    return true;
  }
  default:
    return false;
  }
}

bool DrawTabClass(QStyle& style, QPainter& p, int part, int state, const TRect& r) {
  // The pane ignores the state and is always drawn enabled and at rest.
  if (part == TABP_PANE) {
    QStyleOptionTabWidgetFrame opt;
    Prepare(opt, r, true, false, false);
    style.drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &p);
    return true;
  }
  if (part != TABP_TABITEM || state < TIS_NORMAL || state > TIS_FOCUSED) return false;
  QStyleOptionTab opt;
  // A tab is never drawn pressed.
  Prepare(opt, r, state != TIS_DISABLED, state == TIS_HOT, false);
  opt.shape = QTabBar::RoundedNorth;
  // Each tab is drawn as a top-edge tab in the middle of a row, whatever its real place.
  opt.position = QStyleOptionTab::Middle;
  if (state == TIS_SELECTED || state == TIS_FOCUSED) opt.state |= QStyle::State_Selected;
  // A focused tab is drawn selected as well.
  if (state == TIS_FOCUSED) opt.state |= QStyle::State_HasFocus;
  style.drawControl(QStyle::CE_TabBarTabShape, &opt, &p);
  return true;
}

// Header items (1, and 3 for the item right of the others) in states 1 normal, 2 hot, 3 pressed.
// The hot item gets a light wash of the highlight colour over the section, so it shows in any style.
bool DrawHeaderClass(QStyle& style, QPainter& p, int part, int state, const TRect& r) {
  if ((part != 1 && part != 3) || state < 1 || state > 3) return false;
  QStyleOptionHeader opt;
  Prepare(opt, r, true, state == 2, state == 3);
  opt.orientation = Qt::Horizontal;
  style.drawControl(QStyle::CE_HeaderSection, &opt, &p);
  if (state == 2) {
    QColor wash = opt.palette.color(QPalette::Highlight);
    // An alpha of 48 out of 255 lets about a fifth of the highlight show over the section.
    wash.setAlpha(48);
    p.fillRect(opt.rect, wash);
  }
  return true;
}

bool DrawProgressClass(QStyle& style, QPainter& p, int part, const TRect& r) {
  QStyleOptionProgressBar opt;
  Prepare(opt, r, true, false, false);
  // The bar is drawn horizontal even for the vertical parts.
  opt.state |= QStyle::State_Horizontal;
  opt.minimum = 0;
  // With a range of 0 to 1, progress 0 draws the bare groove and 1 fills the whole rectangle with
  // contents.
  opt.maximum = 1;
  switch (part) {
  case PP_BAR:
  case PP_BARVERT:
    opt.progress = 0;
    style.drawControl(QStyle::CE_ProgressBarGroove, &opt, &p);
    return true;
  case PP_CHUNK:
  case PP_CHUNKVERT:
    opt.progress = 1;
    style.drawControl(QStyle::CE_ProgressBarContents, &opt, &p);
    return true;
  default:
    return false;
  }
}

} // namespace

// The control is ignored. The list is split at ';' and the first name that matches wins, so
// "Foo;Button" gives Button. The heap handle must be released with CloseThemeData.
HTHEME OpenThemeData(const TControl*, const std::string& classList) {
  if (!Style()) return nullptr;
  std::size_t start = 0;
  // The test uses <= so the last piece is also read; after it, start passes the size and the loop
  // ends.
  while (start <= classList.size()) {
    std::size_t end = classList.find(';', start);
    if (end == std::string::npos) end = classList.size();
    TThemeClass c;
    if (ClassOf(classList.substr(start, end - start), c)) return new TThemeData{c};
    start = end + 1;
  }
  return nullptr;
}

void CloseThemeData(HTHEME theme) {
  delete theme;
}

bool DrawThemeBackground(HTHEME theme, TCanvas& canvas, int partId, int stateId, const TRect& r,
                         const TRect* clip) {
  QStyle* style = Style();
  // False only when there is no handle or no style.
  if (!theme || !style) return false;
  QPainter* p = canvas.impl().Painter();
  // A canvas without a painter, or an empty rectangle, draws nothing but still answers true.
  if (!p || r.IsEmpty()) return true;
  // Saving first keeps the composition mode and clip set here from reaching the canvas's later
  // drawing.
  p->save();
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The clip narrows the canvas's own clip instead of replacing it.
  if (clip) p->setClipRect(ToQRect(*clip), Qt::IntersectClip);
  bool ok = false;
  switch (theme->Class) {
  case TThemeClass::Button:
    ok = DrawButtonClass(*style, *p, partId, stateId, r);
    break;
  case TThemeClass::ComboBox:
    // A combo box draws only its drop-down button: a bevel with a down arrow on top.
    if (partId == CP_DROPDOWNBUTTON && stateId >= CBXS_NORMAL && stateId <= CBXS_DISABLED) {
      Bevel(*style, *p, r, stateId);
      Arrow(*style, *p, r, stateId, QStyle::PE_IndicatorArrowDown);
      ok = true;
    }
    break;
  case TThemeClass::Spin:
    if ((partId == SPNP_UP || partId == SPNP_DOWN) && stateId >= UPS_NORMAL && stateId <= UPS_DISABLED) {
      Bevel(*style, *p, r, stateId);
      Arrow(*style, *p, r, stateId,
            partId == SPNP_UP ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown);
      ok = true;
    }
    break;
  case TThemeClass::Tab:
    ok = DrawTabClass(*style, *p, partId, stateId, r);
    break;
  case TThemeClass::Progress:
    ok = DrawProgressClass(*style, *p, partId, r);
    break;
  case TThemeClass::Header:
    ok = DrawHeaderClass(*style, *p, partId, stateId, r);
    break;
  }
  p->restore();
  return ok;
}

void TextOutRotated(TCanvas& canvas, int x, int y, int escapement, const std::string& text) {
  // The escapement is in tenths of a degree, folded into 0..3599: -900 becomes 2700 and 3600
  // becomes 0.
  const int angle = ((escapement % 3600) + 3600) % 3600;
  if (angle == 0) {
    // Unturned text takes the canvas's ordinary path.
    canvas.TextOut(x, y, text);
    return;
  }
  QPainter* p = canvas.impl().Painter();
  if (!p || text.empty()) return;
  const int width = canvas.TextWidth(text);
  const int height = canvas.TextHeight(text);
  p->save();
  // The turn is about (x, y), which stays the top-left of the text.
  p->translate(x, y);
  p->rotate(-angle / 10.0); // Qt turns clockwise, escapements count counter-clockwise
  PrepareTextPainter(canvas, *p);
  // The opaque box has the unturned text's extent and turns with it.
  if (canvas.BkMode() == OPAQUE) p->fillRect(QRect(0, 0, width, height), ToQColor(canvas.BkColor()));
  // The baseline is set at the ascent so that y is the top of the text, as with TextOut.
  if (FontsAvailable()) p->drawText(QPoint(0, canvas.impl().Metrics().ascent()), TextFor(canvas, text));
  p->restore();
}
