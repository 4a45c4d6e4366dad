/*
 * Opens a document's object in a modal designer window where it can be viewed, changed through its
 * property sheet, saved and published as a page. Edit prepares the application, fonts and dialog
 * template, then creates the session and runs DesignerWindow on it. The window and its DesignView
 * share that one ObjectSession by reference, so a change made in the property sheet or the
 * breakpoint list shows at the next redraw, but reaches the document only through Save. Buttons,
 * menu items and a double click on the object send the same command ids and so end in the same
 * handlers.
 */
#include "host/designer_window.h"

#include <algorithm>
#include <filesystem>

#include "host/document_file.h"
#include "host/extension_library.h"
#include "host/host_error.h"
#include "host/object_session.h"
#include "host/page_writer.h"
#include "host/preview.h"
#include "host/publish_progress_dialog.h"
#include "host/publish_report.h"
#include "platform/kit/client_dc.h"
#include "platform/base/code_page.h"
#include "platform/kit/combo_box.h"
#include "platform/kit/common_dialogs.h"
#include "platform/kit/dialog.h"
#include "platform/base/dialog_template.h"
#include "platform/base/file_system.h"
#include "platform/draw/gui_application.h"
#include "platform/kit/image_file.h"
#include "platform/kit/menu.h"
#include "platform/kit/message_box.h"
#include "platform/kit/modal_hook.h"
#include "platform/kit/qt_window.h"
#include "platform/base/module.h"
#include "platform/draw/system_metrics.h"

namespace {

// The dialog's controls, the menu items and the message map all share these ids, so a new command
// needs its id in each place that offers or handles it.
constexpr int IDD_DESIGNER = 100;
constexpr int IDC_BREAKPOINT = 1001;
constexpr int IDC_DESIGN_AREA = 1002;
constexpr int IDC_PROPERTIES = 1003;
constexpr int IDC_PUBLISH = 1004;
constexpr int IDC_SAVE = 1005;
constexpr int IDC_STATUS = 1006;
// Stands for the desktop entry in the breakpoint list and is handed to LoadBreakpointData like any
// width, so no real breakpoint may have this value.
constexpr int kDesktop = -1;

// The design area holds the object at its place (20, 20, 320, 320 by default) with a margin.
constexpr DialogControl kDesignerControls[] = {
    {IDC_STATIC, WC_STATIC, u"&Breakpoint:", 7, 9, 42, 8, SS_LEFT},
    {IDC_BREAKPOINT, WC_COMBOBOX, u"", 50, 7, 90, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {IDC_DESIGN_AREA, WC_STATIC, u"", 7, 26, 230, 230, SS_LEFT},
    {IDC_PROPERTIES, WC_BUTTON, u"&Properties...", 244, 26, 60, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDC_PUBLISH, WC_BUTTON, u"P&ublish...", 244, 44, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {IDC_SAVE, WC_BUTTON, u"&Save", 244, 62, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {IDC_STATUS, WC_STATIC, u"", 7, 261, 230, 8, SS_LEFT | SS_NOPREFIX},
    {IDCANCEL, WC_BUTTON, u"Close", 244, 258, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

// The control positions above and this size, 311 by 276, are in dialog units, which scale with the
// font named here; changing the font resizes the whole layout.
const DialogTemplate kDesignerTemplate = {
    IDD_DESIGNER,
    DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    u"Marvane",
    311,
    276,
    8,
    u"MS Sans Serif",
    kDesignerControls,
    {},
};

// The menu items send the commands of the buttons that do the same.
struct MenuItem {
    UINT id;  // 0 for a separator
    const char16_t* text;
};
// Exit sends IDCANCEL, so it passes through OnCancel and its question about unsaved changes like
// the Close button does.
constexpr MenuItem kFileMenu[] = {
    {IDC_SAVE, u"&Save\tCtrl+S"},
    {IDC_PUBLISH, u"P&ublish..."},
    {0, nullptr},
    {IDCANCEL, u"E&xit"},
};
constexpr MenuItem kObjectMenu[] = {
    {IDC_PROPERTIES, u"&Properties..."},
};

template <std::size_t N>
HMENU MakeMenu(const MenuItem (&items)[N])
{
    const HMENU menu = CreatePopupMenu();
    for (const MenuItem& item : items)
        AppendMenuW(menu, item.id ? MF_STRING : MF_SEPARATOR, item.id, item.text);
    return menu;
}

void RegisterDesignerTemplate()
{
    static const std::vector<EmbeddedResource> resources = {
        {RT_DIALOG, IDD_DESIGNER, reinterpret_cast<const std::uint8_t*>(&kDesignerTemplate), sizeof kDesignerTemplate},
    };
    // A function-local static is initialised once, so calling this function again does not
    // register the template a second time.
    static const bool registered = [] {
        RegisterResources(ModuleFromAddress(&kDesignerTemplate), resources);
        return true;
    }();
    (void)registered;
}

// The first lines by name and the others counted: a large playlist writes thousands of files.
std::string Lines(const std::vector<std::string>& lines)
{
    // Every entry starts with its own line break and indent, so the result is appended straight
    // after a heading such as "Written:". With three entries over the limit the text ends in "...
    // and 3 more".
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < PublishReport::kNamedWarnings; ++i)
        text += "\n  " + lines[i];
    if (lines.size() > PublishReport::kNamedWarnings)
        text += "\n  ... and " + std::to_string(lines.size() - PublishReport::kNamedWarnings) + " more";
    return text;
}

// The page the object lies on, drawn as the host's editor draws it.
class DesignView : public CWnd {
public:
    // Keeps only a reference: the session has to outlive the view.
    explicit DesignView(ObjectSession& session) : m_session(session) {}

protected:
    void OnPaint()
    {
        // Must be constructed even if nothing were drawn: it marks the area as painted, and
        // without that the window would be asked to paint again and again.
        CPaintDC dc(this);
        RECT client;
        GetClientRect(&client);
        FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW));
        // Draws at the session's own rectangle, taken as client coordinates of this view, which is
        // also what the double click is tested against.
        m_session->Draw(dc, &m_session.Rect());
    }
    void OnLButtonDblClk(UINT, CPoint point)
    {
        // A double click in the margin does nothing. On the object it sends the parent what a
        // click on the Properties button sends, so OnProperties handles both.
        if (CRect(m_session.Rect()).PtInRect(point))
            GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PROPERTIES, BN_CLICKED));
    }
    DECLARE_MESSAGE_MAP()

private:
    ObjectSession& m_session;
};

BEGIN_MESSAGE_MAP(DesignView, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

class DesignerWindow : public CDialog {
public:
    // Builds the breakpoint list: desktop first, then the given ones in their order without
    // duplicates, then the starting one if it is not there yet. Breakpoints 768, 480, 768 with a
    // start of 320 give -1, 768, 480, 320. OnInitDialog relies on the current breakpoint being in
    // the list.
    DesignerWindow(ObjectSession& session, const Options& options)
        : CDialog(IDD_DESIGNER), m_session(session), m_document(session.Document()), m_view(session)
    {
        m_breakpoints.push_back(kDesktop);
        for (int breakpoint : options.breakpoints)
            if (std::find(m_breakpoints.begin(), m_breakpoints.end(), breakpoint) == m_breakpoints.end())
                m_breakpoints.push_back(breakpoint);
        m_current = options.breakpoint.value_or(kDesktop);
        if (std::find(m_breakpoints.begin(), m_breakpoints.end(), m_current) == m_breakpoints.end())
            m_breakpoints.push_back(m_current);
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetMainWindow(m_hWnd);
        SetWindowText(FromUtf8(std::filesystem::path(m_document).filename().string() + " - Marvane"));
        const HMENU bar = CreateMenu();
        AppendMenuW(bar, MF_POPUP, UINT_PTR(MakeMenu(kFileMenu)), u"&File");
        AppendMenuW(bar, MF_POPUP, UINT_PTR(MakeMenu(kObjectMenu)), u"&Object");
        ::SetMenu(m_hWnd, bar);

        // The combo box has no sorting style, so its entries keep the order of m_breakpoints and
        // an index in one is an index in the other. OnSelchangeBreakpoint depends on that.
        auto* breakpoints = static_cast<CComboBox*>(GetDlgItem(IDC_BREAKPOINT));
        for (int breakpoint : m_breakpoints)
            breakpoints->AddString(breakpoint == kDesktop ? CString(u"Desktop")
                                                          : FromUtf8(std::to_string(breakpoint) + " px"));
        // Selecting from code sends no selection-change notification, so this does not run
        // OnSelchangeBreakpoint.
        breakpoints->SetCurSel(int(std::find(m_breakpoints.begin(), m_breakpoints.end(), m_current) -
                                   m_breakpoints.begin()));

        // The design view takes the design area's place.
        CWnd* area = GetDlgItem(IDC_DESIGN_AREA);
        RECT rect;
        // The placeholder's place has to be read before it is destroyed, and turned from screen
        // into client coordinates, which is what creating a child window expects.
        area->GetWindowRect(&rect);
        ScreenToClient(&rect);
        area->DestroyWindow();
        // CS_DBLCLKS is what makes Windows-style windows receive double clicks; without it
        // OnLButtonDblClk would not be called. The view takes over the id of the control just
        // destroyed.
        m_view.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)),
                        u"Design view", WS_CHILD | WS_VISIBLE, rect, this, IDC_DESIGN_AREA);
        SetStatus(m_document);
        return TRUE;
    }

    // Enter presses the default button, Properties; nothing ends the window but Close.
    void OnOK() override {}

    // Close, Escape, the close box and File > Exit.
    void OnCancel() override
    {
        // Cancel keeps the window open, and so does Yes when saving fails, so the changes are not
        // lost; No closes and drops them.
        if (m_modified) {
            const CString question = FromUtf8("Save the changes to " + m_document + "?");
            const int answer = MessageBox(question, u"Marvane", MB_YESNOCANCEL | MB_ICONQUESTION);
            if (answer == IDCANCEL || (answer == IDYES && !Save()))
                return;
        }
        EndDialog(IDCANCEL);
    }

    void OnProperties()
    {
        // Comparing the stored bytes from before and after tells whether the sheet changed
        // anything, however it was closed. An unchanged object leaves an earlier m_modified as it
        // was.
        const Bytes before = m_session.object().Store();
        m_session->Properties(m_hWnd);
        if (m_session.object().Store() != before) {
            m_modified = true;
            SetStatus(m_document + " has unsaved changes");
        }
        m_view.RedrawWindow();
    }

    void OnSelchangeBreakpoint()
    {
        // The index is negative when nothing is selected, and must be checked before it is used on
        // the vector.
        const int index = static_cast<CComboBox*>(GetDlgItem(IDC_BREAKPOINT))->GetCurSel();
        if (index < 0 || index >= int(m_breakpoints.size()))
            return;
        m_current = m_breakpoints[std::size_t(index)];
        m_session->LoadBreakpointData(m_current, 0);
        m_view.RedrawWindow();
    }

    void OnPublish()
    {
        // Made absolute first, because a bare file name has an empty parent path and the picker
        // would have no folder to start in.
        const std::string documentFolder = std::filesystem::absolute(m_document).parent_path().string();
        CFolderPickerDialog picker(FromUtf8(m_publishFolder.empty() ? documentFolder : m_publishFolder), 0, this);
        if (picker.DoModal() != IDOK)
            return;
        // Remembered before publishing starts, so the next attempt opens at this folder even if
        // this one fails.
        m_publishFolder = NativePath(picker.GetFolderPath());
        // Lives outside the try block so that the handler can still list the files written before
        // the failure.
        PublishReport report;
        // The files are written while the window goes on, under a progress dialog with Cancel.
        const PublishProgressDialog progress(WidgetOf(m_hWnd));
        try {
            const std::string page = PublishPage({&m_session}, AsFolder(m_publishFolder), "index.html", report);
            std::string message = "Published " + page + ".\n\nWritten:" + Lines(report.Written());
            if (!report.Warnings().empty())
                message += "\n\nWarnings:" + Lines(report.Warnings());
            MessageBox(FromUtf8(message), u"Marvane", MB_OK | MB_ICONINFORMATION);
            SetStatus("Published " + page);
        } catch (const HostError& error) {
            std::string message = "The page was not published as a whole:\n" + std::string(error.what());
            if (!report.Written().empty())
                message += "\n\nWritten:" + Lines(report.Written());
            MessageBox(FromUtf8(message), u"Marvane", MB_OK | MB_ICONERROR);
            // A cancelled run arrives here as a HostError too; only the report tells it from a
            // failure.
            SetStatus(report.Cancelled() ? "Publishing cancelled" : "Publishing failed");
        }
    }

    void OnSave() { Save(); }

    DECLARE_MESSAGE_MAP()

private:
    // Reports a failure to the user itself and returns false, which OnCancel uses to stay open.
    // The modified mark is cleared only after the document was written.
    bool Save()
    {
        try {
            m_session.Save(m_document);
        } catch (const HostError& error) {
            MessageBox(FromUtf8(error.what()), u"Marvane", MB_OK | MB_ICONERROR);
            return false;
        }
        m_modified = false;
        SetStatus("Saved " + m_document);
        return true;
    }

    // The status control has SS_NOPREFIX, so an ampersand in a path is shown and not taken as a
    // shortcut mark.
    void SetStatus(const std::string& text) { SetDlgItemText(IDC_STATUS, FromUtf8(text)); }

    ObjectSession& m_session;
    std::string m_document;
    DesignView m_view;
    std::vector<int> m_breakpoints;
    int m_current = kDesktop;
    // Set by OnProperties alone; switching the breakpoint does not count as a change.
    bool m_modified = false;
    std::string m_publishFolder;
};

BEGIN_MESSAGE_MAP(DesignerWindow, CDialog)
    ON_BN_CLICKED(IDC_PROPERTIES, OnProperties)
    ON_BN_CLICKED(IDC_PUBLISH, OnPublish)
    ON_BN_CLICKED(IDC_SAVE, OnSave)
    ON_CBN_SELCHANGE(IDC_BREAKPOINT, OnSelchangeBreakpoint)
END_MESSAGE_MAP()

}  // namespace

int Edit(const Options& options)
{
    const std::string& document = DocumentOperand(options);
    EnsureGuiApplication();
    RegisterLibraryFonts(options);
    // Has to come before DoModal, since DesignerWindow names its template only by id.
    RegisterDesignerTemplate();

    // Declared before the session so that it is destroyed after it.
    ExtensionLibrary library;
    ObjectSession session(library, options, document, ObjectSession::Use::Change);
    DesignerWindow window(session, options);
    bool saved = false;
    std::string why;
    if (!options.screenshot.empty())
        WhenModalShown([&](HWND designer) {
            saved = SaveWindowAsPng(designer, FromUtf8(options.screenshot));
            // Read at once, before the message below can run code that replaces the last error.
            if (!saved)
                why = LastErrorText();
            // Nothing has been edited at this point, so OnCancel closes the window without asking.
            SendMessage(designer, WM_COMMAND, IDCANCEL);
        });
    // -1 means that the dialog could not be created; closing it normally gives IDCANCEL.
    if (window.DoModal() == -1)
        throw HostError(HostError::kFileError, "cannot open the designer window");
    ForgetModalActions();
    // The hook only records a failed picture, and it is thrown here once the window has closed.
    if (!options.screenshot.empty() && !saved)
        throw HostError(HostError::kFileError, "cannot write " + options.screenshot + ": " + why);
    return 0;
}
