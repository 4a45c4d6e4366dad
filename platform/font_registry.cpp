/*
 * Adds a font file to Qt's application fonts, once the application object that the font database
 * needs exists.
 */
#include "font_registry.h"

#include <QFontDatabase>
#include <QString>

#include "file_system.h"
#include "gui_application.h"

bool RegisterFontFile(const char16_t* path)
{
    if (!path || !*path)
        return false;
    EnsureGuiApplication();
    return QFontDatabase::addApplicationFont(QString::fromStdString(NativePath(path))) != -1;
}
