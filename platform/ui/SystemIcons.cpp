/*
 * Keeps one icon list for the whole process and hands out numbers into it. List() builds the list
 * once, on its first call made while a QApplication runs, with the seven icons the file icon
 * provider gives. IndexOfType then appends one themed icon for each new MIME type and remembers
 * its number. Lookups by path or by name give numbers, and DrawSystemImage and GetSystemImage turn
 * a number back into 16 or 32 pixel images. Without a QApplication, lookups return -1, the count
 * is 0 and the draws return false.
 */
#include "platform/ui/SystemIcons.h"

#include "platform/ui/GraphicsImpl.h"
#include "platform/ui/GraphicsQt.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

#include <map>
#include <vector>

namespace {

struct TSystemIconList {
  std::vector<QIcon> Icons;
  // Misses are cached too, as 0, so the theme is asked only once for each type name.
  std::map<QString, int> ByType; // mime type name -> index
};

// Without a running application there is no style to take icons from: the list stays empty.
TSystemIconList* List() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  // The static is initialised only by the first call that gets past the check above, and the
  // loop's order fixes icons 0 to 6.
  static TSystemIconList list = [] {
    TSystemIconList l;
    const QFileIconProvider provider;
    for (auto type : {QAbstractFileIconProvider::File, QAbstractFileIconProvider::Folder,
                      QAbstractFileIconProvider::Drive, QAbstractFileIconProvider::Computer,
                      QAbstractFileIconProvider::Desktop, QAbstractFileIconProvider::Trashcan,
                      QAbstractFileIconProvider::Network})
      l.Icons.push_back(provider.icon(type));
    return l;
  }();
  return &list;
}

int IndexOfType(TSystemIconList& list, const QMimeType& type) {
  // Types the database cannot name, and its default type, get the plain file icon.
  if (!type.isValid() || type.isDefault()) return 0;
  auto found = list.ByType.find(type.name());
  if (found != list.ByType.end()) return found->second;
  // The type's own icon name is tried first, and its generic icon name is the fallback.
  QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
  if (icon.isNull()) return list.ByType[type.name()] = 0; // the theme has none: a plain file
  list.Icons.push_back(icon);
  // The first themed type after the seven fixed icons gets 7, the next new one 8.
  return list.ByType[type.name()] = static_cast<int>(list.Icons.size()) - 1;
}

const QIcon* IconAt(int index) {
  TSystemIconList* list = List();
  // The bound is the list's current size, which grows as new types are met.
  if (!list || index < 0 || index >= static_cast<int>(list->Icons.size())) return nullptr;
  const QIcon& icon = list->Icons[static_cast<std::size_t>(index)];
  // A provider icon that came back null counts as missing, so the draw calls return false for it.
  return icon.isNull() ? nullptr : &icon;
}

} // namespace

int SystemIconSize(bool large) {
  return large ? 32 : 16;
}

int SystemIconCount() {
  TSystemIconList* list = List();
  return list ? static_cast<int>(list->Icons.size()) : 0;
}

int SystemIconIndexOfPath(const std::string& path) {
  TSystemIconList* list = List();
  if (!list) return -1;
  const QFileInfo info(QString::fromStdString(path));
  // A root is also a directory, so it is tested first to get the drive icon.
  if (info.isRoot()) return 2;
  if (info.isDir()) return 1;
  return IndexOfType(*list, QMimeDatabase().mimeTypeForFile(info));
}

int SystemIconIndexForName(const std::string& name) {
  TSystemIconList* list = List();
  if (!list) return -1;
  return IndexOfType(
      *list, QMimeDatabase().mimeTypeForFile(QString::fromStdString(name), QMimeDatabase::MatchExtension));
}

bool DrawSystemImage(TCanvas& canvas, int x, int y, int index, bool large) {
  const QIcon* icon = IconAt(index);
  if (!icon) return false;
  QPainter* p = canvas.impl().Painter();
  // The index was valid, so the call still reports success when the canvas has no painter to draw
  // with.
  if (!p) return true;
  const int size = SystemIconSize(large);
  icon->paint(p, QRect(x, y, size, size));
  return true;
}

bool GetSystemImage(TBitmap& bitmap, int index, bool large, TColor background) {
  const QIcon* icon = IconAt(index);
  if (!icon) return false;
  const int size = SystemIconSize(large);
  // RGB32 has no alpha: after the fill, the icon's transparent pixels show the background colour.
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(ToQColor(background));
  {
    // The painter lives in its own scope so it finishes before the image is copied into the
    // bitmap.
    QPainter p(&image);
    icon->paint(&p, QRect(0, 0, size, size));
  }
  BitmapImage(bitmap) = image;
  return true;
}
