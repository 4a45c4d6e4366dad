/*
 * Runs the object's property sheet modally over a host window and saves the document only when its
 * stored bytes have changed. For screenshots, SheetPictures is armed before the sheet opens,
 * because the call that shows the sheet returns only when the sheet has ended; the armed action
 * then drives the sheet with messages, as a user would, and cancels it. Once the sheet is gone,
 * leftover actions are dropped and the pictures are checked before the document is compared.
 */
#include "host/properties.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>

#include "host/document_file.h"
#include "host/extension_library.h"
#include "host/host_error.h"
#include "host/object_session.h"
#include "host/preview.h"
#include "platform/kit/button.h"
#include "platform/base/code_page.h"
#include "platform/kit/combo_box.h"
#include "platform/draw/gui_application.h"
#include "platform/kit/image_file.h"
#include "platform/kit/modal_hook.h"
#include "platform/kit/property_sheet.h"
#include "platform/draw/system_metrics.h"
#include "platform/kit/wnd.h"
#include "res/control_ids.h"

namespace {

// The pictures --screenshot saves, in the order they are taken.
constexpr const char* kTracksPicture = "tracks_page.png";
constexpr const char* kEditorPicture = "track_editor.png";
constexpr const char* kSettingsPicture = "settings_page.png";
constexpr const char* kMaterialIconsPicture = "settings_page_material_icons.png";

// The window the sheet is shown over, as a host's main window is.
class HostWindow : public CWnd {
public:
    // A constructor cannot return failure, so whoever makes the window must test m_hWnd before
    // using it.
    explicit HostWindow(const std::string& document)
    {
        const CString title = FromUtf8(document) + u" - Marvane";
        // Win32 takes a system colour in place of a brush as its index plus one, which keeps index
        // 0 apart from a null brush.
        CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1)), title,
                 WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE, 40, 40, 720, 620, nullptr,
                 nullptr);
        SetMainWindow(m_hWnd);
    }
};

// Takes the pictures of the sheet, then cancels it; `saved` lists the pictures written.
class SheetPictures {
public:
    // AsFolder guarantees the separator, so that a file name can simply be appended: "shots" gives
    // "shots/tracks_page.png".
    explicit SheetPictures(const std::string& folder) : m_folder(AsFolder(folder)) {}

    // The action holds a pointer to this object, which must therefore outlive the sheet or have
    // its actions forgotten first.
    void Arrange()
    {
        WhenModalShown([this](HWND sheet) { Take(sheet); });
    }

    // Throws HostError(kFileError) naming the pictures that were not saved.
    void Check() const
    {
        std::string missing;
        // Goes by what was saved, not by what failed: a picture that was never attempted, say
        // because the editor did not open, is reported too, only without a reason.
        for (const char* picture : {kTracksPicture, kEditorPicture, kSettingsPicture, kMaterialIconsPicture})
            if (std::find(m_saved.begin(), m_saved.end(), picture) == m_saved.end()) {
                const auto why = m_failures.find(picture);
                missing += std::string(missing.empty() ? "" : ", ") + m_folder + picture
                    + (why == m_failures.end() ? std::string() : " (" + why->second + ")");
            }
        if (!missing.empty())
            throw HostError(HostError::kFileError, "cannot save the pictures " + missing);
    }

private:
    void Save(HWND window, const char* picture)
    {
        if (SaveWindowAsPng(window, FromUtf8(m_folder + picture)))
            m_saved.push_back(picture);
        else
            m_failures[picture] = LastErrorText();
    }

    static HWND CurrentPage(HWND sheet) { return reinterpret_cast<HWND>(SendMessage(sheet, PSM_GETCURRENTPAGEHWND)); }

    void Take(HWND sheet)
    {
        Save(sheet, kTracksPicture);
        // Armed before the click below, since the editor is modal: SendMessage does not return
        // from BM_CLICK until the editor has closed, and an action set afterwards would come too
        // late.
        WhenModalShown([this](HWND editor) {
            Save(editor, kEditorPicture);
            SendMessage(editor, WM_COMMAND, IDCANCEL);
        });
        SendMessage(GetDlgItem(CurrentPage(sheet), IDC_ADD_TRACK), BM_CLICK);

        // Pages count from 0, so 1 is the second page. CurrentPage is asked again after this,
        // because the handle of the first page does not hold the icon font list.
        SendMessage(sheet, PSM_SETCURSEL, 1);
        Save(sheet, kSettingsPicture);
        // When the list lacks this family the picture is skipped here, and Check reports it.
        if (ChooseIconFont(CurrentPage(sheet), u"Material Icons"))
            Save(sheet, kMaterialIconsPicture);
        SendMessage(sheet, WM_COMMAND, IDCANCEL);
    }

    std::string m_folder;
    std::vector<std::string> m_saved;
    std::map<std::string, std::string> m_failures; // picture, why it was not saved
};

}  // namespace

// The sheet is modal, so the window lives exactly as long as the sheet needs its parent.
void ShowSheetOverHostWindow(ObjectSession& session, const std::string& title)
{
    HostWindow window(title);
    if (!window.m_hWnd)
        throw HostError(HostError::kFileError, "cannot open a window");
    session->Properties(window.m_hWnd);
    window.DestroyWindow();
}

bool ChooseIconFont(HWND page, const char16_t* family)
{
    const HWND fonts = GetDlgItem(page, IDC_ICON_FONT);
    // Starting at -1 searches the whole list; the match covers the full name but ignores case.
    const LRESULT found = SendMessage(fonts, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(family));
    if (found == CB_ERR)
        return false;
    SendMessage(fonts, CB_SETCURSEL, WPARAM(found));
    // CB_SETCURSEL does not notify the parent, so the page would not learn of the choice without
    // this message.
    SendMessage(page, WM_COMMAND, MAKEWPARAM(IDC_ICON_FONT, CBN_SELCHANGE), LPARAM(fonts));
    return true;
}

int ShowProperties(const Options& options)
{
    const std::string& document = DocumentOperand(options);
    EnsureGuiApplication();
    RegisterLibraryFonts(options);

    ExtensionLibrary library;
    ObjectSession session(library, options, document, ObjectSession::Use::Change);
    std::optional<SheetPictures> pictures;
    if (!options.screenshot.empty()) {
        MakeFolders(options.screenshot);
        pictures.emplace(options.screenshot);
        pictures->Arrange();
    }
    // Taken before the sheet can touch the object. Comparing the stored bytes means that pressing
    // OK without a change, or after undoing one by hand, leaves the file alone.
    const Bytes before = session.object().Store();
    ShowSheetOverHostWindow(session, document);
    // An action whose window never appeared would still be waiting, with a pointer to `pictures`.
    ForgetModalActions();
    if (pictures)
        pictures->Check();
    if (session.object().Store() == before) {
        std::cout << "unchanged " << document << "\n";
        return 0;
    }
    session.Save(document);
    std::cout << "stored " << document << "\n";
    return 0;
}
