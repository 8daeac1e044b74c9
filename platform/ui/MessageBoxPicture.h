// The message box that a display shows for a request, drawn into a PNG file without waiting for
// an answer, so tests can look at what the user would see: the whole window and where its text
// lies in it.
#pragma once

#include "platform/Dialogs.h"
#include "platform/ui/Types.h"

#include <string>

// False when the picture cannot be made or written. `textPlace` (optional) receives the
// rectangle of the message text in the picture.
bool RenderMessageBoxToPng(const TMessageRequest& request, const std::string& path,
                           TRect* textPlace = nullptr);
