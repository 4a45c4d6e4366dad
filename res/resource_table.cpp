/*
 * Lists the extension's resources for registration, each entry giving a type, a name or number, a
 * pointer to the bytes and their length.
 */
#include "res/resource_table.h"

#include "res/dialog_templates.h"
#include "res/runtime_script.h"
#include "res/toolbar_bitmap.h"

namespace {

// A dialog template's resource bytes are its record (see platform/base/dialog_template.h).
EmbeddedResource DialogResource(const DialogTemplate& dialogTemplate)
{
    return {RT_DIALOG, dialogTemplate.id, reinterpret_cast<const std::uint8_t*>(&dialogTemplate),
            sizeof(DialogTemplate)};
}

}  // namespace

std::vector<EmbeddedResource> ExtensionResources()
{
    // Held by reference to a function-level static, so data() still points at live bytes once this
    // function has returned.
    const auto& toolbar = ToolbarBitmapResource();
    return {
        {RT_BITMAP, IDB_TOOLBAR, toolbar.data(), toolbar.size()},
        {kScriptResourceType, kScriptResourceName, kRuntimeScript, kRuntimeScriptSize},
        DialogResource(kTracksPageTemplate),
        DialogResource(kSettingsPageTemplate),
        DialogResource(kTrackEditorTemplate),
    };
}
