// Reads arbitrary bytes as an icon font file and asks for glyph outlines. A damaged font
// may only give an empty text; whatever outline it does give is path data that starts a
// figure first.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "icons/icon_svg.h"
#include "platform/base/code_page.h"

namespace {

// One file for the whole run, removed when the fuzzer exits.
struct TemporaryFile {
    ~TemporaryFile()
    {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    std::filesystem::path path;
};

const std::filesystem::path& FontFile()
{
    static const TemporaryFile file{std::filesystem::temp_directory_path() /
                                    ("marvane-font-fuzz-" + std::to_string(::getpid()) + ".ttf")};
    return file.path;
}

void Check(const CString& svg)
{
    if (!svg.IsEmpty() && svg[0] != u'M')
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream out(FontFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
        if (!out)
            return 0;
    }
    const CString path = FromUtf8(FontFile().string());
    // Glyphs the default icon fonts hold, a letter, and one the input chooses with its last bytes.
    for (const char16_t glyph : {char16_t(0xF04B), char16_t(0xE88A), u'A'})
        Check(GetGlyphSVG(path, glyph));
    if (size >= 2)
        Check(GetGlyphSVG(path, char16_t(data[size - 2] << 8 | data[size - 1])));
    return 0;
}
