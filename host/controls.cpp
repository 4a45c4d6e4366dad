// The controls are pictured where a user meets them: on the Settings page of the sheet the
// loaded library shows, worked through the same messages a user's actions send.
#include "host/controls.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "host/document_file.h"
#include "host/extension_library.h"
#include "host/host_error.h"
#include "host/object_session.h"
#include "host/preview.h"
#include "host/properties.h"
#include "platform/base/code_page.h"
#include "platform/kit/button.h"
#include "platform/kit/combo_box.h"
#include "platform/base/file_system.h"
#include "platform/draw/gui_application.h"
#include "platform/kit/image_file.h"
#include "platform/kit/modal_hook.h"
#include "platform/kit/property_sheet.h"
#include "platform/kit/qt_window.h"
#include "platform/draw/system_metrics.h"
#include "platform/kit/wnd.h"
#include "res/control_ids.h"

namespace fs = std::filesystem;

namespace {

// The palette's grid, and the cell the picture highlights.
constexpr int kPaletteColumns = 14;
constexpr int kHighlightedCell = 66; // Cornflower Blue
// The colour the border's picker holds, so that its cell in the palette is the chosen one.
constexpr const char* kBorderColor = "borderColor=#B22222"; // Firebrick
// Behind the windows.
const QColor kDesktop(200, 208, 216);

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

// Pictures of a window with the popups, lists and tooltips above it as they lie on the screen,
// each drawn by itself so that nothing a platform leaves behind on its screen shows.
class Screenshots {
public:
    explicit Screenshots(fs::path folder)
        : m_folder(std::move(folder))
    {
    }

    void Take(QWidget* base, const std::string& name)
    {
        Wait(150);
        std::vector<QWidget*> windows = { base };
        QRect area = base->geometry();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && Layer(window) > 0) {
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
        if (!SaveImageAsPngFile(picture, FromUtf8(path.string())))
            m_failed.push_back(path.string() + ": " + LastErrorText());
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

// The pointer resting on a cell of the open palette, as the platform delivers it. The cells
// are square and fill the palette's width but for a thin edge.
void HoverCell(QWidget* palette, int cell)
{
    const int size = palette->width() / kPaletteColumns;
    const QPointF point((cell % kPaletteColumns) * size + size / 2, (cell / kPaletteColumns) * size + size / 2);
    QMouseEvent move(QEvent::MouseMove, point, palette->mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(palette, &move);
}

void DropAndTake(HWND list, QWidget* sheet, Screenshots& shots, const std::string& name)
{
    ::SendMessage(list, CB_SHOWDROPDOWN, TRUE, 0);
    shots.Take(sheet, name);
    ::SendMessage(list, CB_SHOWDROPDOWN, FALSE, 0);
}

void Picture(HWND sheet, Screenshots& shots)
{
    QWidget* window = WidgetOf(sheet);
    ::SendMessage(sheet, PSM_SETCURSEL, 1, 0);
    const HWND page = reinterpret_cast<HWND>(::SendMessage(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    shots.Take(window, "color-picker");

    ::SendMessage(::GetDlgItem(page, IDC_BORDER_COLOR), BM_CLICK, 0, 0);
    if (const HWND palette = ::GetCapture()) {
        HoverCell(WidgetOf(palette), kHighlightedCell);
        // Past the tooltip's delay.
        Wait(800);
        shots.Take(window, "color-picker-open");
        ::SendMessage(palette, WM_KEYDOWN, VK_ESCAPE, 0);
    }

    DropAndTake(::GetDlgItem(page, IDC_PLAY_ICON), window, shots, "icon-list-font-awesome");
    if (ChooseIconFont(page, u"Material Icons"))
        DropAndTake(::GetDlgItem(page, IDC_PLAY_ICON), window, shots, "icon-list-material-icons");
    DropAndTake(::GetDlgItem(page, IDC_FONT_NAME), window, shots, "font-list");
    ::SendMessage(sheet, WM_COMMAND, IDCANCEL, 0);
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

    ExtensionLibrary library;
    ObjectSession session(library, options, "");
    session.Apply({ kBorderColor });
    if (options.screenshot.empty()) {
        WhenModalShown([](HWND sheet) { ::SendMessage(sheet, PSM_SETCURSEL, 1, 0); });
        ShowSheetOverHostWindow(session, "controls");
        ForgetModalActions();
        return 0;
    }
    const fs::path folder(options.screenshot);
    std::error_code error;
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder))
        throw HostError(HostError::kFileError, "cannot make the folder " + options.screenshot);
    Screenshots shots(folder);
    WhenModalShown([&](HWND sheet) { Picture(sheet, shots); });
    ShowSheetOverHostWindow(session, "controls");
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
