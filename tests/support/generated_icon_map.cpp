/*
 * Builds icon map texts in memory and lays out font libraries in temporary folders.
 * GenerateIconMap borrows its names from the map in the build folder, while IconMapShape::Make
 * grows one of the IconMapShapes to a wanted size. Both library constructors write the maps, copy
 * the Material Icons font beside them and wait in WaitUntilKeepable last, once the files are
 * there.
 */
#include "tests/support/generated_icon_map.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "icons/icon_map_document.h"
#include "platform/base/file_reuse.h"

std::filesystem::path MaterialIconsMapPath()
{
    return BuildFolder() / "fonts/library/Material Icons/MaterialIcons-Regular.ijmap";
}

std::filesystem::path MaterialIconsFontPath()
{
    return BuildFolder() / "fonts/library/Material Icons/MaterialIcons-Regular.ttf";
}

std::string GenerateIconMap(int icons)
{
    // Each name is the value of an icon's first child, under the root's first member. Icons
    // without children are skipped.
    std::vector<std::string> names;
    CIconMapDocument document;
    if (document.LoadFile(Text(MaterialIconsMapPath().string())) == CIconMapDocument::kOk
        && !document.m_root.m_children.empty())
        for (const CIconMapNode* icon : document.m_root.m_children.front()->m_children)
            if (!icon->m_children.empty())
                names.push_back(Utf8(icon->m_children.front()->m_value));
    // With no names at all, the modulo below would divide by zero.
    if (names.empty())
        names.push_back("name");
    std::string map = "{\"icons\":{";
    map.reserve(std::size_t(icons) * 32);
    for (int i = 0; i < icons; ++i) {
        char code[8];
        // The mask keeps the code at four digits, so it fits the buffer: icon 0 gives e000, icon
        // 8191 gives ffff and icon 8192 wraps to 0000.
        std::snprintf(code, sizeof code, "%04x", unsigned(0xE000 + i) & 0xFFFF);
        map += i ? ",\"" : "\"";
        map += code;
        map += "\":{\"name\":\"" + names[std::size_t(i) % names.size()] + "\"}";
    }
    return map + "}}";
}

std::string IconMapShape::Make(std::size_t bytes) const
{
    std::string map = head;
    map.reserve(bytes + unit.size() + tail.size());
    // The tail is counted in, so the map stays within `bytes` unless head and tail alone are
    // longer. ArrayOfWords has a head of 23, a unit of 2 and a tail of 5: for 31 bytes one unit
    // fits, which makes 30.
    while (map.size() + unit.size() + tail.size() <= bytes)
        map += unit;
    return map + tail;
}

const std::vector<IconMapShape>& IconMapShapes()
{
    static const std::vector<IconMapShape> shapes = [] {
        std::string deep;
        // Each level is an object whose one member has an empty name, so a nest is 500 * 4 + 1 +
        // 500 = 2501 characters long.
        for (int level = 0; level < 500; ++level)
            deep += R"({"":)";
        deep += "1" + std::string(500, '}');
        // Where a unit ends in a comma, the tail holds one more item without it, so the list
        // closes properly even with no units.
        return std::vector<IconMapShape> {
            { "ArrayOfNames", R"({"icons":{"e000":{"n":[)", R"("a",)", R"("a"]}}})" },
            { "ArrayOfWords", R"({"icons":{"e000":{"n":[)", "1,", "1]}}}" },
            { "IconsOfOneName", R"({"icons":{)", R"("e000":{"n":"a"},)", R"("e000":{"n":"a"}}})" },
            { "IconsOfOneArray", R"({"icons":{"e000":[)", "[1],", "[1]]}}" },
            { "NamesOfOneIcon", R"({"icons":{"e000":{)", R"("":1,)", R"("":1}}})" },
            { "DeepObjects", R"({"icons":[)", deep + ",", deep + "]}" },
            { "NestedArrays", R"({"icons":{"e000":[)", "[],", "[]]}}" },
            // Every element of an icon's array is an icon of that code.
            { "IconObjectsInAnArray", R"({"icons":{"e000":[)", R"({"a":1},)", R"({"a":1}]}})" },
            { "ColonChains", R"({"icons":{"e000":{"n":)", R"("":)", R"(1}}})" },
            { "OneLongString", R"({"icons":{"e000":{"name":")", "abcdefgh", R"("}}})" },
            { "OneLongStringOfReferences", R"({"icons":{"e000":{"name":")", "&amp;", R"("}}})" },
        };
    }();
    return shapes;
}

CustomIconLibrary::CustomIconLibrary(const std::string& map)
{
    m_folder.Write("Custom Icons/icons.json", map);
    // copy_file makes no folders, so the map, which goes into the same folder, is written first.
    std::filesystem::copy_file(MaterialIconsFontPath(), FontPath());
    WaitUntilKeepable(m_folder.path());
}

const char16_t* const MapFontLibrary::kFonts[7] = { u"Mapped Icons", u"Edge Icons", u"Big Icons", u"Both Icons",
    u"Plain Icons", u"Broken Map Icons", u"Fontless Icons" };

MapFontLibrary::MapFontLibrary()
{
    const std::string material = ReadFile(MaterialIconsMapPath());
    m_folder.Write("Mapped Icons/MaterialIcons-Regular.ijmap", material);
    m_folder.Write("Edge Icons/edge.json", R"({
  "icons": {
    "e037": { "name": "play arrow", "alias": "Play Arrow" },
    "e034": { "name": "pause" },
    "e045": { "name": "skip previous" },
    "0xe044": { "name": "skip next" },
    "e88a": { "name": "play arrow", "other": "Pause" },
    "e8b8": { "name": "set&amp;tings" },
    "e87d": { "name": "fav|orite" },
    "A": { "name": "letter" },
    "e5cdzz": { "name": "hex then more" },
    "e8b6": { "name": "&#65;&#66;" },
    "e8f4": { "name": "nul&#0;name" },
    "e000": {},
    "e001": { "names": ["one", "two"] },
    "": { "name": "no code" },
    "|": { "name": "||" }
  },
  // a comment, and a second member whose name differs only in case
  "ICONS": { "e5cd": { "name": "close" }, "e037": { "name": "pause" } },
  "others": { "e5ca": { "name": "done" } }
})");
    m_folder.Write("Big Icons/big.json", GenerateIconMap(5000));
    m_folder.Write("Both Icons/a.json", R"({"icons": {"e037": {"name": "from json"}}})");
    m_folder.Write("Both Icons/b.ijmap", R"({"icons": {"e034": {"name": "from ijmap"}}})");
    // Three objects are opened and only one is closed.
    m_folder.Write("Broken Map Icons/map.json", R"({"icons": {"e037": {"name": "play arrow"})");
    m_folder.Write("Fontless Icons/map.json", R"({"icons": {"e037": {"name": "play arrow"}}})");
    // Fontless Icons is left out, so it gets no font. Plain Icons has no map written above, so its
    // folder is made here.
    for (const char* font :
        { "Mapped Icons", "Edge Icons", "Big Icons", "Both Icons", "Plain Icons", "Broken Map Icons" }) {
        std::filesystem::create_directories(m_folder.path() / font);
        std::filesystem::copy_file(MaterialIconsFontPath(), m_folder.path() / font / "font.ttf");
    }
    WaitUntilKeepable(m_folder.path());
}
