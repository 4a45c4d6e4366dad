#pragma once

// The name on the host's toolbar and in the design view, and the description beside it.
inline constexpr char16_t kDisplayName[] = u"Marvane";
inline constexpr char16_t kDescription[] = u"Audio Player with collapsible playlist.";
