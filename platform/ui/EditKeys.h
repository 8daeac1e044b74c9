// Platform-private: the keys of the text boxes, the same on every platform. The toolkit binds its
// edit commands to keys that differ from one platform to the next (an X display adds Ctrl+U to
// clear the line, Ctrl+K to delete to its end, Ctrl+D to delete, Ctrl+E to go to the end, ...).
// The program's boxes take the keys of the program's own edit on every platform and nothing else.
#pragma once

#include <QKeyCombination>

#include <optional>

// The key the toolkit's widget is to see for a key the user pressed: the key itself, or the key
// this platform binds to the edit command the key stands for (Ctrl+Y redoes also where the
// platform redoes with Ctrl+Shift+Z only); std::nullopt for a key that only this platform binds
// to an edit command, which then does nothing.
std::optional<QKeyCombination> EditKeyOnThisPlatform(QKeyCombination key);
