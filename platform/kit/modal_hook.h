// For the host and the tests, which drive modal windows: an action that runs once the next
// modal window - a dialog, property sheet, message box, file or colour dialog - is shown and
// its modal loop runs, with that window's handle. Actions wait in order, one for each modal
// window shown; an action may register the action for a modal window it opens itself.
#pragma once

#include <functional>

#include "platform/base/win_types.h"

void WhenModalShown(std::function<void(HWND modal)> action);
void ForgetModalActions();
