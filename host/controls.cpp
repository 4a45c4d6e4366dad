// The controls are the extension's own classes, built into the host for this command: the
// library offers a host no way to make them on a window of its choosing.
#include "host/controls.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QBuffer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "host/host_error.h"
#include "host/preview.h"
#include "icons/font_awesome_icons.h"
#include "icons/material_icons.h"
#include "platform/code_page.h"
#include "platform/dialog.h"
#include "platform/dialog_template.h"
#include "platform/file_system.h"
#include "platform/gui_application.h"
#include "platform/modal_hook.h"
#include "platform/qt_window.h"
#include "platform/resources.h"
#include "platform/system_metrics.h"
#include "ui/color_picker.h"
#include "ui/font_combo_box.h"
#include "ui/icon_combo_box.h"
#include "ui/scale_by_dpi.h"

namespace fs = std::filesystem;

namespace {

constexpr int IDD_CONTROLS = 1000;
constexpr int kPicker = 157;
constexpr int kFontAwesomeList = 277;
constexpr int kMaterialList = 278;
constexpr int kFontList = 5043;

constexpr DWORD kLabel = SS_LEFT;
constexpr DWORD kIconList = CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP;

// As on the Settings page: each label before its control, the picker a plain push button.
constexpr DialogControl kControls[] = {
    { IDC_STATIC, WC_STATIC, u"&Colour:", 7, 9, 90, 8, kLabel },
    { kPicker, WC_BUTTON, u"Colour", 100, 7, 80, 12, BS_PUSHBUTTON | WS_TABSTOP },
    { IDC_STATIC, WC_STATIC, u"Play icon, Font &Awesome:", 7, 27, 90, 8, kLabel },
    { kFontAwesomeList, WC_COMBOBOX, u"", 100, 25, 120, 100, kIconList },
    { IDC_STATIC, WC_STATIC, u"Play icon, &Material Icons:", 7, 45, 90, 8, kLabel },
    { kMaterialList, WC_COMBOBOX, u"", 100, 43, 120, 100, kIconList },
    { IDC_STATIC, WC_STATIC, u"Font &name:", 7, 63, 90, 8, kLabel },
    { kFontList, WC_COMBOBOX, u"", 100, 61, 120, 100, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP },
    { IDCANCEL, WC_BUTTON, u"Close", 170, 84, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP },
};

constexpr DialogTemplate kControlsTemplate
    = { IDD_CONTROLS, DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, u"Marvane controls", 227, 105, 8,
          u"MS Sans Serif", kControls, {} };

// The cell the palette's picture highlights, and the colour the picker holds.
constexpr int kHighlightedCell = 66; // Cornflower Blue
constexpr COLORREF kFirebrick = RGB(178, 34, 34);
// Behind the windows.
const QColor kDesktop(200, 208, 216);

class CControlsDialog : public CDialog {
public:
    explicit CControlsDialog(const CString& fontLibrary)
        : CDialog(IDD_CONTROLS)
        , m_folder(fontLibrary)
    {
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, kPicker, m_picker);
        DDX_Control(dx, kFontAwesomeList, m_fontAwesome);
        DDX_Control(dx, kMaterialList, m_material);
        DDX_Control(dx, kFontList, m_fonts);
        DDX_ColorPicker(dx, kPicker, m_color);
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetMainWindow(m_hWnd);
        Fill(m_fontAwesome, u"Font Awesome", FontAwesomeIcons, u"play");
        Fill(m_material, u"Material Icons", MaterialIcons, u"play arrow");
        if (m_fonts.SelectString(-1, u"Arial") == CB_ERR)
            m_fonts.SelectString(-1, u"Liberation Sans");
        return TRUE;
    }

private:
    template <std::size_t N>
    void Fill(CIconComboBox& list, const char16_t* family, const IconTableRow (&icons)[N], const char16_t* selected)
    {
        list.SetItemHeight(-1, UINT(m_fonts.GetItemHeight(-1)));
        list.SetFamily(family);
        list.SetFolder(m_folder);
        list.SetRedraw(FALSE);
        list.AddString(u"(none)");
        for (const IconTableRow& icon : icons)
            list.AddString(icon.name);
        list.SetRedraw(TRUE);
        list.SelectString(0, selected);
    }

    CString m_folder;
    COLORREF m_color = kFirebrick;
    CColorPicker m_picker;
    CIconComboBox m_fontAwesome;
    CIconComboBox m_material;
    CFontComboBox m_fonts;
};

void Wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Where the windows keep their stacking: dialogs under the popups and lists they drop, tooltips
// above everything.
int Layer(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return type == Qt::ToolTip ? 2 : type == Qt::Popup || type == Qt::Tool ? 1 : 0;
}

// Pictures of the application's windows as they lie on the screen, each drawn by itself so
// that nothing a platform leaves behind on its screen shows.
class Screenshots {
public:
    explicit Screenshots(fs::path folder)
        : m_folder(std::move(folder))
    {
    }

    void Take(const std::string& name)
    {
        Wait(150);
        std::vector<QWidget*> windows;
        QRect area;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) {
                windows.push_back(window);
                area |= window->geometry();
            }
        std::stable_sort(
            windows.begin(), windows.end(), [](const QWidget* a, const QWidget* b) { return Layer(a) < Layer(b); });
        QImage picture(area.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        picture.fill(kDesktop);
        {
            QPainter painter(&picture);
            for (QWidget* window : windows)
                painter.drawPixmap(window->geometry().topLeft() - area.topLeft(), window->grab());
        }
        const fs::path path = m_folder / (name + ".png");
        QByteArray bytes;
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")
            || !WriteWholeFile(FromUtf8(path.string()), bytes.constData(), std::size_t(bytes.size())))
            m_failed.push_back(path.string());
        else
            m_saved.push_back(path.string());
    }

    const std::vector<std::string>& Saved() const { return m_saved; }
    const std::vector<std::string>& Failed() const { return m_failed; }

private:
    fs::path m_folder;
    std::vector<std::string> m_saved;
    std::vector<std::string> m_failed;
};

// The pointer resting on a cell of the open palette, as the platform delivers it.
void HoverCell(QWidget* popup, int cell)
{
    const int dpi = GetScreenResolution();
    const int size = ScaleByDpi(dpi, 18);
    const int margin = ScaleByDpi(dpi, GetSystemMetrics(SM_CXEDGE));
    const QPointF point((cell % 14) * size + margin + size / 2, (cell / 14) * size + margin + size / 2);
    QMouseEvent move(QEvent::MouseMove, point, popup->mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(popup, &move);
}

void Picture(HWND dialog, Screenshots& shots)
{
    shots.Take("color-picker");

    ::SendMessage(::GetDlgItem(dialog, kPicker), BM_CLICK, 0, 0);
    if (const HWND palette = ::GetCapture()) {
        HoverCell(WidgetOf(palette), kHighlightedCell);
        // Past the tooltip's delay.
        Wait(800);
        shots.Take("color-picker-open");
        ::SendMessage(palette, WM_KEYDOWN, VK_ESCAPE, 0);
    }

    const struct {
        int id;
        const char* name;
    } lists[] = {
        { kFontAwesomeList, "icon-list-font-awesome" },
        { kMaterialList, "icon-list-material-icons" },
        { kFontList, "font-list" },
    };
    for (const auto& list : lists) {
        const HWND control = ::GetDlgItem(dialog, list.id);
        ::SendMessage(control, CB_SHOWDROPDOWN, TRUE, 0);
        shots.Take(list.name);
        ::SendMessage(control, CB_SHOWDROPDOWN, FALSE, 0);
    }
    ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
}

} // namespace

int Controls(const Options& options)
{
    if (!options.operands.empty())
        throw HostError(HostError::kBadInput, "unexpected argument '" + options.operands.front() + "'");
    EnsureGuiApplication();
    if (options.screenshot.empty() && QGuiApplication::platformName() == QLatin1String("offscreen"))
        throw HostError(HostError::kBadInput, "the controls command needs a display, or --screenshot DIR");
    if (options.dpi)
        SetScreenResolution(*options.dpi);
    RegisterLibraryFonts(options);
    // A module of its own for the template, named by an address of ours.
    static std::vector<EmbeddedResource> resources = { { RT_DIALOG, IDD_CONTROLS,
        reinterpret_cast<const std::uint8_t*>(&kControlsTemplate), sizeof kControlsTemplate } };
    RegisterResources(reinterpret_cast<HMODULE>(&resources), resources);

    CControlsDialog dialog(FromUtf8(options.fontLibrary));
    if (options.screenshot.empty()) {
        dialog.DoModal();
        return 0;
    }
    const fs::path folder(options.screenshot);
    std::error_code error;
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder))
        throw HostError(HostError::kFileError, "cannot make the folder " + options.screenshot);
    Screenshots shots(folder);
    WhenModalShown([&](HWND modal) { Picture(modal, shots); });
    dialog.DoModal();
    ForgetModalActions();
    for (const std::string& path : shots.Saved())
        std::cout << path << "\n";
    if (!shots.Failed().empty()) {
        std::string names;
        for (const std::string& path : shots.Failed())
            names += (names.empty() ? "" : ", ") + path;
        throw HostError(HostError::kFileError, "cannot write " + names);
    }
    return 0;
}
