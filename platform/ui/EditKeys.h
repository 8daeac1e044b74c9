// Platform-private: the keys of the text boxes, the same on every platform. The toolkit binds its
// edit commands to keys that differ from one platform to the next (an X display adds Ctrl+U to
// clear the line, Ctrl+K to delete to its end, Ctrl+D to delete, Ctrl+E to go to the end, ...).
// The program's boxes take the keys of the program's own edit on every platform and nothing else.
#pragma once

#include <QKeyCombination>

#include <optional>

class QWidget;

// The key the toolkit's widget is to see for a key the user pressed: the key itself, or the key
// this platform binds to the edit command the key stands for (Ctrl+Y redoes also where the
// platform redoes with Ctrl+Shift+Z only); std::nullopt for a key that only this platform binds
// to an edit command, which then does nothing.
std::optional<QKeyCombination> EditKeyOnThisPlatform(QKeyCombination key);

// Left and Right over a selection in the widget's one-line box (the widget itself or a combo's
// edit part) end the selection at its left or right edge, as the toolkit does on an X display
// (its Windows keys step from the caret instead). True when the key did that; the box is then to
// see nothing of it.
bool EndSelectionAtItsEdge(QWidget* widget, QKeyCombination key);
