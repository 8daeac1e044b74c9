// Told of every form that moved or changed its size, by code or by the user: what sits on the
// screen beside a form (a frame around a cell) follows it.
#pragma once

#include <functional>

class TControl;

// One hook for the process; installing one gives back the one it replaces, which the new one
// calls on.
using TFormMoveHook = std::function<void(TControl* Form)>;
TFormMoveHook SetFormMoveHook(TFormMoveHook Hook);
void FormMoved(TControl* Form);
