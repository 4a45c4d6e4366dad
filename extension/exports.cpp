/*
 * Gives the host plain C functions for its toolbar entry and for the life of extension objects,
 * which are both allocated and freed on this side so that one allocator serves them.
 */
#include "extension/exports.h"

#include <algorithm>
#include <new>
#include <string_view>

#include "core/display_texts.h"
#include "core/module.h"
#include "core/quorvel_extension.h"
#include "res/toolbar_bitmap.h"

namespace {

int CopyText(std::u16string_view value, char16_t* text, unsigned maxLength)
{
    if (text && maxLength > 0) {
        // One place is kept for the terminator: for "Marvane", a maxLength of 5 copies "Marv" and
        // returns 5.
        const std::size_t n = std::min<std::size_t>(value.size(), maxLength - 1);
        std::copy_n(value.data(), n, text);
        text[n] = u'\0';
    }
    return int(std::min<unsigned>(unsigned(value.size()), maxLength));
}

}  // namespace

extern "C" {

int GetToolbarText(char16_t* text, unsigned maxLength)
{
    return CopyText(kDisplayName, text, maxLength);
}

int GetDescription(char16_t* text, unsigned maxLength)
{
    return CopyText(kDescription, text, maxLength);
}

HBITMAP GetToolbarBitmap()
{
    return LoadBitmap(ExtensionModule(), MAKEINTRESOURCE(IDB_TOOLBAR));
}

CQuorvelExtension* CreateExtensionObject()
{
    return new (std::nothrow) CQuorvelExtension;
}

void DeleteExtensionObject(CQuorvelExtension* object)
{
    delete object;
}
}
