/*
 * Turns a document's object into a PNG without opening a window. Preview rejects bad operands
 * before it does any work, switches to the off-screen display and registers the fonts, then opens
 * the session, lets the object draw into an image context and saves that context. Failures it
 * detects leave as HostError. RegisterLibraryFonts stands apart because the properties command
 * needs the same fonts.
 */
#include "host/preview.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "host/document_file.h"
#include "host/extension_library.h"
#include "host/host_error.h"
#include "host/icon_map_warning.h"
#include "host/object_session.h"
#include "platform/base/code_page.h"
#include "platform/draw/device_context.h"
#include "platform/draw/font_registry.h"
#include "platform/draw/gui_application.h"

namespace {

constexpr int kDefaultResolution = 96;

// Lets unique_ptr release the context through DeleteDC, so it is freed on the throwing paths of
// Preview too.
struct ContextDeleter {
    void operator()(HDC hdc) const { DeleteDC(hdc); }
};
using ImageContext = std::unique_ptr<DeviceContextRecord, ContextDeleter>;

bool IsTrueTypeFile(const std::filesystem::directory_entry& entry)
{
    // With an error code, an entry that cannot be examined counts as no font instead of raising an
    // exception.
    std::error_code error;
    if (!entry.is_regular_file(error))
        return false;
    std::string extension = entry.path().extension().string();
    // Lower-cased so that "A.TTF" matches as well; the unsigned char parameter keeps tolower
    // defined for bytes above 127.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char ch) { return char(std::tolower(ch)); });
    return extension == ".ttf";
}

void Register(const std::filesystem::path& file)
{
    RegisterFontFile(FromUtf8(file.string()));
}

}  // namespace

void RegisterLibraryFonts(const Options& options)
{
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> files;
    // A folder that cannot be opened gives an empty loop. Only files one level down are taken: a
    // .ttf lying directly in the library folder is passed over.
    for (const fs::directory_entry& folder : fs::directory_iterator(options.fontLibrary, error)) {
        if (!folder.is_directory(error))
            continue;
        for (const fs::directory_entry& file : fs::directory_iterator(folder.path(), error))
            if (IsTrueTypeFile(file))
                files.push_back(file.path());
    }
    // Directory iteration has no specified order; sorting makes the order of registration the same
    // on each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
        Register(file);
    const fs::path fontAwesome = fs::path(options.fontAwesomeFolder) / "fontawesome-webfont.ttf";
    if (fs::is_regular_file(fontAwesome, error))
        Register(fontAwesome);
}

int Preview(const Options& options)
{
    if (options.operands.empty())
        throw HostError(HostError::kBadInput, "the preview command needs a document FILE\n" + UsageText());
    if (options.operands.size() > 1)
        throw HostError(HostError::kBadInput, "unexpected argument '" + options.operands[1] + "'");
    if (options.image.empty())
        throw HostError(HostError::kBadInput, "the preview command needs -o PNG");
    PreferOffscreenDisplay();
    RegisterLibraryFonts(options);

    ExtensionLibrary library;
    ObjectSession session(library, options, options.operands.front());
    std::cerr << IconMapWarning(library, session.operator->(), session->GetFontLibrary());
    const ImageContext hdc(CreateImageDC(options.width, options.height));
    if (!hdc)
        throw HostError(HostError::kBadInput, "cannot make an image of " + std::to_string(options.width) + "x" +
                                                  std::to_string(options.height) + " pixels");
    // Both resolutions get the same value, so text and measures scale together: a width of 300
    // pixels stands for 3.125 inches at the default 96, and for 1.5625 inches at 192.
    const int resolution = options.dpi.value_or(kDefaultResolution);
    SetDeviceResolution(hdc.get(), resolution);
    SetAttributeResolution(hdc.get(), resolution);
    const RECT rect = {0, 0, options.width, options.height};
    session->Draw(hdc.get(), &rect);
    if (!SaveImageAsPng(hdc.get(), FromUtf8(options.image)))
        throw HostError(HostError::kFileError, "cannot write " + options.image + ": " + LastErrorText());
    return 0;
}
