// A label that must keep inside a frame: a text too wide for it ends with an ellipsis, and the
// whole text shows as the label's hint.
#pragma once

#include "platform/ui/StdCtrls.h"

#include <string_view>

// Shows `text` in the label so that it ends left of `right` (in the parent's coordinates).
void Show_In_Frame(TLabel& label, std::string_view text, int right);
