// Modules: the executable and the shared libraries loaded into it, identified by a handle.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/resources.h"

// The module holding `address` (a function or object of that module), or null.
HMODULE ModuleFromAddress(const void* address);
CString GetModuleFileName(HMODULE module);

// Libraries found by name at run time, as the original platform's loader finds them, with the
// loader's own reference counts.
//
// A name with a folder is that file. A name without one stands for a module file of the
// platform's own: its letters lowered and a final ".dll" made ".so" ("UxTheme.dll" is
// "uxtheme.so"), looked for beside the module that calls LoadLibraryW (the extension, or the
// program), then in the folder SetDllDirectoryW gave. Never in the current folder nor along the
// system's library path, so that where the process was started cannot change what it loads.
using FARPROC = void (*)();
// A loaded module of that file name, from wherever it was loaded, without a new reference; the
// program itself for null. Null when none is loaded.
HMODULE GetModuleHandleW(const char16_t* name);
// A module already loaded gains a reference; otherwise the file is loaded. Null when it cannot
// be found or loaded.
HMODULE LoadLibraryW(const char16_t* name);
// The module's export of that name; null when it has none.
FARPROC GetProcAddress(HMODULE module, const char* name);
// Gives back one reference; the module is unloaded with its last. FALSE for the program, for a
// library it was linked with and for one without a reference left.
BOOL FreeLibrary(HMODULE module);
// A second folder for names without one, after the asking module's own (null: none), for the
// whole process.
BOOL SetDllDirectoryW(const char16_t* folder);

// The state an extension module keeps between attach and detach.
struct AFX_EXTENSION_MODULE {
    bool initialized = false;
    HMODULE module = nullptr;
};

bool AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state);
