// Icon maps and font libraries for tests and benchmarks of fonts that the extension knows only
// through their map files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

// The Material Icons map the build put beside its font: 932 icons.
std::filesystem::path MaterialIconsMapPath();
std::filesystem::path MaterialIconsFontPath();

// A map of `icons` icons in the shape of the Material Icons map: its names again and again,
// under the codes from U+E000 on.
std::string GenerateIconMap(int icons);

// The shapes a map can take, for measuring the memory it takes to read: a unit repeated between a
// head and a tail. Arrays of names and of words, icons of one name and names of one icon, objects
// nested 500 deep, nested arrays, chains of colons, one long string, one of references.
struct IconMapShape {
    std::string name;
    std::string head;
    std::string unit;
    std::string tail;

    // The map of about `bytes` bytes.
    std::string Make(std::size_t bytes) const;
};
const std::vector<IconMapShape>& IconMapShapes();

// A font library holding one icon font, kCustomIconFont: the Material Icons font under a name
// that no built-in table knows, with the map text given as its .json file. Its files are old
// enough to be kept when read.
inline constexpr char16_t kCustomIconFont[] = u"Custom Icons";
class CustomIconLibrary {
public:
    explicit CustomIconLibrary(const std::string& map);

    // As the host hands the library folder in.
    CString Text() const { return m_folder.Text(); }
    std::filesystem::path MapPath() const { return m_folder.path() / "Custom Icons/icons.json"; }
    std::filesystem::path FontPath() const { return m_folder.path() / "Custom Icons/custom.ttf"; }

private:
    TempFolder m_folder;
};

// A font library of icon fonts known only through their map files, one for each kind of map:
// "Mapped Icons" (the Material Icons map), "Edge Icons" (a map of the odd cases: repeated and
// differently cased names, character references, bars, codes of every form, more than one
// "icons" member), "Big Icons" (a generated map of 5,000 icons), "Both Icons" (a .json and an
// .ijmap), "Plain Icons" (no map), "Broken Map Icons" (a map that is no JSON), all drawn with the
// Material Icons font, and "Fontless Icons" (a map, but no font). Its files are old enough to be
// kept when read.
class MapFontLibrary {
public:
    MapFontLibrary();

    CString Text() const { return m_folder.Text(); }
    const std::filesystem::path& path() const { return m_folder.path(); }
    // The font names, in the order above.
    static const char16_t* const kFonts[7];

private:
    TempFolder m_folder;
};
