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

#include <utility>
#include <vector>

namespace {

// Words longer than this many characters (paths, long names) may break anywhere.
constexpr int Longest_Unbroken_Word = 30;

// The message box wraps its text at blanks only: a long path or name without one would run past
// the box's edge and be cut there. Such a word gets a break opportunity after every character
// (a zero-width space), so the box wraps it at its edge and shows all of it.
QString Wrappable(const QString& text) {
  static const QChar zeroWidthSpace(0x200B);
  QString out;
  out.reserve(text.size() * 2);
  qsizetype wordStart = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !text[i].isSpace()) continue;
    const QStringView word = QStringView(text).sliced(wordStart, i - wordStart);
    if (word.size() <= Longest_Unbroken_Word) {
      out += word;
    } else {
      for (qsizetype k = 0; k < word.size(); ++k) {
        out += word[k];
        // Never between the halves of a surrogate pair.
        if (k + 1 < word.size() && !word[k].isHighSurrogate()) out += zeroWidthSpace;
      }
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
  box.setText(Wrappable(QString::fromStdString(r.Text)));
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
