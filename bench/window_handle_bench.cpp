// Finding a window from its handle while 10 or 100,000 widgets exist: IsWindow and a message to
// the window (WM_GETTEXTLENGTH), as every window function starts. Against, in the same run, the
// look a handle took before it named a slot of the window table: whether the widget is among all
// the application's widgets. ratio is the handle's time over the look's. Run for medians:
//   build/bench/window_handle_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "platform/draw/gui_application.h"
#include "platform/kit/qt_window.h"
#include "platform/kit/wnd.h"

namespace {

constexpr int kLooksPerRound = 1000;

template <class Look> double Nanoseconds(Look look)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kLooksPerRound; ++i)
        look();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kLooksPerRound;
}

void FindWindow(benchmark::State& state)
{
    EnsureGuiApplication();
    std::vector<std::unique_ptr<QWidget>> others;
    for (int i = 1; i < state.range(0); ++i)
        others.push_back(std::make_unique<QWidget>());
    CWnd window;
    if (!window.CreateEx(0, AfxRegisterWndClass(0), u"found", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr)) {
        state.SkipWithError("no window");
        return;
    }
    const HWND hwnd = window.m_hWnd;
    const QWidget* widget = WidgetOf(hwnd);
    double handle = 0, anchor = 0;
    for (auto _ : state) {
        handle += Nanoseconds([&] {
            benchmark::DoNotOptimize(IsWindow(hwnd));
            benchmark::DoNotOptimize(::SendMessage(hwnd, WM_GETTEXTLENGTH));
        });
        anchor += Nanoseconds([&] {
            benchmark::DoNotOptimize(QApplication::allWidgets().contains(const_cast<QWidget*>(widget)));
        });
    }
    state.counters["handle_ns"] = handle / double(state.iterations());
    state.counters["anchor_ns"] = anchor / double(state.iterations());
    state.counters["ratio"] = handle / anchor;
}

}  // namespace

BENCHMARK(FindWindow)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
