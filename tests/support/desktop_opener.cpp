/*
 * Takes over Qt's handling of file URLs while the object lives, listing each one.
 */
#include "tests/support/desktop_opener.h"

#include <QDesktopServices>

DesktopOpener::DesktopOpener()
{
    QDesktopServices::setUrlHandler("file", this, "open");
}

DesktopOpener::~DesktopOpener()
{
    QDesktopServices::unsetUrlHandler("file");
}

void DesktopOpener::open(const QUrl& url)
{
    opened << url;
}
