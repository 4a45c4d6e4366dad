/*
 * Runs the work on a second thread while the calling thread keeps an event loop and a progress
 * dialog going. The two sides share only atomics: the monitor calls store counts and touch no
 * widget, a timer reads them to redraw the dialog, and the cancel flag goes back to the writing
 * through Stopping. Widgets must stay on the calling thread.
 */
#include "host/publish_progress_dialog.h"

#include <QEventLoop>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <thread>

#include "host/publish_progress.h"

namespace {

// The bar works in int steps, which byte counts can exceed, so progress is scaled to thousandths.
constexpr int kSteps = 1000;
constexpr int kShownEvery = 100; // milliseconds

} // namespace

PublishProgressDialog::PublishProgressDialog(QWidget* over)
    : m_over(over)
    , m_before(SetFileBatchMonitor(this))
{
}

PublishProgressDialog::~PublishProgressDialog() { SetFileBatchMonitor(m_before); }

void PublishProgressDialog::Planned(std::size_t files, std::uint64_t bytes)
{
    m_files = files;
    m_bytes = bytes;
    m_planned = true;
    m_filesDone = 0;
    m_bytesDone = 0;
}

// The counts replace the earlier ones; they are totals for the batch, not increments.
void PublishProgressDialog::Progress(std::size_t files, std::uint64_t bytes)
{
    m_filesDone = files;
    m_bytesDone = bytes;
}

void PublishProgressDialog::Run(const std::function<void()>& work)
{
    QProgressDialog dialog(m_over);
    dialog.setWindowTitle("Publish");
    dialog.setWindowModality(Qt::WindowModal);
    // Otherwise reaching the maximum would reset and hide the dialog while the work may still be
    // running.
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(0);
    dialog.setRange(0, kSteps);
    auto* cancel = new QPushButton("Cancel", &dialog);
    cancel->setAccessibleName("Cancel");
    dialog.setCancelButton(cancel);
    if (auto* bar = dialog.findChild<QProgressBar*>())
        bar->setAccessibleName("Publishing progress");
    auto show = [&] {
        const std::uint64_t bytes = m_bytes, files = m_files;
        // Goes by bytes, by files when the planned bytes are 0, and stays at 0 before anything is
        // planned. 3 MiB of 12 MiB gives step 250.
        const std::uint64_t part = bytes ? m_bytesDone * kSteps / bytes : files ? m_filesDone * kSteps / files : 0;
        // The counts are read one at a time while the writing goes on, so they may not belong
        // together; the limit keeps the step in range.
        dialog.setValue(int(std::min<std::uint64_t>(part, kSteps)));
        const std::string doing = m_cancelled ? "Cancelling after the files in hand" : "Publishing";
        dialog.setLabelText(QString::fromStdString(!m_planned ? doing + "..."
                                                              : doing + ": " + std::to_string(m_filesDone) + " of "
                    + std::to_string(files) + " files, " + BytesText(m_bytesDone) + " of " + BytesText(bytes)));
    };
    // The Cancel button, and Escape or closing the dialog, which reject it.
    auto stop = [&] {
        // Only raises the flag: the loop goes on until the work has returned, and the new label
        // tells the user why the dialog is still there.
        m_cancelled = true;
        show();
    };
    QObject::connect(&dialog, &QProgressDialog::canceled, stop);
    QObject::connect(&dialog, &QDialog::rejected, stop);
    show();
    dialog.show();

    QEventLoop loop;
    QTimer shown;
    QObject::connect(&shown, &QTimer::timeout, show);
    shown.start(kShownEvery);
    // Declared out here so that it outlives the callback that starts it and can be joined below.
    std::thread writer;
    // The writing starts once the dialog is up, so that Cancel pressed at once writes nothing.
    QTimer::singleShot(0, &loop, [&] {
        writer = std::thread([&] {
            work();
            // Queued, so that quit runs on the loop's own thread and not on the writer's.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
    });
    loop.exec();
    // A std::thread destroyed while still joinable ends the program.
    writer.join();
}
