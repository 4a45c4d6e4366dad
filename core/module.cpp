// Module set-up: runs when the library is loaded and when it is unloaded, as process attach
// and detach do on the original platform.
#include "core/module.h"

#include "res/resource_table.h"

namespace {

AFX_EXTENSION_MODULE g_extensionModule;

struct ModuleLifetime {
    ModuleLifetime()
    {
        if (AfxInitExtensionModule(g_extensionModule, ModuleFromAddress(&g_extensionModule)))
            RegisterResources(g_extensionModule.module, ExtensionResources());
    }
    ~ModuleLifetime() { AfxTermExtensionModule(g_extensionModule); }
};

const ModuleLifetime g_lifetime;

}  // namespace

HMODULE ExtensionModule()
{
    return g_extensionModule.module;
}
