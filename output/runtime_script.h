#pragma once

// The runtime script as published, and the resource that carries it.
inline constexpr char16_t kScriptFileName[] = u"marvane.min.js";
inline constexpr char16_t kScriptResourceType[] = u"JS";
inline constexpr char16_t kScriptResourceName[] = u"MARVANE.MIN.JS";
// Only its extension matters: it asks for the publish sub-folder of script files.
inline constexpr char16_t kScriptProbe[] = u"x.js";
