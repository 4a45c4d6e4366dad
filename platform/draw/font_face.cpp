/*
 * Opens font files as FreeType faces and finds the system's font for a generic name through
 * fontconfig. A path becomes mapped bytes, and the bytes become one FontFace per readable face;
 * each holds a share of the bytes, because FreeType goes on reading from them. Faces are created
 * and released under one lock, with one library. Faces opened by path are kept for reuse,
 * separately in each thread.
 */
#include "platform/draw/font_face.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <mutex>

#include "platform/base/file_reuse.h"
#include "platform/base/file_system.h"
#include "platform/base/regular_file.h"

namespace Outline {

namespace {

// A damaged collection may claim millions of faces; no real one comes near this.
constexpr FT_Long kMaxFacesPerFile = 64;

// The icon fonts of a page, and the bytes of fonts they may come from, mapped.
constexpr std::size_t kKeptFontFiles = 4;
constexpr std::size_t kKeptFontBytes = 64 * 1024 * 1024;

// FreeType allows one library for the whole module as long as faces are created and released
// under a lock. The library is released when the module is unloaded (or the process ends),
// after the faces kept in statics: those are made after it, so they go first.
std::mutex& LibraryLock()
{
    static std::mutex lock;
    return lock;
}

class FreeTypeLibrary {
public:
    FreeTypeLibrary()
    {
        // A failed start leaves the handle null, which Open checks, so fonts then fail to open one
        // by one.
        if (FT_Init_FreeType(&m_library) != 0)
            m_library = nullptr;
    }
    ~FreeTypeLibrary()
    {
        if (m_library)
            FT_Done_FreeType(m_library);
    }
    // A copy would release the same library twice.
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

    FT_Library get() const { return m_library; }

private:
    FT_Library m_library = nullptr;
};

FT_Library Library()
{
    static const FreeTypeLibrary library;
    return library.get();
}

// Each byte is one character. The cast to unsigned keeps 0xE9 as U+00E9 where char is signed, and
// a null name, which FreeType may report, gives an empty string.
CString FromLatin1(const char* text)
{
    CString result;
    for (; text && *text; ++text)
        result += char16_t(static_cast<unsigned char>(*text));
    return result;
}

}  // namespace

FontFace::FontFace(FT_Face face, FileBytes bytes)
    : m_face(face)
    , m_bytes(std::move(bytes))
    , m_familyName(FromLatin1(face->family_name))
    , m_style(FontStyleRegular)
{
    if (face->style_flags & FT_STYLE_FLAG_BOLD)
        m_style |= FontStyleBold;
    if (face->style_flags & FT_STYLE_FLAG_ITALIC)
        m_style |= FontStyleItalic;
}

FontFace::~FontFace()
{
    // The members are destroyed after this body, so the bytes are still mapped while FreeType
    // closes the face.
    const std::lock_guard<std::mutex> guard(LibraryLock());
    FT_Done_Face(m_face);
}

FontFace::FileBytes FontFace::ReadFontFile(const std::string& nativePath)
{
    return nativePath.empty() ? nullptr : MappedFile::Open(nativePath, kMaxFontFileSize);
}

// The bytes must not be null; callers check that first. The result is null when FreeType cannot
// read the face.
std::shared_ptr<FontFace> FontFace::Open(const FileBytes& bytes, FT_Long index)
{
    FT_Face face = nullptr;
    {
        const std::lock_guard<std::mutex> guard(LibraryLock());
        FT_Library library = Library();
        // FreeType does not copy a memory font, which is why the new FontFace receives the shared
        // bytes as well.
        if (!library || FT_New_Memory_Face(library, bytes->data(), FT_Long(bytes->size()), index, &face) != 0)
            return nullptr;
    }
    return std::shared_ptr<FontFace>(new FontFace(face, bytes));
}

std::vector<std::shared_ptr<FontFace>> FontFace::OpenFile(const char16_t* path)
{
    const std::string nativePath = NativePath(path);
    if (nativePath.empty())
        return {};
    using Faces = std::vector<std::shared_ptr<FontFace>>;
    // One cache per thread, so two threads opening the same path get separate faces: a FreeType
    // face must not be used by two threads at once.
    thread_local FileReuseCache<Faces> opened(kKeptFontFiles, kKeptFontBytes);
    // The caller gets its own copy of the vector, but the faces in it are shared with the cache.
    return *opened.Get(nativePath, [&nativePath] {
        const FileBytes bytes = ReadFontFile(nativePath);
        return FileReuseCache<Faces>::Made(std::make_shared<const Faces>(OpenFaces(bytes)), bytes ? bytes->size() : 0);
    });
}

std::vector<std::shared_ptr<FontFace>> FontFace::OpenFaces(const FileBytes& bytes)
{
    std::vector<std::shared_ptr<FontFace>> faces;
    if (!bytes)
        return faces;
    // The first face tells how many the file claims, so without it nothing is opened.
    std::shared_ptr<FontFace> first = Open(bytes, 0);
    if (!first)
        return faces;
    // Read before the pointer is moved away on the next line. A claim of 1000000 faces is cut to
    // 64.
    const FT_Long count = std::min(first->m_face->num_faces, kMaxFacesPerFile);
    faces.push_back(std::move(first));
    for (FT_Long index = 1; index < count; ++index) {
        // A later face that cannot be read is left out, and the others stay.
        if (std::shared_ptr<FontFace> face = Open(bytes, index))
            faces.push_back(std::move(face));
    }
    return faces;
}

std::shared_ptr<FontFace> FontFace::MatchSystemFont(const char* genericName)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(genericName));
    if (!pattern)
        return nullptr;
    // Both substitutions have to precede FcFontMatch, which expects a pattern completed by the
    // configuration's rules and the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return nullptr;
    std::shared_ptr<FontFace> face;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
        // The index is passed on whole, since FreeType takes a named instance in the upper bits
        // just as fontconfig stores it.
        if (const FileBytes bytes = ReadFontFile(reinterpret_cast<const char*>(file)))
            face = Open(bytes, index);
    }
    // The file name belongs to the match, so this waits until the file has been read.
    FcPatternDestroy(match);
    return face;
}

}  // namespace Outline
