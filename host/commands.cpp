/*
 * Runs one command of the host program. RunCommand finds the command word in a table and calls the
 * function beside it; the commands defined here check their operand count before they load the
 * extension library, then work on an object through an ObjectSession or call the library's
 * functions. Text results go to standard output and icon map warnings to standard error, so a
 * redirected result stays unmixed. Refused input leaves as a HostError, and a return of 0 means
 * the command finished.
 */
#include "host/commands.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

#include "host/controls.h"
#include "host/demo.h"
#include "host/designer_window.h"
#include "host/document_file.h"
#include "host/extension_library.h"
#include "host/host_error.h"
#include "host/icon_map_warning.h"
#include "host/object_session.h"
#include "host/page_writer.h"
#include "host/publish_progress.h"
#include "host/preview.h"
#include "host/properties.h"
#include "host/setting_text.h"
#include "host/stored_settings.h"
#include "platform/draw/bitmap.h"
#include "platform/base/code_page.h"
#include "platform/kit/image_file.h"

namespace {

void Print(const CString& text)
{
    std::cout << ToUtf8(text.view());
}

// The reference points into options, so it is good only while those live.
const std::string& Document(const Options& options)
{
    if (options.operands.empty())
        throw HostError(HostError::kBadInput, "the " + options.command + " command needs a document FILE\n" + UsageText());
    return options.operands.front();
}

// count is how many operands are allowed, so operands[count] is the first one too many: "show a b"
// allows 1 and names b.
void NoMoreOperands(const Options& options, std::size_t count)
{
    if (options.operands.size() > count)
        throw HostError(HostError::kBadInput, "unexpected argument '" + options.operands[count] + "'");
}

int New(const Options& options)
{
    const std::string& document = Document(options);
    NoMoreOperands(options, 1);
    // Declared before the session, and so destroyed after it; the object's code lives in the
    // library.
    ExtensionLibrary library;
    ObjectSession session(library, options, "");
    session.Save(document);
    return 0;
}

int Show(const Options& options)
{
    const std::string& document = Document(options);
    NoMoreOperands(options, 1);
    // The object is gone before its settings are decoded, so that a large playlist is not held
    // twice.
    Bytes stored;
    {
        ExtensionLibrary library;
        ObjectSession session(library, options, document);
        stored = session.object().Store();
    }
    StoredSettings::Decode(std::move(stored), document).Print(std::cout);
    return 0;
}

int Set(const Options& options)
{
    const std::string& document = Document(options);
    if (options.operands.size() < 2)
        throw HostError(HostError::kBadInput, "the set command needs at least one NAME=VALUE");
    ExtensionLibrary library;
    ObjectSession session(library, options, document, ObjectSession::Use::Change);
    // The first operand is the document, the rest are assignments. If Apply throws, Save is not
    // reached and this command leaves the file unwritten.
    session.Apply({ options.operands.begin() + 1, options.operands.end() });
    session.Save(document);
    return 0;
}

// The text one output operation gives for the document's object; `drawsIcons`: the operation
// draws the object's icons, so a map of its icon font that is not read is worth a word.
template <CString (*Operation)(CQuorvelExtension&), bool drawsIcons = false> int PrintText(const Options& options)
{
    const std::string& document = Document(options);
    NoMoreOperands(options, 1);
    ExtensionLibrary library;
    ObjectSession session(library, options, document);
    if (drawsIcons)
        std::cerr << IconMapWarning(library, session.operator->(), session->GetFontLibrary());
    Print(Operation(*session.operator->()));
    return 0;
}

// These wrappers share one signature so that PrintText can take each as a template argument.
CString Css(CQuorvelExtension& object) { return object.GetCSS(); }
CString Html(CQuorvelExtension& object) { return object.GetHtml(u""); }
CString Header(CQuorvelExtension& object) { return object.GetHeaderHtml(); }
CString Ready(CQuorvelExtension& object) { return object.GetDocumentReadyScript(); }

int Publish(const Options& options)
{
    // Called for its check alone: at least one document must be given.
    Document(options);
    if (options.out.empty())
        throw HostError(HostError::kBadInput, "the publish command needs --out DIR");
    // Only a bare name passes: index.html does, sub/index.html does not.
    if (options.page.empty() || options.page.find('/') != std::string::npos || options.page == "." ||
        options.page == "..")
        throw HostError(HostError::kBadInput, "malformed value for --page: '" + options.page + "' (a file name)");
    ExtensionLibrary library;
    // One page holds every document's object; the page tells them apart by their ids.
    std::vector<std::unique_ptr<ObjectSession>> sessions;
    std::vector<ObjectSession*> objects;
    for (const std::string& document : options.operands) {
        auto session = std::make_unique<ObjectSession>(library, options, document);
        // Sessions are added in operand order, so operands[i] is the document of sessions[i]. With
        // ids 5, 7, 5 the third document is refused and named with the first, before anything is
        // published.
        for (std::size_t i = 0; i < sessions.size(); ++i)
            if (sessions[i]->Id() == session->Id())
                throw HostError(HostError::kBadInput, options.operands[i] + " and " + document + " both hold the id " +
                                                          std::to_string(session->Id()) +
                                                          " (objects on one page need different ids)");
        // Taken before the move; the pointer stays good, since moving a unique_ptr, or growing the
        // vector, does not move the session.
        objects.push_back(session.get());
        sessions.push_back(std::move(session));
    }
    std::vector<CString> iconFonts;
    for (ObjectSession* object : objects) {
        const CString font = (*object)->GetFontLibrary();
        // Two objects with the same icon font give one warning, asked of the first object that
        // uses it.
        if (std::find(iconFonts.begin(), iconFonts.end(), font) == iconFonts.end()) {
            std::cerr << IconMapWarning(library, object->operator->(), font);
            iconFonts.push_back(font);
        }
    }
    std::string page;
    {
        // The inner block ends the progress display before the result is printed; page is declared
        // outside it to survive.
        const TerminalProgress progress(STDERR_FILENO);
        page = PublishPage(objects, options.out, options.page);
    }
    std::cout << page << "\n";
    return 0;
}

int Icons(const Options& options)
{
    if (options.operands.size() != 1)
        throw HostError(HostError::kBadInput, "the icons command needs one icon font name");
    ExtensionLibrary library;
    ObjectSession session(library, options, "");
    CStringArray map;
    std::cerr << IconMapWarning(library, session.operator->(), FromUtf8(options.operands[0]));
    (session.operator->()->*library.getIconFontMap)(FromUtf8(options.operands[0]), map);
    for (const CString& entry : map)
        std::cout << ToUtf8(entry.view()) << "\n";
    return 0;
}

int Svg(const Options& options)
{
    if (options.operands.size() != 1)
        throw HostError(HostError::kBadInput, "the svg command needs one icon name");
    ExtensionLibrary library;
    ObjectSession session(library, options, "");
    // The SVG operation takes no font and draws the object's own m_iconFont, so the font from the
    // options must be set first; this command does not save the object.
    session.Apply({ "iconFont=" + EscapeText(FromUtf8(options.iconFont)) });
    std::cerr << IconMapWarning(library, session.operator->(), FromUtf8(options.iconFont));
    std::cout << ToUtf8((session.operator->()->*library.getIconSVG)(FromUtf8(options.operands[0])).view()) << "\n";
    return 0;
}

int Toolbar(const Options& options)
{
    NoMoreOperands(options, 0);
    if (options.image.empty())
        throw HostError(HostError::kBadInput, "the toolbar command needs -o PNG");
    ExtensionLibrary library;
    const HBITMAP bitmap = library.getToolbarBitmap();
    if (!bitmap)
        throw HostError(HostError::kFileError, "the extension has no toolbar bitmap");
    const bool saved = SaveBitmapAsPng(bitmap, FromUtf8(options.image));
    // The bitmap belongs to this caller, so it is released before the result is tested, on success
    // and failure alike.
    DeleteObject(bitmap);
    if (!saved)
        throw HostError(HostError::kFileError, "cannot write " + options.image + ": " + LastErrorText());
    return 0;
}

int Info(const Options& options)
{
    NoMoreOperands(options, 0);
    ExtensionLibrary library;
    char16_t text[256];
    // The size counts the terminator, so a longer text would arrive cut to 255 characters. The
    // buffer is used again for the description.
    library.getToolbarText(text, 256);
    std::cout << "toolbarText=" << ToUtf8(text) << "\n";
    library.getDescription(text, 256);
    std::cout << "description=" << ToUtf8(text) << "\n";
    ExtensionObject object(library);
    std::cout << "version=" << object->GetVersion() << "\n";
    return 0;
}

struct Command {
    const char* name;
    int (*run)(const Options&);
};

// Names are compared whole and in this order. A command that prints one output operation needs
// only a wrapper and a PrintText entry; true adds the icon map warning.
constexpr Command kCommands[] = {
    { "new", New },
    { "show", Show },
    { "set", Set },
    { "css", PrintText<Css> },
    { "html", PrintText<Html, true> },
    { "header", PrintText<Header> },
    { "ready", PrintText<Ready> },
    { "publish", Publish },
    { "icons", Icons },
    { "svg", Svg },
    { "preview", Preview },
    { "toolbar", Toolbar },
    { "info", Info },
    { "demo", Demo },
    { "properties", ShowProperties },
    { "edit", Edit },
    { "controls", Controls },
};

}  // namespace

int RunCommand(const Options& options)
{
    for (const auto& command : kCommands)
        if (options.command == command.name)
            return command.run(options);
    // Reached only when no table entry matched; anything but the two help words ends in the
    // exception below.
    if (options.command == "--help" || options.command == "help") {
        std::cout << UsageText();
        return 0;
    }
    throw HostError(HostError::kBadInput, "unknown command '" + options.command + "'\n" + UsageText());
}
