/*
 * Finds the next list item that starts with the typed text, keeping the search so far and the time
 * of the last letter between calls.
 */
#include "platform/ui/ListTypeAhead.h"

#include "platform/Clock.h"

#include <QApplication>

int TListTypeAhead::Find(const QString& typed, int current, int count,
                         const std::function<QString(int)>& item) {
  const std::int64_t now = Clock().NowMs();
  const bool fresh = FTypedAt < 0 || now - FTypedAt > QApplication::keyboardInputInterval();
  FTypedAt = now;
  FSearch = fresh ? typed : FSearch + typed;
  QString search = FSearch;
  bool skip = fresh;
  // A run of one letter, such as "aaa", searches for "a" from the item after the choice, so each
  // press steps to the next match.
  if (search.size() > 1 && search.count(search.back()) == search.size()) {
    search = QString(search.back());
    skip = true;
  }
  if (count <= 0 || search.isEmpty()) return -1;
  const int from = current < 0 ? 0 : (current + (skip ? 1 : 0)) % count;
  for (int k = 0; k < count; ++k) {
    const int i = (from + k) % count;
    if (item(i).startsWith(search, Qt::CaseInsensitive)) return i;
  }
  return -1;
}
