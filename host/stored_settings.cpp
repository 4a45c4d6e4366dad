/*
 * Turns an object's stored bytes into a list of typed values, edits them from NAME=VALUE texts,
 * prints them one to a line and writes them back as bytes. One ordered table of names and kinds
 * drives it: decoding, counting and printing walk the table, and m_values holds one value for each
 * entry at the same index. Encoding follows m_values alone, so that order is also the byte layout.
 * Printing, setting and reading the id index into m_values, so they need settings that Decode has
 * filled.
 */
#include "host/stored_settings.h"

#include <climits>
#include <sstream>
#include <utility>

#include "host/host_error.h"
#include "host/setting_text.h"
#include "platform/base/archive.h"
#include "platform/base/code_page.h"

namespace {

using Kind = StoredItem::Kind;

HostError BadInput(const std::string& message)
{
    return HostError(HostError::kBadInput, message);
}

// A linear search by exact, case-sensitive name. An unknown name gives items.size(), which is no
// valid index into m_values, so a caller that takes names from outside must test for it first.
std::size_t IndexOf(const std::string& name)
{
    const auto& items = StoredItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (name == items[i].name)
            return i;
    return items.size();
}

// Takes "#" with exactly six hex digits, or "0x" with one to eight. `value` is left alone when the
// result is false.
bool ParseColour(const std::string& text, int& value)
{
    const bool hash = text.size() == 7 && text[0] == '#';
    const bool hex = text.size() > 2 && text.size() <= 10 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (!hash && !hex)
        return false;
    const std::string digits = text.substr(hash ? 1 : 2);
    if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    // At most eight digits get here, so the number fits 32 bits and strtoul cannot overflow.
    const unsigned long raw = std::strtoul(digits.c_str(), nullptr, 16);
    // For example "#112233" gives raw 0x112233 and is stored as 0x332211, while "0x332211" is
    // stored as it stands. Both name the same colour.
    if (hash)  // #RRGGBB names red first; the stored value keeps red in the low byte
        value = int(((raw >> 16) & 0xFF) | (raw & 0xFF00) | ((raw & 0xFF) << 16));
    else
        value = int(std::uint32_t(raw));
    return true;
}

// Goes through unsigned so that a value with its top bit set prints as plain hex: -1 becomes
// 0xFFFFFFFF, which ParseColour reads back as -1.
std::string ColourText(int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", unsigned(value));
    return buffer;
}

}  // namespace

// The order here is the order of the values in the stored bytes, and the kind decides how many
// bytes are read for each. Moving, adding or removing an entry, or changing its kind, makes
// existing data decode wrongly. "id", "tracks" and "breakpoints" are also looked up by name below.
const std::vector<StoredItem>& StoredItems()
{
    static const std::vector<StoredItem> items = {
        {"id", Kind::Integer},
        {"fontName", Kind::Text},
        {"fontSize", Kind::Integer},
        {"iconColor", Kind::Colour},
        {"textColor", Kind::Colour},
        {"backgroundColor", Kind::Colour},
        {"backgroundAlpha", Kind::Integer},
        {"borderColor", Kind::Colour},
        {"borderWidth", Kind::Integer},
        {"opacity", Kind::Integer},
        {"paddingH", Kind::Integer},
        {"paddingV", Kind::Integer},
        {"iconSize", Kind::Integer},
        {"reserved", Kind::Integer},
        {"angleX", Kind::Integer},
        {"angleY", Kind::Integer},
        {"angleZ", Kind::Integer},
        {"perspective", Kind::Integer},
        {"scale", Kind::Text},
        {"easing", Kind::Integer},
        {"duration", Kind::Integer},
        {"iconFont", Kind::Text},
        {"playIcon", Kind::Text},
        {"pauseIcon", Kind::Text},
        {"prevIcon", Kind::Text},
        {"nextIcon", Kind::Text},
        {"controlsOffset", Kind::Integer},
        {"shadowColor", Kind::Colour},
        {"shadowOffsetX", Kind::Integer},
        {"shadowOffsetY", Kind::Integer},
        {"shadowBlur", Kind::Integer},
        {"shadowAlpha", Kind::Integer},
        {"tracks", Kind::TextList},
        {"displayMode", Kind::Integer},
        {"breakpoints", Kind::TextMap},
    };
    return items;
}

StoredSettings StoredSettings::Decode(Bytes bytes, const std::string& documentName)
{
    StoredSettings settings;
    CMemFile file(std::move(bytes));
    ReadWholeObject(file, documentName, [&settings](CArchive& archive) {
        // The version comes before the items and has no entry in the table. It is kept so that
        // Encode can write the same number back.
        archive >> settings.m_version;
        for (const auto& item : StoredItems()) {
            switch (item.kind) {
            // A colour is stored as a plain int, and its kind matters only when it is printed or
            // parsed as text.
            case Kind::Integer:
            case Kind::Colour: {
                int value;
                archive >> value;
                settings.m_values.emplace_back(std::move(value));
                break;
            }
            case Kind::Text: {
                CString value;
                archive >> value;
                settings.m_values.emplace_back(std::move(value));
                break;
            }
            case Kind::TextList: {
                CStringArray value;
                value.Serialize(archive);
                settings.m_values.emplace_back(std::move(value));
                break;
            }
            case Kind::TextMap: {
                CMapStringToString value;
                value.Serialize(archive);
                settings.m_values.emplace_back(std::move(value));
                break;
            }
            }
        }
    });
    return settings;
}

// Borrows `bytes` by moving them into the memory file, which avoids a copy, and gives them back on
// success and failure alike.
std::uint64_t StoredSettings::CountTexts(Bytes& bytes, const std::string& documentName)
{
    std::uint64_t texts = 0;
    CMemFile file(std::move(bytes));
    try {
        ReadWholeObject(file, documentName, [&texts](CArchive& archive) { CountTexts(archive, texts); });
    } catch (...) {
        // Without this the caller would be left with a moved-from buffer whenever reading throws.
        bytes = file.Detach();
        throw;
    }
    bytes = file.Detach();
    return texts;
}

// Walks the same layout as Decode but skips each string instead of building it. The two must
// change together.
void StoredSettings::CountTexts(CArchive& archive, std::uint64_t& texts)
{
    int version;
    archive >> version;
    for (const auto& item : StoredItems()) {
        std::uint64_t strings = 0;
        switch (item.kind) {
        case Kind::Integer:
        case Kind::Colour: {
            int value;
            archive >> value;
            break;
        }
        case Kind::Text:
            strings = 1;
            break;
        case Kind::TextList:
            strings = archive.ReadCount();
            break;
        case Kind::TextMap:
            // Each map entry is a key and a value, so 3 entries are 6 strings. The count is
            // widened before doubling so that a large one does not wrap.
            strings = std::uint64_t(archive.ReadCount()) * 2;
            break;
        }
        for (std::uint64_t i = 0; i < strings; ++i, ++texts)
            archive.SkipString();
    }
}

Bytes StoredSettings::Encode()
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    archive << m_version;
    // The held type picks the form written, which matches what Decode reads as long as no value
    // changes its type.
    for (auto& value : m_values) {
        if (const int* number = std::get_if<int>(&value))
            archive << *number;
        else if (const CString* text = std::get_if<CString>(&value))
            archive << *text;
        else if (CStringArray* list = std::get_if<CStringArray>(&value))
            list->Serialize(archive);
        else
            std::get<CMapStringToString>(value).Serialize(archive);
    }
    return file.Detach();
}

std::string StoredSettings::Show() const
{
    std::ostringstream out;
    Print(out);
    return std::move(out).str();
}

void StoredSettings::Print(std::ostream& out) const
{
    const auto& items = StoredItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& value = m_values[i];
        switch (items[i].kind) {
        case Kind::Integer:
            out << items[i].name << "=" << std::get<int>(value) << "\n";
            break;
        case Kind::Colour:
            out << items[i].name << "=" << ColourText(std::get<int>(value)) << "\n";
            break;
        case Kind::Text:
            out << items[i].name << "=" << EscapeText(std::get<CString>(value)) << "\n";
            break;
        case Kind::TextList: {
            const auto& list = std::get<CStringArray>(value);
            // The count comes first, then one line for each track, numbered from 0 as "track[N]="
            // in Set expects.
            out << "tracks=" << list.GetSize() << "\n";
            for (int t = 0; t < list.GetSize(); ++t)
                out << "track[" << t << "]=" << EscapeText(list[t]) << "\n";
            break;
        }
        case Kind::TextMap:
            // An empty map prints no line at all.
            for (const auto& [key, entry] : std::get<CMapStringToString>(value))
                out << "breakpoint[" << EscapeText(key) << "]=" << EscapeText(entry) << "\n";
            break;
        }
    }
}

// Splits at the first '=', so a value may itself contain one: "playIcon=a=b" sets playIcon to
// "a=b". The list and map forms are tried before the plain names. Each value is parsed before
// anything is stored, so a throw leaves the settings as they were.
void StoredSettings::Set(const std::string& assignment)
{
    const auto equals = assignment.find('=');
    if (equals == std::string::npos || equals == 0)
        throw BadInput("not a NAME=VALUE setting: '" + assignment + "'");
    const std::string name = assignment.substr(0, equals);
    const std::string text = assignment.substr(equals + 1);
    auto textValue = [&]() {
        CString value;
        if (!UnescapeText(text, value))
            throw BadInput(
                "malformed value for " + name + ": '" + text + "' (a backslash starts \\\\, \\n, \\r, \\t or \\xHH)");
        return value;
    };
    auto& tracks = std::get<CStringArray>(m_values[IndexOf("tracks")]);

    if (name == "track+") {
        tracks.Add(textValue());
        return;
    }
    if (name == "tracks") {
        if (!text.empty())
            throw BadInput("malformed value for tracks: '" + text + "' (only 'tracks=' is allowed, to empty the playlist)");
        tracks.RemoveAll();
        return;
    }
    if (name.rfind("track[", 0) == 0 && name.back() == ']') {
        long long index;
        // Drops the six characters of "track[" and the closing bracket: "track[12]" has 9
        // characters, and 2 are taken from position 6. "track[]" leaves an empty text, which
        // ParseDecimal refuses.
        const std::string digits = name.substr(6, name.size() - 7);
        // The wide upper limit lets a well-formed but huge index reach the range message below.
        // Only after that test does the index surely fit an int.
        if (!ParseDecimal(digits, 0, LLONG_MAX, index))
            throw BadInput("malformed track index in '" + name + "'");
        if (index >= tracks.GetSize())
            throw BadInput("track index " + digits + " is outside the playlist (" + std::to_string(tracks.GetSize()) +
                           " entries)");
        tracks.SetAt(int(index), textValue());
        return;
    }
    if (name.rfind("breakpoint[", 0) == 0 && name.back() == ']') {
        long long key;
        const std::string digits = name.substr(11, name.size() - 12);
        if (!ParseDecimal(digits, INT_MIN, INT_MAX, key))
            throw BadInput("malformed breakpoint id in '" + name + "'");
        // The key is rebuilt from the parsed number, so "breakpoint[+0768]" and "breakpoint[768]"
        // reach the same entry, "768".
        std::get<CMapStringToString>(m_values[IndexOf("breakpoints")])
            .SetAt(FromUtf8(std::to_string(key)), textValue());
        return;
    }

    const std::size_t index = IndexOf(name);
    const auto& items = StoredItems();
    // Lists and maps have only the forms handled above, so "breakpoints=" ends here as an unknown
    // setting.
    if (index == items.size() || items[index].kind == Kind::TextList || items[index].kind == Kind::TextMap)
        throw BadInput("unknown setting '" + name + "'");
    switch (items[index].kind) {
    case Kind::Integer: {
        long long value;
        if (!ParseDecimal(text, INT_MIN, INT_MAX, value))
            throw BadInput("malformed value for " + name + ": '" + text + "' (expected a 32-bit integer)");
        m_values[index] = int(value);
        break;
    }
    case Kind::Colour: {
        int value;
        if (!ParseColour(text, value))
            throw BadInput("malformed value for " + name + ": '" + text + "' (expected 0xBBGGRR or #RRGGBB)");
        m_values[index] = value;
        break;
    }
    // Only Text is left here, since lists and maps were refused above.
    default:
        m_values[index] = textValue();
        break;
    }
}

int StoredSettings::Id() const
{
    return std::get<int>(m_values[IndexOf("id")]);
}
