// Stands in for the desktop's default program while it lives: records every local file the
// shell's "open" verb hands the desktop, instead of opening it.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

class DesktopOpener : public QObject {
    Q_OBJECT
public:
    DesktopOpener();
    ~DesktopOpener() override;

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url);
};
