/*
 * Turns an address into a module handle and a handle into a file path through dladdr, and keeps an
 * extension module's state between attach and detach.
 */
#include "module.h"

#include <dlfcn.h>

#include <cstdlib>

#include "code_page.h"

struct ModuleRecord {};

namespace {

// dladdr's base address identifies the module; the handle is that address.
HMODULE HandleOf(void* base)
{
    return static_cast<HMODULE>(base);
}

}  // namespace

HMODULE ModuleFromAddress(const void* address)
{
    Dl_info info;
    if (!address || ::dladdr(address, &info) == 0)
        return nullptr;
    return HandleOf(info.dli_fbase);
}

CString GetModuleFileName(HMODULE module)
{
    Dl_info info;
    if (!module || ::dladdr(module, &info) == 0 || !info.dli_fname)
        return CString();
    char resolved[4096];
    // realpath resolves symbolic links and relative parts; if it fails, the loader's own name is
    // returned.
    if (::realpath(info.dli_fname, resolved))
        return FromUtf8(resolved);
    return FromUtf8(info.dli_fname);
}

bool AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module)
{
    state.module = module;
    state.initialized = module != nullptr;
    return state.initialized;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state)
{
    if (state.initialized)
        UnregisterResources(state.module);
    // The reset clears `initialized`, so a second call does not unregister again.
    state = AFX_EXTENSION_MODULE();
}
