#include "platform/draw/font_registry.h"

#include <QByteArray>
#include <QFontDatabase>

#include <cstdint>
#include <vector>

#include "platform/draw/gui_application.h"
#include "platform/base/regular_file.h"

bool RegisterFontFile(const char16_t* path)
{
    std::vector<std::uint8_t> bytes;
    // Qt would open a FIFO in the library and wait on it; the bytes are read here instead.
    if (!path || !*path || !ReadRegularFile(path, kMaxFontFileSize, bytes))
        return false;
    EnsureGuiApplication();
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    return QFontDatabase::addApplicationFontFromData(data) != -1;
}
