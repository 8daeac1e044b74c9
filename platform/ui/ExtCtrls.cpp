/*
 * Implements panels, shapes, images, link labels and timers on the program's canvas and control
 * classes. Painted controls draw in Paint and repaint through Invalidate whenever a setter, or an
 * attached pen, brush or picture, reports a change. The panel also realigns its children, because
 * its frame widths decide AlignRect. The link label renders its caption as rich text whose anchors
 * carry only their index; a click reports that index, and the caption is parsed again to find the
 * href or text. Timers register with the application, which calls Fire once the clock passes
 * DueMs.
 */
#include "platform/ui/ExtCtrls.h"

#include "platform/Clock.h"
#include "platform/ui/GraphicsQt.h"
#include "platform/ui/QtBridge.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Panel

void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetStyle(psSolid);
  // Right and Bottom are exclusive, so they are pulled in by one to draw on the last pixel row and
  // column, and restored at the end.
  --rect.Bottom;
  --rect.Right;
  // Each pass draws one ring and shrinks the rectangle by one on every side: width 2 on
  // (0,0,10,10) leaves (2,2,8,8).
  while (width-- > 0) {
    TPoint topRight{rect.Right, rect.Top};
    TPoint bottomLeft{rect.Left, rect.Bottom};
    canvas.Pen().SetColor(topColor);
    canvas.MoveTo(bottomLeft.X, bottomLeft.Y);
    canvas.LineTo(rect.Left, rect.Top);
    canvas.LineTo(topRight.X, topRight.Y);
    canvas.Pen().SetColor(bottomColor);
    canvas.LineTo(rect.Right, rect.Bottom);
    canvas.LineTo(bottomLeft.X - 1, bottomLeft.Y);
    InflateRect(rect, -1, -1);
  }
  ++rect.Bottom;
  ++rect.Right;
}

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(ControlStyle() | csAcceptsControls | csOpaque);
  SetColor(clBtnFace);
  SetBounds(0, 0, 185, 41);
}

void TPanel::Changed() {
  // Bevel and border widths feed AlignRect, so children are realigned before the repaint.
  Realign();
  Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut bevel) {
  FBevelOuter = bevel;
  Changed();
}
void TPanel::SetBevelInner(TBevelCut bevel) {
  FBevelInner = bevel;
  Changed();
}
void TPanel::SetBevelWidth(int width) {
  FBevelWidth = std::max(1, width);
  Changed();
}
void TPanel::SetBorderWidth(int width) {
  FBorderWidth = std::max(0, width);
  Changed();
}
void TPanel::SetAlignment(TAlignment alignment) {
  FAlignment = alignment;
  Invalidate();
}
void TPanel::SetVerticalAlignment(TVerticalAlignment alignment) {
  FVerticalAlignment = alignment;
  Invalidate();
}
void TPanel::SetShowCaption(bool show) {
  FShowCaption = show;
  Invalidate();
}

TRect TPanel::AlignRect() const {
  TRect r = ClientRect();
  int inset = FBorderWidth;
  // With border 2 and both bevels on at width 1, children sit 4 pixels in from each side.
  if (FBevelOuter != bvNone) inset += FBevelWidth;
  if (FBevelInner != bvNone) inset += FBevelWidth;
  InflateRect(r, -inset, -inset);
  return r;
}

void TPanel::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  auto edge = [&](TBevelCut bevel) {
    // Lowered swaps the colours so the shadow lies top-left; bvSpace draws a ring in the panel's
    // own colour.
    TColor top = bevel == bvLowered ? clBtnShadow : clBtnHighlight;
    TColor bottom = bevel == bvLowered ? clBtnHighlight : clBtnShadow;
    if (bevel == bvSpace) top = bottom = Color();
    Frame3D(c, r, top, bottom, FBevelWidth);
  };
  if (FBevelOuter != bvNone) edge(FBevelOuter);
  // Frame3D shrinks r on every call, so this order puts the border between the outer and inner
  // bevels, with the fill inside both.
  Frame3D(c, r, Color(), Color(), FBorderWidth);
  if (FBevelInner != bvNone) edge(FBevelInner);
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(Color());
  c.FillRect(r);
  std::string caption = Caption();
  if (!FShowCaption || caption.empty()) return;
  c.Font().Assign(Font());
  // A clear brush draws the caption over the fill with no background box of its own.
  c.Brush().SetStyle(bsClear);
  unsigned flags = DT_SINGLELINE | DT_EXPANDTABS;
  flags |= FAlignment == taCenter ? DT_CENTER : FAlignment == taRightJustify ? DT_RIGHT : DT_LEFT;
  flags |= FVerticalAlignment == taVerticalCenter ? DT_VCENTER
           : FVerticalAlignment == taAlignBottom  ? DT_BOTTOM
                                                  : DT_TOP;
  DrawText(c, caption, r, flags);
}

// ---------------------------------------------------------------------------------------------
// Shape

TShape::TShape(TComponent* AOwner) : TGraphicControl(AOwner) {
  AttachPaintSurface();
  SetBounds(0, 0, 65, 65);
  FPen.OnChange = [this] { Invalidate(); };
  FBrush.OnChange = [this] { Invalidate(); };
}

void TShape::SetShape(TShapeType shape) {
  if (shape == FShape) return;
  FShape = shape;
  Invalidate();
}

void TShape::Paint() {
  TCanvas& c = Canvas();
  c.Pen().Assign(FPen);
  c.Brush().Assign(FBrush);
  int penWidth = FPen.Width();
  // The pen straddles the outline, so it is inset by half its width. A 65x65 shape with pen width
  // 3 draws (1,1,64,64); a zero-width pen uses the full size.
  int x = penWidth / 2, y = x;
  int w = Width() - penWidth + 1, h = Height() - penWidth + 1;
  if (penWidth == 0) {
    --w;
    --h;
  }
  int s = std::min(w, h);
  // Square kinds take the shorter side, centred along the longer: 100x60 with pen 1 gives a 60x60
  // figure at x=20.
  if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
    x += (w - s) / 2;
    y += (h - s) / 2;
    w = h = s;
  }
  switch (FShape) {
  case stRectangle:
  case stSquare:
    c.Rectangle(x, y, x + w, y + h);
    break;
  case stRoundRect:
  case stRoundSquare:
    // The corner ellipse is a quarter of the shorter side, also for a rounded rectangle that is
    // not square.
    c.RoundRect(x, y, x + w, y + h, s / 4, s / 4);
    break;
  case stEllipse:
  case stCircle:
    c.Ellipse(x, y, x + w, y + h);
    break;
  }
}

// ---------------------------------------------------------------------------------------------
// Image

void TPicture::Changed() {
  if (OnChange) OnChange();
}

bool TPicture::LoadFromFile(const std::string& path, std::string* error) {
  // OnChange fires only when the load succeeded.
  if (!FBitmap.LoadFromFile(path, error)) return false;
  Changed();
  return true;
}

void TPicture::Assign(const TBitmap& bitmap) {
  FBitmap.Assign(bitmap);
  Changed();
}

void TPicture::Clear() {
  FBitmap.SetSize(0, 0);
  Changed();
}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
  AttachPaintSurface();
  SetBounds(0, 0, 105, 105);
  // Any change of the picture resizes (under AutoSize) and repaints the image.
  FPicture.OnChange = [this] { PictureChanged(); };
}

void TImage::PictureChanged() {
  // An empty picture leaves the bounds as they are, even under AutoSize.
  if (FAutoSize && !FPicture.Empty()) SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
  Invalidate();
}

void TImage::SetStretch(bool stretch) {
  FStretch = stretch;
  Invalidate();
}
void TImage::SetCenter(bool center) {
  FCenter = center;
  Invalidate();
}
void TImage::SetProportional(bool proportional) {
  FProportional = proportional;
  Invalidate();
}
void TImage::SetTransparent(bool transparent) {
  FTransparent = transparent;
  Invalidate();
}
void TImage::SetAutoSize(bool autoSize) {
  // Runs the picture change at once, so turning AutoSize on fits the current picture now.
  FAutoSize = autoSize;
  PictureChanged();
}

TRect TImage::DestRect() const {
  int w = FPicture.Width(), h = FPicture.Height();
  int cw = ClientWidth(), ch = ClientHeight();
  // Proportional alone scales only a picture larger than the client in some direction; a smaller
  // one keeps its own size.
  if (FStretch || (FProportional && (w > cw || h > ch))) {
    // The side along the picture's longer dimension fills the client, then both shrink if the
    // other side overflows. 200x100 into 100x100 gives 100x50; 100x300 into 150x150 gives 50x150.
    if (FProportional && w > 0 && h > 0) {
      double xyaspect = double(w) / h;
      if (w > h) {
        w = cw;
        h = static_cast<int>(cw / xyaspect);
        if (h > ch) {
          h = ch;
          w = static_cast<int>(ch * xyaspect);
        }
      } else {
        h = ch;
        w = static_cast<int>(ch * xyaspect);
        if (w > cw) {
          w = cw;
          h = static_cast<int>(cw / xyaspect);
        }
      }
    } else {
      // Stretch without Proportional, or a picture with a zero side, fills the whole client.
      w = cw;
      h = ch;
    }
  }
  TRect r = Bounds(0, 0, w, h);
  // A picture larger than the client gets a negative offset, so it is cropped equally on both
  // sides.
  if (FCenter) OffsetRect(r, (cw - w) / 2, (ch - h) / 2);
  return r;
}

void TImage::Paint() {
  if (FPicture.Empty()) return;
  TBitmap& bitmap = FPicture.Bitmap();
  // Transparency is set on the bitmap at each paint, so the control's setting wins over the
  // bitmap's own.
  bitmap.SetTransparent(FTransparent);
  TRect dest = DestRect();
  if (dest.Width() == bitmap.Width() && dest.Height() == bitmap.Height())
    Canvas().Draw(dest.Left, dest.Top, bitmap);
  else
    Canvas().StretchDraw(dest, bitmap);
}

// ---------------------------------------------------------------------------------------------
// Link label

namespace {

struct TLinkPart {
  QString Href;
  QString Text;
};

// Splits the caption into the HTML shown and the links found (in order).
QString LinkMarkup(const std::string& caption, std::vector<TLinkPart>* links) {
  // The href value may be double-quoted, single-quoted or bare, and other attributes are skipped.
  // Tag names match in any case, and the link text may span lines.
  static const QRegularExpression anchor(
      R"re(<a(?:\s+href\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]*)))?[^>]*>(.*?)</a>)re",
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  QString text = QString::fromStdString(caption);
  QString html;
  qsizetype pos = 0;
  int index = 0;
  auto it = anchor.globalMatch(text);
  while (it.hasNext()) {
    auto m = it.next();
    // Text outside anchors is escaped, so any other tag shows literally.
    html += text.mid(pos, m.capturedStart() - pos).toHtmlEscaped();
    // A capture group that took no part is null, so this picks the quoting form actually used; an
    // anchor without href yields an empty href.
    QString href = !m.captured(1).isNull()   ? m.captured(1)
                   : !m.captured(2).isNull() ? m.captured(2)
                                             : m.captured(3);
    QString inner = m.captured(4);
    if (links) links->push_back({href, inner});
    // The real href is replaced by "#index", so a click reports only the link's position. The link
    // text is escaped like the rest.
    html += QString("<a href=\"#%1\">%2</a>").arg(index++).arg(inner.toHtmlEscaped());
    pos = m.capturedEnd();
  }
  html += text.mid(pos).toHtmlEscaped();
  return html;
}

// The widget as the link label shows it, also to measure a label that has none yet.
QLabel* NewLinkWidget() {
  auto* w = new QLabel;
  w->setTextFormat(Qt::RichText);
  // With external links off, Qt emits linkActivated instead of opening the address itself.
  w->setOpenExternalLinks(false);
  w->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  w->setFocusPolicy(Qt::NoFocus);
  return w;
}

} // namespace

TLinkLabel::TLinkLabel(TComponent* AOwner) : TWinControl(AOwner) {
  // Most link labels wait hidden for news that seldom comes: the widget is made when the
  // window's are, or when the label is shown or given a text.
  DeferWidget();
  SetBounds(0, 0, 53, 17);
}

QWidget* TLinkLabel::CreateWidget() {
  // Keeps AdjustSize from running until WidgetCreated clears the flag.
  FMakingWidget = true;
  QLabel* w = NewLinkWidget();
  QObject::connect(w, &QLabel::linkActivated,
                   [this](const QString& link) { LinkActivated(link.toStdString()); });
  return w;
}

void TLinkLabel::WidgetCreated() {
  TWinControl::WidgetCreated();
  // Until a text has been given, the widget stays empty and keeps the blank measure.
  if (FTextGiven) static_cast<QLabel*>(Widget())->setText(LinkMarkup(GetText(), nullptr));
  FMakingWidget = false;
}

void TLinkLabel::SetTextNative(std::string text) {
  TWinControl::SetTextNative(std::move(text));
  // Once set, FTextGiven stays true even if the text is emptied later.
  if (!StoredText().empty()) FTextGiven = true;
  // Only a label that never had a text measures without its widget.
  if (FTextGiven) static_cast<QLabel*>(Widget())->setText(LinkMarkup(StoredText(), nullptr));
  AdjustSize();
}

void TLinkLabel::ApplyLook() {
  TWinControl::ApplyLook();
  AdjustSize();
}

void TLinkLabel::LookDeferred() {
  if (HasWidget())
    EnsureLook();
  else
    AdjustSize();
}

void TLinkLabel::SetAutoSize(bool autoSize) {
  FAutoSize = autoSize;
  AdjustSize();
}

void TLinkLabel::AdjustSize() {
  if (!FAutoSize || FMakingWidget) return;
  // The size is BlankSize for a label never given a text, and otherwise the widget's size hint.
  TSize size = BlankSize();
  if (FTextGiven) {
    const QSize hint = static_cast<QLabel*>(Widget())->sizeHint();
    size = {hint.width(), hint.height()};
  }
  SetBounds(Left(), Top(), size.cx, size.cy);
}

TSize TLinkLabel::BlankSize() {
  // Qt keeps the measure of a label without text until it gets one, and the widget used to be
  // measured first in the default font: a link label never given a text has this size in
  // whatever font.
  static const TSize blank = [] {
    // Measured once per process with a default TFont; the probe widget is deleted when the lambda
    // returns.
    std::unique_ptr<QLabel> probe(NewLinkWidget());
    probe->setFont(ToQFont(TFont(), true));
    const QSize hint = probe->sizeHint();
    return TSize{hint.width(), hint.height()};
  }();
  return blank;
}

int TLinkLabel::LinkCount() const {
  std::vector<TLinkPart> links;
  // Parses the caption again on each call; nothing is cached.
  LinkMarkup(GetText(), &links);
  return static_cast<int>(links.size());
}

bool TLinkLabel::ClickLink(int index) {
  if (index < 0 || index >= LinkCount() || !Enabled()) return false;
  // Emits the same signal a click does, so the call goes through LinkActivated and its CanFire
  // test.
  emit static_cast<QLabel*>(Widget())->linkActivated(QString("#%1").arg(index));
  return true;
}

void TLinkLabel::LinkActivated(const std::string& link) {
  std::vector<TLinkPart> links;
  LinkMarkup(GetText(), &links);
  // The link is "#n" as LinkMarkup wrote it; the rest after the first character is read as the
  // index.
  std::size_t index = link.size() > 1 ? std::stoul(link.substr(1)) : 0;
  if (index >= links.size() || !OnLinkClick || !CanFire()) return;
  const TLinkPart& part = links[index];
  // An anchor without href reports its text as an sltID; with an href, the href is reported as an
  // sltURL.
  if (part.Href.isEmpty())
    OnLinkClick(this, part.Text.toStdString(), sltID);
  else
    OnLinkClick(this, part.Href.toStdString(), sltURL);
}

// ---------------------------------------------------------------------------------------------
// Timer

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
  Application->Initialize();
  RegisterTimer(this);
  // The first due time is construction time plus the interval (1000 ms by default).
  Restart();
}

TTimer::~TTimer() {
  UnregisterTimer(this);
}

void TTimer::Restart() {
  // The due time is set whether or not the timer is enabled; Running decides whether it counts.
  FDue = Clock().NowMs() + FInterval;
  TimersChanged();
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  Restart();
}

void TTimer::SetInterval(unsigned ms) {
  if (ms == FInterval) return;
  FInterval = ms;
  Restart();
}

void TTimer::Fire(std::int64_t now) {
  // The next due time counts from the firing time, not from the missed one: due at 1000, fired at
  // 2500 with interval 1000, next due at 3500.
  FDue = now + FInterval;
  if (OnTimer && !Destroying()) OnTimer(this);
  // Notified after the handler runs, so a due time the handler reset through SetInterval or
  // SetEnabled is the one the application sees.
  TimersChanged();
}
