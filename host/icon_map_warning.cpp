/*
 * Asks the extension object why it refused an icon font's map and words the answer as one line; no
 * file name back means no warning.
 */
#include "host/icon_map_warning.h"

#include "platform/base/code_page.h"
#include "platform/base/file_system.h"

std::string IconMapWarning(const ExtensionLibrary& library, CQuorvelExtension* object, const CString& fontName)
{
    CString file, reason;
    (object->*library.getIconMapRefusal)(fontName, file, reason);
    if (file.IsEmpty())
        return std::string();
    return "marvane: warning: the icon map " + NativePath(file) + " of the icon font '" + ToUtf8(fontName.view())
        + "' is not used: " + ToUtf8(reason.view()) + "\n";
}
