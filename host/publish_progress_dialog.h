// How far a publish from a window has come: a progress dialog over the window with Cancel, while
// the files are written on a thread of their own and the window's events go on.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/base/file_batch.h"

class QWidget;

// The publishing's monitor while it lives. Cancel (the button, Escape or closing the dialog)
// stops the writing after the files in hand; those written are kept, the others are not written.
class PublishProgressDialog : public FileBatchMonitor {
public:
    explicit PublishProgressDialog(QWidget* over);
    ~PublishProgressDialog() override;
    PublishProgressDialog(const PublishProgressDialog&) = delete;
    PublishProgressDialog& operator=(const PublishProgressDialog&) = delete;

    void Planned(std::size_t files, std::uint64_t bytes) override;
    void Progress(std::size_t files, std::uint64_t bytes) override;
    bool Stopping() override { return m_cancelled; }
    void Done(std::size_t, std::uint64_t) override { }
    // Shows the dialog and runs the event loop until `work`, on a thread of its own, is done.
    void Run(const std::function<void()>& work) override;

    bool Cancelled() const { return m_cancelled; }

private:
    QWidget* m_over;
    FileBatchMonitor* m_before;
    std::atomic<bool> m_cancelled { false };
    std::atomic<bool> m_planned { false };
    std::atomic<std::size_t> m_files { 0 }, m_filesDone { 0 };
    std::atomic<std::uint64_t> m_bytes { 0 }, m_bytesDone { 0 };
};
