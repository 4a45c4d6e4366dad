// Modules: the executable and the shared libraries loaded into it, identified by a handle.
#pragma once

#include "cstring.h"
#include "resources.h"

// The module holding `address` (a function or object of that module), or null.
HMODULE ModuleFromAddress(const void* address);
CString GetModuleFileName(HMODULE module);

// The state an extension module keeps between attach and detach.
struct AFX_EXTENSION_MODULE {
    bool initialized = false;
    HMODULE module = nullptr;
};

bool AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state);
