/*
 * Lists the faces fontconfig knows and hands them to a callback as GDI structures. Each fontconfig
 * pattern becomes a ListedFace, named from its font file where that can be read, and the faces are
 * then grouped by name. The listing is complete and fontconfig's set released before the first
 * callback runs. Only chosen faces are measured, each just before its own callback, so stopping
 * early saves the rest of that work.
 */
#include "platform/draw/font_enumeration.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/base/code_page.h"
#include "platform/draw/font_information.h"
#include "platform/draw/gui_application.h"

namespace {

// One face between listing and callback; its height and width stay zero until Measure fills them
// in.
struct ListedFace {
    LOGFONT logFont = {};
    DWORD type = 0;
    int weightDistance = 0;  // from the regular weight, upright first
};

DWORD FontTypeOf(const char* format)
{
    if (!format)
        return 0;
    if (std::strcmp(format, "TrueType") == 0)
        return TRUETYPE_FONTTYPE;
    for (const char* bitmap : {"PCF", "BDF", "Windows FNT", "PCF "})
        if (std::strcmp(format, bitmap) == 0)
            return RASTER_FONTTYPE;
    return 0;
}

// fontconfig's weights run from 0 to 215 with 80 regular; GDI's from 100 to 900 with 400.
LONG GdiWeight(int fontconfigWeight)
{
    // Regular 80 becomes 400 and bold 200 becomes 700; the heaviest, 215, would be 1000 and is
    // held at 900.
    return LONG(std::clamp(int(FcWeightToOpenType(fontconfigWeight)), 100, 900));
}

// The face's Windows family name and encoding from its file; a face registered from memory
// has no file, and fontconfig's own record tells: its last family name is the one the name
// table gives for the face (the first may be the typographic family it belongs to).
FontFaceInformation Describe(FcPattern* font, int index)
{
    // The string belongs to the pattern: it is not freed here and must not be used after the
    // pattern's set is destroyed.
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && file && *file) {
        // fontconfig keeps a variable font's named instance in the upper 16 bits of the index, so
        // the mask leaves the face's place in the file: 0x20001 is face 1.
        const FontFaceInformation information =
            ReadFontFaceInformation(FromUtf8(reinterpret_cast<const char*>(file)), index & 0xFFFF);
        if (information.valid)
            return information;
    }
    FontFaceInformation information;
    FcChar8* family = nullptr;
    // Each turn overwrites the name, so the last one stays when n runs past the end.
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &family) == FcResultMatch; ++n)
        information.family = FromUtf8(reinterpret_cast<const char*>(family));
    FcBool symbol = FcFalse;
    information.symbol = FcPatternGetBool(font, FC_SYMBOL, 0, &symbol) == FcResultMatch && symbol;
    // Without any name the face is marked invalid, and ListFaces drops it.
    information.valid = !information.family.IsEmpty();
    return information;
}

std::vector<ListedFace> ListFaces()
{
    EnsureGuiApplication();
    std::vector<ListedFace> faces;
    FcPattern* pattern = FcPatternCreate();
    // An empty pattern matches every font, and the object set decides which properties come back.
    // A property read in the loop below must be named here, or it looks absent and its default is
    // used. The null pointer ends the argument list.
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_SYMBOL, FC_FONTFORMAT, FC_WEIGHT, FC_SLANT,
                                            FC_SPACING, static_cast<char*>(nullptr));
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (!set)
        return faces;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        // A property that is missing or of another type leaves its variable untouched, so such a
        // face counts as regular, upright and proportional.
        int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN, spacing = FC_PROPORTIONAL;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
        FcChar8* format = nullptr;
        FcPatternGetString(font, FC_FONTFORMAT, 0, &format);
        const FontFaceInformation information = Describe(font, index);
        if (!information.valid || information.family.IsEmpty())
            continue;
        ListedFace face;
        face.type = FontTypeOf(reinterpret_cast<const char*>(format));
        LOGFONT& logFont = face.logFont;
        logFont.lfWeight = GdiWeight(weight);
        // Oblique faces count as italic too.
        logFont.lfItalic = slant != FC_SLANT_ROMAN;
        logFont.lfCharSet = information.symbol ? SYMBOL_CHARSET : ANSI_CHARSET;
        logFont.lfOutPrecision = OUT_STROKE_PRECIS;
        logFont.lfClipPrecision = CLIP_STROKE_PRECIS;
        logFont.lfQuality = DRAFT_QUALITY;
        // Only the exact monospace value is fixed pitch; dual-width fonts, for one, are reported
        // as variable.
        logFont.lfPitchAndFamily = spacing == FC_MONO ? FIXED_PITCH : VARIABLE_PITCH;
        SetFaceName(logFont, information.family.view());
        // An upright face is at most 500 away (weight 900), so the 1000 added for italics puts
        // every upright face ahead of every italic one: upright bold scores 300, regular italic
        // 1000.
        face.weightDistance = std::abs(int(logFont.lfWeight) - FW_NORMAL) + (logFont.lfItalic ? 1000 : 0);
        faces.push_back(face);
    }
    FcFontSetDestroy(set);
    return faces;
}

// The cell and widths of the face at a 12-pixel em, as the enumeration reports them.
void Measure(LOGFONT& logFont, TEXTMETRICW& metrics)
{
    // Measured with a negative height, an em of 12; afterwards the height is replaced by the
    // positive height of the cell.
    logFont.lfHeight = -12;
    HDC hdc = CreateImageDC(1, 1);
    HFONT font = CreateFontIndirect(&logFont);
    HGDIOBJ previous = SelectObject(hdc, font);
    GetTextMetricsW(hdc, &metrics);
    SelectObject(hdc, previous);
    DeleteObject(font);
    DeleteDC(hdc);
    logFont.lfHeight = metrics.tmHeight;
    logFont.lfWidth = metrics.tmAveCharWidth;
    // These come from the listed face, so that both structures tell the callback the same.
    metrics.tmWeight = logFont.lfWeight;
    metrics.tmItalic = logFont.lfItalic;
    metrics.tmCharSet = logFont.lfCharSet;
}

}  // namespace

int EnumFontsW(HDC, const char16_t* face, FONTENUMPROCW callback, LPARAM data)
{
    if (!callback)
        return 0;
    std::vector<ListedFace> faces = ListFaces();
    // One face per name when listing typefaces: the regular one where there is one.
    std::multimap<std::u16string, ListedFace> byName;
    // The map sorts by exact name, which gives the order of the callbacks, and keeps faces of
    // equal name in the order they were listed.
    for (const ListedFace& listed : faces)
        byName.emplace(std::u16string(listed.logFont.lfFaceName), listed);
    std::vector<ListedFace> chosen;
    for (auto it = byName.begin(); it != byName.end();) {
        const auto range = byName.equal_range(it->first);
        if (face) {
            if (CompareNoCase(it->first, face) == 0)
                for (auto one = range.first; one != range.second; ++one)
                    chosen.push_back(one->second);
        } else {
            // Of equally distant faces the first one listed wins.
            chosen.push_back(std::min_element(range.first, range.second, [](const auto& a, const auto& b) {
                                 return a.second.weightDistance < b.second.weightDistance;
                             })->second);
        }
        // Skips the whole group, so that each name is handled once.
        it = range.second;
    }
    int answer = 1;
    for (ListedFace& listed : chosen) {
        TEXTMETRICW metrics = {};
        Measure(listed.logFont, metrics);
        // The metrics live for this turn only and the LOGFONT until the function returns, so a
        // callback must copy what it wants to keep.
        answer = callback(&listed.logFont, &metrics, listed.type, data);
        if (answer == 0)
            break;
    }
    return answer;
}
