// The edit box's own messages: typing through an edit mask, the clipboard messages and their keys,
// its standard context menu, and the character and line positions.
#include "platform/ui/EditBoxWidget.h"
#include "platform/ui/Menus.h"
#include "platform/ui/QtBridge.h"
#include "platform/ui/StdCtrls.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The clipboard message a key stands for; 0 for none.
unsigned ClipboardMessageOfKey(std::uint16_t key, TShiftState shift) {
  // Only Shift, Ctrl and Alt count, and the set must match exactly, so Ctrl+Shift+C or Ctrl+Alt+V
  // map to nothing; any other bits in the shift state are masked off first.
  TShiftState mods = shift & (ssShift | ssCtrl | ssAlt);
  if (mods == ssCtrl) {
    if (key == 'X') return WM_CUT;
    if (key == 'C' || key == VK_INSERT) return WM_COPY;
    if (key == 'V') return WM_PASTE;
  }
  // Shift+Delete cuts and Shift+Insert pastes, beside the Ctrl keys above.
  if (mods == ssShift) {
    if (key == VK_DELETE) return WM_CUT;
    if (key == VK_INSERT) return WM_PASTE;
  }
  return 0;
}

// The multi-line box's window: its viewport margins stand for the formatting rectangle.
class QtTextBox : public QPlainTextEdit {
public:
  using QPlainTextEdit::setViewportMargins;
};

// The selection in Qt's units, for the edit mask, which works on them.
int UnitSelStart(const QtEditBox& e) {
  // With no selection the start is the caret, so the mask sees an empty selection at the caret
  // instead of the -1 that selectionStart gives there.
  return e.hasSelectedText() ? e.selectionStart() : e.cursorPosition();
}
int UnitSelLength(const QtEditBox& e) {
  // Counted in UTF-16 units like UnitSelStart; 0 when nothing is selected.
  return static_cast<int>(e.selectedText().size());
}

// Shown means as needed, so a bar appears only when the text overflows; hidden turns it off
// entirely.
Qt::ScrollBarPolicy ScrollBarPolicy(bool shown) {
  return shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
}

} // namespace

void TEdit::SetEditMask(const std::string& mask) {
  // An equal mask returns at once; otherwise the text is read before the mask changes and written
  // back through SetTextNative once the new mask is in place.
  if (mask == FEditMask) return;
  std::string value = GetText();
  FEditMask = mask;
  FMask = TEditMask(mask);
  SetTextNative(std::move(value));
}

std::string TEdit::EditText() const {
  // The widget's text as it stands, converted from UTF-16 to UTF-8.
  return EditBoxOf(this).text().toStdString();
}

int TEdit::FirstBlankPosition() const {
  QString text = EditBoxOf(this).text();
  // Without a mask the first blank is the end of the text, counted in UTF-16 units.
  return IsMasked() ? FMask.FirstBlank(text.toStdU16String()) : static_cast<int>(text.size());
}

void TEdit::ReplaceMasked(const std::u16string& text, int caret) {
  QtEditBox e = EditBoxOf(this);
  QString next = QString::fromStdU16String(text);
  // The text is set only when it differs, so an unchanged result neither changes the text nor
  // marks the box modified; the caret still moves, clamped to the text, e.g. a caret of 12 in a
  // 10-unit text lands at 10.
  if (next != e.text()) {
    e.setText(next);
    e.setModified(true);
  }
  e.setCursorPosition(std::clamp(caret, 0, static_cast<int>(next.size())));
}

void TEdit::ShowBalloonTip(const std::string& title, const std::string& text, TBalloonIcon icon) {
  // The balloon is made once, owned by the edit, and kept in FBalloon; each call refreshes its
  // title, text and icon and shows it at the caret's x, 2 pixels above the client bottom.
  if (!FBalloon) {
    FBalloon = new TBalloonHint(this);
    FBalloon->SetName("EditBalloonTip");
  }
  FBalloon->SetTitle(title);
  FBalloon->SetText(text);
  FBalloon->SetIcon(icon);
  TPoint caret = PosFromChar(SelStart());
  FBalloon->ShowAt(*this, {caret.X, ClientHeight() - 2});
}

void TEdit::HideBalloonTip() {
  if (FBalloon) FBalloon->Hide();
}

// Returns true when the message is handled here, false to let it go on to the default handling;
// any key press or loss of focus first hides the balloon tip.
bool TEdit::EditMessage(TMessage& M) {
  // Notifications pass a box whose widget is still to come; its own messages need the widget.
  if (!HasWidget() && M.Msg >= CM_BASE && M.Msg < CM_BASE + 0x100) return false;
  QtEditBox e = EditBoxOf(this);
  if (M.Msg == WM_KEYDOWN || M.Msg == WM_KILLFOCUS) HideBalloonTip();
  switch (M.Msg) {
  case WM_KEYDOWN: {
    auto key = static_cast<std::uint16_t>(M.WParam);
    // Return in a multi-line box that does not want returns is swallowed, so no line break is
    // typed.
    if (key == VK_RETURN && e.multiLine() && !FWantReturns) return true;
    if (unsigned msg = ClipboardMessageOfKey(key, ShiftOfKeyData(M.LParam))) {
      // With the keys as characters, Ctrl+C, Ctrl+V and Ctrl+X wait for their character.
      const bool byChar = FClipboardKeysAsChars && (ShiftOfKeyData(M.LParam) & ssCtrl) &&
                          (key == 'C' || key == 'V' || key == 'X');
      // Either way the key is consumed, so the widget's own shortcut for it does not run as well.
      if (!byChar) Perform(msg);
      return true;
    }
    // Only Backspace and Delete in a writable masked box are handled here; every other key goes to
    // the widget.
    if (!IsMasked() || e.isReadOnly() || (key != VK_BACK && key != VK_DELETE)) return false;
    if (ShiftOfKeyData(M.LParam) & (ssCtrl | ssAlt)) return true; // no word-wise deleting in a mask
    // The mask edits a copy of the text at the selection; the result is written back with start as
    // the new caret.
    std::u16string text = e.text().toStdU16String();
    int start = UnitSelStart(e), length = UnitSelLength(e);
    if (key == VK_BACK)
      FMask.Backspace(text, start, length);
    else
      FMask.Delete(text, start, length);
    ReplaceMasked(text, start);
    return true;
  }
  case WM_CHAR: {
    auto ch = static_cast<WideChar>(M.WParam);
    // Characters 3, 22 and 24 are Ctrl+C, Ctrl+V and Ctrl+X as control characters: the half of the
    // clipboard keys that WM_KEYDOWN left waiting for their character.
    if (FClipboardKeysAsChars && (ch == 3 || ch == 22 || ch == 24)) {
      Perform(ch == 3 ? WM_COPY : ch == 22 ? WM_PASTE : WM_CUT);
      return true;
    }
    // Control characters and DEL pass to the widget; a read-only masked box swallows printable
    // characters without typing them.
    if (!IsMasked() || ch < 32 || ch == 127) return false;
    if (e.isReadOnly()) return true;
    std::u16string text = e.text().toStdU16String();
    int start = UnitSelStart(e);
    // A character the mask refuses leaves the text as it was and beeps.
    if (FMask.Type(text, start, UnitSelLength(e), ch))
      ReplaceMasked(text, start);
    else
      QApplication::beep();
    return true;
  }
  case WM_COPY:
    // A password box keeps its text off the clipboard.
    if (e.hasSelectedText() && FPasswordChar == 0) QApplication::clipboard()->setText(e.selectedText());
    return true;
  case WM_CUT:
    // Cut is copy then clear, so in a password box, where WM_COPY copies nothing, cutting only
    // deletes the selection.
    if (e.isReadOnly()) return true;
    Perform(WM_COPY);
    Perform(WM_CLEAR);
    return true;
  case WM_CLEAR: {
    // Only a selection is cleared; with nothing selected this does nothing.
    if (e.isReadOnly() || !e.hasSelectedText()) return true;
    if (!IsMasked()) {
      e.del();
      return true;
    }
    std::u16string text = e.text().toStdU16String();
    int start = UnitSelStart(e);
    FMask.Delete(text, start, UnitSelLength(e));
    ReplaceMasked(text, start);
    return true;
  }
  case WM_PASTE: {
    if (e.isReadOnly()) return true;
    QString pasted = QApplication::clipboard()->text();
    if (!IsMasked()) {
      // One line: a line break ends what is pasted, as in any one-line box.
      qsizetype br = e.multiLine() ? -1 : pasted.indexOf(QRegularExpression("[\r\n]"));
      if (br >= 0) pasted.truncate(br);
      // The text goes in as if typed, through the key handler and the length limit.
      InsertAsTyped(pasted.toStdU16String());
      return true;
    }
    std::u16string text = e.text().toStdU16String();
    int start = UnitSelStart(e), length = UnitSelLength(e);
    // Each pasted character is typed into the mask in turn and the first refusal stops the paste,
    // keeping what went in before; only the first character replaces the selection, so length
    // drops to 0 after it. Pasting "12a4" into digits-only places 1 and 2, then stops.
    for (char16_t ch : pasted.toStdU16String()) {
      if (!FMask.Type(text, start, length, ch)) break;
      length = 0;
    }
    ReplaceMasked(text, start);
    return true;
  }
  case EM_CHARFROMPOS:
    // LParam packs x and y; the result is the character index there, or -1 outside the client
    // area.
    M.Result = CharFromPos({LParamX(M.LParam), LParamY(M.LParam)});
    return true;
  case EM_LINEFROMCHAR:
    // WParam is read as a signed index so that -1 reaches LineFromChar, which then takes the line
    // of the selection start.
    M.Result = LineFromChar(static_cast<int>(static_cast<LPARAM>(M.WParam)));
    return true;
  case EM_POSFROMCHAR: {
    TPoint p = PosFromChar(static_cast<int>(M.WParam));
    M.Result = MakeLParam(p.X, p.Y);
    return true;
  }
  default:
    return false;
  }
}

void TEdit::InsertAsTyped(const std::u16string& text) {
  QtEditBox e = EditBoxOf(this);
  // FKeyed is set for this insertion and its old value restored afterwards, so a nested call
  // leaves the outer state intact.
  const bool keyed = std::exchange(FKeyed, true);
  QString kept = QString::fromStdU16String(ThroughKeyHandler(text));
  if (FMaxLength > 0) {
    // Room is the limit minus the characters that stay, the selection being replaced: a limit of
    // 10 with 8 characters, 3 of them selected, leaves 5; a negative room truncates to nothing,
    // and cutting by characters never splits a surrogate pair.
    const int room = FMaxLength - (CharCount(e.text()) - CharCount(e.selectedText()));
    kept.truncate(UnitPosOfChar(kept, std::max(0, room)));
  }
  e.insert(kept);
  FKeyed = keyed;
}

TRect TEdit::FormattingRect() const {
  // Without a rectangle set, the client rectangle stands in.
  return FHasFormattingRect ? FFormattingRect : ClientRect();
}

void TEdit::SetFormattingRect(const TRect& r) {
  FHasFormattingRect = true;
  FFormattingRect = r;
  QtEditBox box = EditBoxOf(this);
  // Qt lays the text out inside the frame; the margins are what the rectangle leaves free of it.
  QPlainTextEdit* lines = box.textEdit();
  // Without a multi-line widget the frame is taken from the border style: 0 without a border, else
  // 2.
  const int frame = lines ? lines->frameWidth() : FBorderStyle == bsNone ? 0 : 2;
  // Each margin is the distance from the frame's inner edge to the rectangle, clamped at 0: with a
  // client width of 100, a frame of 2 and Left 10, Right 90, both left and right are 8.
  const int left = std::max(0, r.Left - frame), top = std::max(0, r.Top - frame),
            right = std::max(0, ClientWidth() - frame - r.Right),
            bottom = std::max(0, ClientHeight() - frame - r.Bottom);
  if (QLineEdit* line = box.lineEdit()) {
    line->setTextMargins(left, top, right, bottom);
  } else if (auto* text = static_cast<QtTextBox*>(lines)) {
    // The rectangle is all the room the text gets: no document margin inside it.
    text->setViewportMargins(left, top, right, bottom);
    text->document()->setDocumentMargin(0);
  }
}

void TEdit::FrameChanged() {
  // The margins depend on the frame width, so a change of frame recomputes them from the stored
  // rectangle.
  if (FHasFormattingRect) SetFormattingRect(FFormattingRect);
}

void TEdit::SetBorderStyle(TBorderStyle style) {
  // Every style but bsNone is kept as bsSingle.
  FBorderStyle = style == bsNone ? bsNone : bsSingle;
  if (!HasWidget()) {
    if (FHasFormattingRect) SetFormattingRect(FFormattingRect);
    return;
  }
  QtEditBox box = EditBoxOf(this);
  // The frame changes before the margins are recomputed, since the multi-line margins read the
  // widget's new frame width.
  if (QLineEdit* line = box.lineEdit()) line->setFrame(FBorderStyle != bsNone);
  if (QPlainTextEdit* text = box.textEdit())
    text->setFrameShape(FBorderStyle == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
  if (FHasFormattingRect) SetFormattingRect(FFormattingRect);
}

int TEdit::CharFromPos(TPoint p) const {
  QtEditBox e = EditBoxOf(this);
  // Points outside the client area give -1; inside, Qt's position in UTF-16 units is turned into a
  // character index.
  if (!ClientRect().Contains(p)) return -1;
  // The window's points hold its frame too.
  return CharPosOfUnit(e.text(), e.cursorPositionAt(QPoint(p.X + FrameEdges().Left, p.Y + FrameEdges().Top)));
}

int TEdit::LineFromChar(int index) const {
  QtEditBox e = EditBoxOf(this);
  // A negative index means the selection start, or the caret when nothing is selected; lines are
  // visual lines, wrapped ones counted.
  return e.lineAt(index < 0 ? UnitSelStart(e) : UnitPosOfChar(e.text(), index));
}

TPoint TEdit::PosFromChar(int index) const {
  QtEditBox e = EditBoxOf(this);
  // The index is clamped to the length of what is displayed, so an index past the end places at
  // the end.
  const int unit = std::min(UnitPosOfChar(e.text(), index), static_cast<int>(e.displayText().size()));
  // Where the caret would stand before that character.
  QRect r = e.cursorRectAt(unit);
  // Qt counts the caret's place from the window's edges, the frame's too.
  return {r.center().x() - FrameEdges().Left, r.top() - FrameEdges().Top};
}

// The multi-line box's widget: it wraps at its width when asked to.
void TEdit::SetMultiLine(bool multiLine) {
  // Switching builds a new widget: text, caret, read-only and modified state are read from the old
  // one first and restored on the new one.
  if (multiLine == FMultiLine) return;
  QtEditBox old = EditBoxOf(this);
  QString text = old.text();
  int caret = old.cursorPosition();
  bool readOnly = old.isReadOnly(), modified = old.isModified();
  FMultiLine = multiLine;
  if (multiLine) {
    // The mask is dropped while the one-line widget still exists, so its text is kept through
    // SetEditMask.
    SetEditMask("");
    auto* t = new QtTextBox;
    t->setTabChangesFocus(true);
    if (FBorderStyle == bsNone) t->setFrameShape(QFrame::NoFrame);
    t->setVerticalScrollBarPolicy(ScrollBarPolicy(FMultiLineScrollBars));
    t->setHorizontalScrollBarPolicy(ScrollBarPolicy(FMultiLineScrollBars));
    t->setLineWrapMode(FWordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    t->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QObject::connect(t, &QPlainTextEdit::textChanged, [this] { Change(); });
    ReplaceWidget(t);
  } else {
    auto* l = new QLineEdit;
    // The widget's own limit is set to 32767 before SetMaxLength applies the box's length limit.
    l->setMaxLength(32767);
    // One line: the first line of the text.
    qsizetype br = text.indexOf(QRegularExpression("[\r\n]"));
    l->setText(br >= 0 ? text.left(br) : text);
    QObject::connect(l, &QLineEdit::textChanged, [this] { Change(); });
    ReplaceWidget(l);
    // A new line widget starts with Qt's defaults, so max length, password character and alignment
    // are applied again from the stored fields.
    SetMaxLength(FMaxLength);
    SetPasswordChar(FPasswordChar);
    SetAlignment(FAlignment);
  }
  QtEditBox now = EditBoxOf(this);
  now.setReadOnly(readOnly);
  now.setModified(modified);
  // The old caret is clamped to the new text: a caret of 20 with a first line of 12 units lands at
  // 12.
  now.setCursorPosition(std::min(caret, static_cast<int>(now.text().size())));
  // The new window lays its text out in the same rectangle.
  if (FHasFormattingRect) SetFormattingRect(FFormattingRect);
}

void TEdit::SetMultiLineScrollBars(bool show) {
  FMultiLineScrollBars = show;
  if (QPlainTextEdit* t = EditBoxOf(this).textEdit()) {
    t->setVerticalScrollBarPolicy(ScrollBarPolicy(show));
    t->setHorizontalScrollBarPolicy(ScrollBarPolicy(show));
  }
}

bool TEdit::ScrollBarShown() const {
  QPlainTextEdit* t = EditBoxOf(this).textEdit();
  // Visibility relative to the widget, so the answer holds while the window itself is not shown; a
  // one-line box reports false.
  return t && (t->verticalScrollBar()->isVisibleTo(t) || t->horizontalScrollBar()->isVisibleTo(t));
}

void TEdit::SetWordWrap(bool wrap) {
  FWordWrap = wrap;
  if (QPlainTextEdit* t = EditBoxOf(this).textEdit())
    t->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

TPopupMenu* TEdit::StandardMenu() {
  // Built on first use and cached; WMContextMenu enables the items by index, 0 to 7 with
  // separators at 1 and 6, so changing the order here must change those indexes.
  if (FStandardMenu) return FStandardMenu;
  FStandardMenu = new TPopupMenu(this);
  FStandardMenu->SetName("EditStandardMenu");
  auto add = [this](const char* name, const char* caption, std::function<void()> act) {
    auto* item = new TMenuItem(FStandardMenu);
    item->SetName(name);
    item->SetCaption(caption);
    if (act) item->OnClick = [act](TObject*) { act(); };
    FStandardMenu->Items()->Add(item);
  };
  add("EditUndo", "&Undo", [this] { EditBoxOf(this).undo(); });
  add("EditSep1", "-", nullptr);
  add("EditCut", "Cu&t", [this] { Perform(WM_CUT); });
  add("EditCopy", "&Copy", [this] { Perform(WM_COPY); });
  add("EditPaste", "&Paste", [this] { Perform(WM_PASTE); });
  add("EditDelete", "&Delete", [this] { Perform(WM_CLEAR); });
  add("EditSep2", "-", nullptr);
  add("EditSelectAll", "Select &All", [this] { SelectAll(); });
  return FStandardMenu;
}

void TEdit::WMContextMenu(TMessage& M) {
  TWinControl::WMContextMenu(M);
  // The default handling runs first; a nonzero result means it already dealt with the menu, and
  // the standard one is not shown.
  if (M.Result != 0) return;
  QtEditBox e = EditBoxOf(this);
  TPopupMenu* menu = StandardMenu();
  bool selected = e.hasSelectedText(), writable = !e.isReadOnly();
  bool secret = FPasswordChar != 0;
  menu->Items()->Items(0)->SetEnabled(writable && e.isUndoAvailable());
  // Cut and Copy stay disabled in a password box, in line with WM_COPY keeping its text off the
  // clipboard.
  menu->Items()->Items(2)->SetEnabled(writable && selected && !secret);
  menu->Items()->Items(3)->SetEnabled(selected && !secret);
  menu->Items()->Items(4)->SetEnabled(writable && !QApplication::clipboard()->text().isEmpty());
  menu->Items()->Items(5)->SetEnabled(writable && selected);
  menu->Items()->Items(7)->SetEnabled(!e.text().isEmpty());
  TPoint at{LParamX(M.LParam), LParamY(M.LParam)};
  // A point of (-1, -1) comes with no mouse position, so the menu opens at the client's top-left
  // in screen coordinates.
  if (at.X == -1 && at.Y == -1) at = ClientToScreen({0, 0});
  menu->SetPopupComponent(this);
  menu->Popup(at.X, at.Y);
  M.Result = 1;
}
