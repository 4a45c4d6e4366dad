#include "res/resource_table.h"

#include "core/module.h"
#include "output/runtime_script.h"
#include "res/runtime_script.h"
#include "res/toolbar_bitmap.h"

std::vector<EmbeddedResource> ExtensionResources()
{
    const auto& toolbar = ToolbarBitmapResource();
    return {
        {RT_BITMAP, IDB_TOOLBAR, toolbar.data(), toolbar.size()},
        {kScriptResourceType, kScriptResourceName, kRuntimeScript, kRuntimeScriptSize},
    };
}
