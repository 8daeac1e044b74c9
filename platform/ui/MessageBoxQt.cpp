// The message box that MessageDlg shows when the program has a display.
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBoxPicture.h"

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The width a message box gives a long message before it wraps it: half the screen, at most 500
// pixels, as the toolkit's box does. A word up to that wide keeps whole, the box widening to it.
int Usual_Text_Width(const QWidget& box) {
  const QScreen* screen = box.screen();
  const int screenWidth = screen ? screen->availableGeometry().width() : 1000;
  return std::min(screenWidth / 2, 500);
}

bool Is_Separator(QChar c) {
  return c == u'/' || c == u'\\';
}

const QChar Zero_Width_Space(0x200B); // a break opportunity
const QChar Word_Joiner(0x2060);      // no break here

// A break opportunity between any two characters (never inside one a reader sees as one).
void Append_Breakable_Anywhere(QString& out, QStringView piece) {
  QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, piece);
  qsizetype from = 0;
  for (qsizetype to = characters.toNextBoundary(); to > 0; to = characters.toNextBoundary()) {
    if (from > 0) out += Zero_Width_Space;
    out += piece.sliced(from, to - from);
    from = to;
  }
}

// The message box wraps its text at blanks, and on its own after most separators too. A word that
// fits the box keeps whole (a word joiner after each of its separators), so a path that fits moves
// to the next line as one. A wider word (a long path) breaks between its folders instead (a
// zero-width space after each separator); a piece of it still wider than the box breaks between any
// two characters at the box's edge, where it would otherwise run past it and be cut.
QString Wrappable(const QString& text, const QFontMetrics& metrics, int width) {
  const auto fits = [&](QStringView part) { return metrics.horizontalAdvance(part.toString()) <= width; };
  QString out;
  out.reserve(text.size() * 2);
  qsizetype wordStart = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !text[i].isSpace()) continue;
    const QStringView word = QStringView(text).sliced(wordStart, i - wordStart);
    const bool wordFits = fits(word);
    qsizetype pieceStart = 0;
    for (qsizetype k = 0; k < word.size(); ++k) {
      const bool last = k + 1 == word.size();
      if (!last && !Is_Separator(word[k])) continue;
      const QStringView piece = word.sliced(pieceStart, k + 1 - pieceStart);
      if (wordFits || fits(piece))
        out += piece;
      else
        Append_Breakable_Anywhere(out, piece);
      if (!last) out += wordFits ? Word_Joiner : Zero_Width_Space;
      pieceStart = k + 1;
    }
    if (i < text.size()) out += text[i];
    wordStart = i + 1;
  }
  return out;
}

struct TButtonsMade {
  std::vector<std::pair<QPushButton*, int>> Made;
  TMsgDlgButtons Wanted = mbOK;
};

TButtonsMade BuildQtMessageBox(QMessageBox& box, const TMessageRequest& r) {
  QString title;
  switch (r.Type) {
  case mtWarning:
    box.setIcon(QMessageBox::Warning);
    title = "Warning";
    break;
  case mtError:
    box.setIcon(QMessageBox::Critical);
    title = "Error";
    break;
  case mtInformation:
    box.setIcon(QMessageBox::Information);
    title = "Information";
    break;
  case mtConfirmation:
    box.setIcon(QMessageBox::Question);
    title = "Confirm";
    break;
  case mtCustom:
    title = QString::fromStdString(Application->Title());
    break;
  }
  box.setWindowTitle(title);
  const QLabel* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  const QFontMetrics metrics(label ? label->font() : box.font());
  box.setText(Wrappable(QString::fromStdString(r.Text), metrics, Usual_Text_Width(box)));
  const std::vector<std::pair<TMsgDlgBtn, std::pair<const char*, int>>> buttons = {
      {mbYes, {"&Yes", mrYes}},          {mbNo, {"&No", mrNo}},          {mbOK, {"OK", mrOk}},
      {mbCancel, {"Cancel", mrCancel}},  {mbAbort, {"&Abort", mrAbort}}, {mbRetry, {"&Retry", mrRetry}},
      {mbIgnore, {"&Ignore", mrIgnore}}, {mbAll, {"&All", mrAll}}};
  std::vector<std::pair<QPushButton*, int>> made;
  TMsgDlgButtons wanted = r.Buttons ? r.Buttons : mbOK;
  for (const auto& [flag, info] : buttons) {
    if (!(wanted & flag)) continue;
    QMessageBox::ButtonRole role =
        info.second == mrCancel || info.second == mrNo ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
    made.emplace_back(box.addButton(info.first, role), info.second);
  }
  if (!made.empty()) box.setDefaultButton(made.front().first);
  for (const auto& [button, result] : made)
    if (result == mrCancel) box.setEscapeButton(button);
  return {std::move(made), wanted};
}

int ShowQtMessageBox(const TMessageRequest& r) {
  QMessageBox box;
  const TButtonsMade buttons = BuildQtMessageBox(box, r);
  box.exec();
  for (const auto& [button, result] : buttons.Made)
    if (box.clickedButton() == button) return result;
  if (buttons.Wanted & mbCancel) return mrCancel;
  if (buttons.Wanted & mbNo) return mrNo;
  return mrOk;
}

} // namespace

bool RenderMessageBoxToPng(const TMessageRequest& request, const std::string& path, TRect* textPlace) {
  QMessageBox box;
  BuildQtMessageBox(box, request);
  // Shown, the box sizes itself to its text as it does before its modal loop.
  box.show();
  QApplication::processEvents();
  const QPixmap picture = box.grab();
  if (textPlace) {
    *textPlace = {};
    if (const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      const QRect r(label->mapTo(&box, QPoint(0, 0)), label->size());
      *textPlace = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    }
  }
  box.hide();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (picture.isNull() || !picture.save(&buffer, "PNG")) return false;
  return static_cast<bool>(
      WriteFileAtomic(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

void InstallQtMessageBox() {
  SetMessageHandler(ShowQtMessageBox);
}
