// A window sent a request of its class that the kit does not implement - a button, edit box,
// combo box, list view, up-down control, tooltip, dialog or sheet message that its procedure
// does not answer - is a fault of the kit, not an answer of 0. It is reported to the hook set
// here (the tests set one that fails the running test), else written to the standard error;
// a debug build stops there. The window answers 0.
#pragma once

#include <functional>

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

using UnimplementedMessageHook = std::function<void(const CString& className, UINT message)>;

// Returns the hook set before; an empty hook goes back to the standard error.
UnimplementedMessageHook SetUnimplementedMessageHook(UnimplementedMessageHook hook);
