#pragma once

// CSS timing functions by stored easing index; the Settings page offers the first thirteen.
inline constexpr const char16_t* kEasingTable[] = {
    u"linear",
    u"ease",
    u"ease-in",
    u"ease-out",
    u"ease-in-out",
    u"cubic-bezier(0.680, -0.550, 0.265, 1.550)",
    u"cubic-bezier(0.3, 1.4, 0.5, 0.9)",
    u"cubic-bezier(0, 0, 0.2, 1)",
    u"cubic-bezier(0.17, 0.67, 0.05, 1.29)",
    u"cubic-bezier(0.2, 1, 0.3, 1)",
    u"cubic-bezier(0.22, 0.61, 0.36, 1)",
    u"cubic-bezier(0.4, 0, 0.2, 1)",
    u"cubic-bezier(0.44, 0.05, 0.55, 0.95)",
    u"cubic-bezier(1, 0.01, 0, 1)",
    u"cubic-bezier(1, 0.68, 0.16, 0.9)",
};
