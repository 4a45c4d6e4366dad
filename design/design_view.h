// The design-view preview of an object in the host's editor.
#pragma once

#include "core/extension_settings.h"
#include "platform/draw/device_context.h"

// Draws the preview into `rect` of the context: a tinted, framed box with the product name in
// the middle and the previous, play and next icons near the bottom, in the object's colours,
// fonts and sizes, the icons drawn as text in the icon font of the font library (glyphs found
// through `glyphCache`). Nothing for a null context or rectangle; every object it makes is
// released before it returns.
void DrawDesignView(const ExtensionSettings& settings, const CString& fontLibraryFolder, CMapStringToString& glyphCache,
    HDC hdc, const RECT* rect);
