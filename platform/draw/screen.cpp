/*
 * Reports the primary screen's resolution and area, creating the Qt application object first
 * because screens are known only through it, and lets one process-wide value override the
 * resolution.
 */
#include "platform/draw/screen.h"

#include <cmath>

#include <QGuiApplication>
#include <QScreen>

#include "platform/draw/gui_application.h"
#include "platform/qt/qt_rect.h"

namespace {

// The resolution set for the whole process; 0 for the screen's own.
int& SetResolution()
{
    static int dpi = 0;
    return dpi;
}

} // namespace

int GetScreenResolution()
{
    EnsureGuiApplication();
    if (SetResolution() > 0)
        return SetResolution();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen ? int(std::lround(screen->logicalDotsPerInchX())) : 96;
    return dpi > 0 ? dpi : 96;
}

// Zero or a negative value clears the override, so the next query asks the screen again.
void SetScreenResolution(int dpi) { SetResolution() = dpi > 0 ? dpi : 0; }

RECT GetScreenArea(bool available)
{
    EnsureGuiApplication();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return { 0, 0, 0, 0 };
    return ToRect(available ? screen->availableGeometry() : screen->geometry());
}
