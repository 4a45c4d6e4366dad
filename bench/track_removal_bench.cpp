// Removing the selected rows of the Tracks page's list of 10,000 tracks with the Remove button:
// every row selected, every other row, and one row in the middle. Against, in the same run,
// Remove All on the same list, which takes every row at once. ratio is Remove's time over
// Remove All's. Run for medians:
//   build/bench/track_removal_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

#include <QTimer>

#include "platform/draw/gui_application.h"
#include "platform/kit/button.h"
#include "platform/kit/list_view.h"
#include "platform/kit/property_sheet.h"
#include "platform/kit/window.h"
#include "res/control_ids.h"
#include "ui/tracks_page.h"

namespace {

constexpr int kTracks = 10000;

// Opens a sheet whose Tracks page lists kTracks tracks, selects the rows `selected` picks (all
// at once, as Ctrl+A does, when it picks row -1), presses the button and gives the seconds the press took.
double Press(int button, const std::function<bool(int row)>& selected)
{
    CMarvaneDlg page;
    for (int i = 0; i < kTracks; ++i) {
        const std::string n = std::to_string(i);
        page.m_playlist.Add(
            CString(std::u16string(u"track") + std::u16string(n.begin(), n.end()) + u".mp3|Title|Artist|"));
    }
    CPropertySheet sheet(u"Marvane");
    sheet.AddPage(&page);
    double seconds = 0;
    QTimer::singleShot(0, [&] {
        if (selected(-1)) {
            page.m_trackList.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
        } else {
            for (int row = 0; row < kTracks; ++row)
                if (selected(row))
                    page.m_trackList.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
        const auto start = std::chrono::steady_clock::now();
        ::SendMessage(::GetDlgItem(page.m_hWnd, button), BM_CLICK, 0, 0);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        sheet.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
    return seconds;
}

void RemoveSelected(benchmark::State& state, std::function<bool(int row)> selected)
{
    EnsureGuiApplication();
    double remove = 0, anchor = 0;
    for (auto _ : state) {
        remove += Press(IDC_REMOVE_TRACK, selected);
        anchor += Press(IDC_REMOVE_ALL_TRACKS, [](int) { return false; });
    }
    state.counters["remove_ms"] = 1000 * remove / double(state.iterations());
    state.counters["anchor_ms"] = 1000 * anchor / double(state.iterations());
    state.counters["ratio"] = remove / anchor;
}

} // namespace

BENCHMARK_CAPTURE(RemoveSelected, all, [](int) { return true; })->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(RemoveSelected, every_other, [](int row) { return row % 2 == 0; })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(RemoveSelected, one, [](int row) { return row == kTracks / 2; })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_MAIN();
