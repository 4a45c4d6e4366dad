#include "platform/draw/gui_application.h"

#include <cstdlib>
#include <cstring>

#include <QApplication>

namespace {

bool Named(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

}  // namespace

void PreferOffscreenDisplay()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

void EnsureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    if (!Named("QT_QPA_PLATFORM") && !Named("DISPLAY") && !Named("WAYLAND_DISPLAY"))
        PreferOffscreenDisplay();
    // Qt keeps referring to argc and argv, and the caller may be a library that is unloaded
    // before the process ends: they live on the heap, never in this image.
    int* argc = new int(1);
    char** argv = new char*[2]{::strdup("marvane"), nullptr};
    // A widgets application, so that dialogs can be shown later in the same process.
    new QApplication(*argc, argv);
    // What message boxes of the class library show as their caption, as every window does.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Marvane"));
}
