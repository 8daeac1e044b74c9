/*
 * Runs the open and save dialogs through one replaceable handler, which takes a request and
 * answers by editing it. The default handler shows Qt's file dialog. It converts the
 * pipe-separated filter to Qt's form, and the one-based filter index to a selected filter string
 * and back. Under a driven headless run it reports a failure and cancels instead. Run fills the
 * request from the dialog's fields; on success it adds the default extension and stores the name
 * and filter index.
 */
#include "platform/ui/FileDialogs.h"

#include "platform/ui/Application.h"
#include "platform/ui/Driven.h"
#include "platform/ui/Headless.h"

#include <QFileDialog>
#include <QStringList>

#include <utility>

namespace {

// "Text|*.txt;*.log|All|*.*" as Qt's "Text (*.txt *.log);;All (*.*)".
QString QtFilter(const std::string& filter) {
  QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
  // Entries are name|patterns pairs; a trailing name without patterns is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    out << QString("%1 (%2)").arg(parts[i], patterns);
  }
  return out.join(";;");
}

bool QtFileDialog(TFileDialogRequest& r) {
  if (Headless::Driven()) {
    Headless::ReportFailure("a file dialog (\"" + r.Title +
                            "\") was opened with no answer installed; it is cancelled");
    return false;
  }
  QString filters = QtFilter(r.Filter);
  QStringList list = filters.split(";;");
  // FilterIndex is one-based; out of range, no filter is preselected.
  QString selected = r.FilterIndex >= 1 && r.FilterIndex <= list.size() ? list[r.FilterIndex - 1] : QString();
  QString start = QString::fromStdString(r.FileName.empty()     ? r.InitialDir
                                         : r.InitialDir.empty() ? r.FileName
                                                                : r.InitialDir + "/" + r.FileName);
  QFileDialog::Options options;
  // Qt confirms overwriting by default; it keeps doing so only when ofOverwritePrompt is set.
  if (r.Save && !(r.Options & ofOverwritePrompt)) options |= QFileDialog::DontConfirmOverwrite;
  QString chosen = r.Save ? QFileDialog::getSaveFileName(nullptr, QString::fromStdString(r.Title), start,
                                                         filters, &selected, options)
                          : QFileDialog::getOpenFileName(nullptr, QString::fromStdString(r.Title), start,
                                                         filters, &selected, options);
  if (chosen.isEmpty()) return false;
  r.FileName = chosen.toStdString();
  // The index is written back only when the filter Qt reports is in the list.
  if (qsizetype i = list.indexOf(selected); i >= 0) r.FilterIndex = static_cast<int>(i) + 1;
  return true;
}

TFileDialogHandler& Handler() {
  // The handler lives on the heap and is never destroyed.
  static auto* handler = new TFileDialogHandler(QtFileDialog);
  return *handler;
}

} // namespace

TFileDialogHandler SetFileDialogHandler(TFileDialogHandler handler) {
  TFileDialogHandler previous = std::move(Handler());
  // An empty handler restores the Qt dialog.
  Handler() = handler ? std::move(handler) : TFileDialogHandler(QtFileDialog);
  return previous;
}

bool TOpenDialog::Execute() {
  return Run(false);
}
bool TSaveDialog::Execute() {
  return Run(true);
}

bool TOpenDialog::Run(bool save) {
  Application->Initialize();
  TFileDialogRequest r;
  r.Save = save;
  r.Title = FTitle;
  r.InitialDir = FInitialDir;
  r.FileName = FFileName;
  r.Filter = FFilter;
  r.FilterIndex = FFilterIndex;
  r.DefaultExt = FDefaultExt;
  r.Options = FOptions;
  // A handler that answers true with an empty name still counts as cancelled.
  if (!Handler()(r) || r.FileName.empty()) return false;
  std::string name = r.FileName;
  if (!FDefaultExt.empty()) {
    auto slash = name.find_last_of('/');
    // The extension is added only when the last path part has no dot: "a.b/notes" becomes
    // "a.b/notes.txt".
    auto base = slash == std::string::npos ? name : name.substr(slash + 1);
    if (base.find('.') == std::string::npos) name += "." + FDefaultExt;
  }
  FFileName = name;
  FFilterIndex = r.FilterIndex;
  return true;
}
