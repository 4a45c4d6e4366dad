// The property sheet as a user waits for it, against a plain Qt program doing the same work, in
// the same run, one after the other in each iteration:
// - Tracks: the sheet of an object of `tracks` tracks, from Properties until it shows, against a
//   dialog with a QTreeWidget of the same rows in four columns, filled as a Qt program fills one
//   (the items made, then added at once), until it shows.
// - Settings: going to the Settings page of an object whose icon font's map holds `icons` icons,
//   which fills its four icon lists, against a dialog with four QComboBoxes of as many items,
//   sized as the page's lists are (not by measuring every item), until it shows.
// ratio is the sheet's time over the plain program's. Two sizes show whether both grow linearly.
// Run for medians:
//   build/bench/property_sheet_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/quorvel_extension.h"
#include "res/control_ids.h"
#include "platform/draw/gui_application.h"
#include "platform/kit/combo_box.h"
#include "platform/kit/modal_hook.h"
#include "platform/kit/property_sheet.h"
#include "platform/kit/wnd.h"
#include "tests/support/generated_icon_map.h"
#include "tests/support/test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Runs `open`, which shows a modal window; `whenShown` runs once it shows and its loop runs, and
// then the window is cancelled. The seconds from the start until it showed.
double SecondsUntilShown(const std::function<void()>& open, const std::function<void(HWND)>& whenShown = {})
{
    const Clock::time_point start = Clock::now();
    double shown = 0;
    WhenModalShown([&](HWND modal) {
        shown = Since(start);
        if (whenShown)
            whenShown(modal);
        ::SendMessage(modal, WM_COMMAND, IDCANCEL);
    });
    open();
    return shown;
}

// A plain dialog holding what `fill` puts in it, shown modally; the seconds until it showed.
double PlainDialog(const std::function<void(QDialog&, QVBoxLayout&)>& fill)
{
    const Clock::time_point start = Clock::now();
    double shown = 0;
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    fill(dialog, *layout);
    QTimer::singleShot(0, &dialog, [&] {
        shown = Since(start);
        dialog.reject();
    });
    dialog.exec();
    return shown;
}

class HostWindow : public CWnd {
public:
    HostWindow()
    {
        CreateEx(0, AfxRegisterWndClass(0), u"Host", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0, 800, 600, nullptr,
            nullptr);
    }
};

void Tracks(benchmark::State& state)
{
    EnsureGuiApplication();
    const int tracks = int(state.range(0));
    CQuorvelExtension object;
    object.m_tracks.RemoveAll();
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < tracks; ++i) {
        const std::string n = std::to_string(i);
        const std::string fields[]
            = { "/music/track" + n + ".mp3", "Title " + n, "Artist " + n, "/covers/" + n + ".jpg" };
        object.m_tracks.Add(Text(fields[0] + "|" + fields[1] + "|" + fields[2] + "|" + fields[3]));
    }
    HostWindow host;
    double sheet = 0, plain = 0;
    for (auto _ : state) {
        const double shown = SecondsUntilShown([&] { object.Properties(host.m_hWnd); });
        sheet += shown;
        plain += PlainDialog([&](QDialog& dialog, QVBoxLayout& layout) {
            auto* list = new QTreeWidget(&dialog);
            list->setHeaderLabels({ "File", "Title", "Artist", "Image" });
            list->setRootIsDecorated(false);
            QList<QTreeWidgetItem*> items;
            items.reserve(tracks);
            for (int i = 0; i < tracks; ++i) {
                const QString n = QString::number(i);
                items.append(new QTreeWidgetItem(
                    QStringList { "/music/track" + n + ".mp3", "Title " + n, "Artist " + n, "/covers/" + n + ".jpg" }));
            }
            list->addTopLevelItems(items);
            layout.addWidget(list);
        });
        state.SetIterationTime(shown);
    }
    state.counters["plain_ms"] = benchmark::Counter(plain * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = sheet / plain;
}

void Settings(benchmark::State& state)
{
    EnsureGuiApplication();
    const int icons = int(state.range(0));
    const CustomIconLibrary library(GenerateIconMap(icons));
    CQuorvelExtension object;
    object.SetFontLibraryFolder(library.Text(), u"");
    object.m_iconFont = kCustomIconFont;
    HostWindow host;
    double page = 0, plain = 0;
    for (auto _ : state) {
        double paged = 0;
        LRESULT listed = 0;
        SecondsUntilShown([&] { object.Properties(host.m_hWnd); },
            [&](HWND sheet) {
                const Clock::time_point start = Clock::now();
                ::SendMessage(sheet, PSM_SETCURSEL, 1, 0);
                paged = Since(start);
                const HWND settings = HWND(::SendMessage(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
                listed = ::SendMessage(::GetDlgItem(settings, IDC_PLAY_ICON), CB_GETCOUNT, 0, 0);
            });
        if (listed < icons) {
            state.SkipWithError("the icon lists were not filled");
            break;
        }
        page += paged;
        plain += PlainDialog([&](QDialog& dialog, QVBoxLayout& layout) {
            QStringList names;
            names.reserve(icons);
            for (int i = 0; i < icons; ++i)
                names.append("icon name " + QString::number(i));
            for (int list = 0; list < 4; ++list) {
                auto* combo = new QComboBox(&dialog);
                // Sized as the page's lists are, not by measuring every item.
                combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                combo->setMinimumContentsLength(20);
                combo->addItems(names);
                layout.addWidget(combo);
            }
        });
        state.SetIterationTime(paged);
    }
    state.counters["plain_ms"] = benchmark::Counter(plain * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = page / plain;
}

} // namespace

BENCHMARK(Tracks)->Arg(7000)->Arg(70000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(Settings)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_MAIN();
