/*
 * Maps each key pressed in a text box to the key the toolkit's widget should receive, so edit
 * commands answer to the same keys on every platform, and makes Left or Right end a one-line box's
 * selection at its edge. EditKeyOnThisPlatform finds the key in a fixed table of the program's
 * keys and asks QKeySequence::keyBindings which single key this platform binds to that command.
 * Keys the platform binds to a table command or to a keyless command are swallowed instead.
 * BoundTo is the shared test of whether one key alone is a binding of a command.
 */
#include "platform/ui/EditKeys.h"

#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>

#include <array>

namespace {

using Command = QKeySequence::StandardKey;

struct TEditKey {
  QKeyCombination Key;
  Command Does;
};

// The edit commands whose keys differ between the toolkit's platforms, with the keys the program's
// edits take for them.
const std::array<TEditKey, 15> EditKeys{{
    {Qt::CTRL | Qt::Key_Z, QKeySequence::Undo},
    {Qt::ALT | Qt::Key_Backspace, QKeySequence::Undo},
    {Qt::CTRL | Qt::Key_Y, QKeySequence::Redo},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, QKeySequence::Redo},
    {Qt::ALT | Qt::SHIFT | Qt::Key_Backspace, QKeySequence::Redo},
    {Qt::CTRL | Qt::Key_X, QKeySequence::Cut},
    {Qt::SHIFT | Qt::Key_Delete, QKeySequence::Cut},
    {Qt::CTRL | Qt::Key_C, QKeySequence::Copy},
    {Qt::CTRL | Qt::Key_Insert, QKeySequence::Copy},
    {Qt::CTRL | Qt::Key_V, QKeySequence::Paste},
    {Qt::SHIFT | Qt::Key_Insert, QKeySequence::Paste},
    {QKeyCombination(Qt::Key_Delete), QKeySequence::Delete},
    {QKeyCombination(Qt::Key_Home), QKeySequence::MoveToStartOfLine},
    {QKeyCombination(Qt::Key_End), QKeySequence::MoveToEndOfLine},
    {Qt::CTRL | Qt::Key_A, QKeySequence::SelectAll},
}};

// Commands the program's edits have no key for at all.
const std::array<Command, 3> KeylessCommands{QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine,
                                             QKeySequence::Deselect};

// Only one-chord sequences count, so a multi-chord binding never matches a single key.
bool BoundTo(QKeyCombination key, Command command) {
  for (const QKeySequence& s : QKeySequence::keyBindings(command))
    if (s.count() == 1 && s[0] == key) return true;
  return false;
}

} // namespace

std::optional<QKeyCombination> EditKeyOnThisPlatform(QKeyCombination key) {
  for (const TEditKey& k : EditKeys) {
    if (k.Key != key) continue;
    // The platform already binds this key to the command: it passes unchanged.
    if (BoundTo(key, k.Does)) return key;
    // Otherwise the first one-key binding for the command is sent instead; a platform that redoes
    // only with Ctrl+Shift+Z turns Ctrl+Y into that.
    for (const QKeySequence& s : QKeySequence::keyBindings(k.Does))
      if (s.count() == 1) return s[0];
    return key;
  }
  // A key outside the table that the platform binds to one of the table's commands (Ctrl+D for
  // Delete on an X display) is dropped.
  for (const TEditKey& k : EditKeys)
    if (BoundTo(key, k.Does)) return std::nullopt;
  for (Command c : KeylessCommands)
    if (BoundTo(key, c)) return std::nullopt;
  // Typing, arrows and every other key pass through as pressed.
  return key;
}

bool EndSelectionAtItsEdge(QWidget* widget, QKeyCombination key) {
  const bool left = key.key() == Qt::Key_Left;
  // The keypad modifier is masked out so the number pad's arrows count; any other modifier leaves
  // the key alone.
  if ((!left && key.key() != Qt::Key_Right) || (key.keyboardModifiers() & ~Qt::KeypadModifier)) return false;
  auto* line = qobject_cast<QLineEdit*>(widget);
  if (auto* combo = line ? nullptr : qobject_cast<QComboBox*>(widget)) line = combo->lineEdit();
  if (!line || !line->hasSelectedText()) return false;
  // Moving the cursor clears the selection and leaves the caret on the chosen edge.
  line->setCursorPosition(left ? line->selectionStart() : line->selectionEnd());
  return true;
}
