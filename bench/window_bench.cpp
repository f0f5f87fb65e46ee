// Start-up and per-tick repaint cost of the real windows on the offscreen
// platform: build-ci/bench/window_bench (run it in any directory).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "qt_ui/about.h"
#include "qt_ui/main_window.h"

namespace {

// Making both windows as the program does, with its fourteen picture loads.
void BM_StartUp(benchmark::State& state) {
  for (auto _ : state) {
    TForm2 form2;
    TForm4 form4(&form2);
    benchmark::DoNotOptimize(form2.Scene().CatPos);
  }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

class ShownWindow {
 public:
  ShownWindow() {
    form_.setWindowState(Qt::WindowNoState);
    form_.resize(1024, 720);
    form_.show();
    (void)QTest::qWaitForWindowExposed(&form_);
    form_.Scene().Button1Click();
    QCoreApplication::processEvents();
  }
  TForm2& Form() { return form_; }

 private:
  TForm2 form_;
};

// One walk tick and the repaint it asks for: only the cat's rectangles.
void BM_WalkTickRepaint(benchmark::State& state) {
  ShownWindow window;
  for (auto _ : state) {
    window.Form().Scene().Timer1Timer();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_WalkTickRepaint)->Unit(benchmark::kMicrosecond);

// For comparison: repainting the whole window at every tick.
void BM_WholeWindowRepaint(benchmark::State& state) {
  ShownWindow window;
  for (auto _ : state) {
    window.Form().Scene().Timer1Timer();
    window.Form().update();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_WholeWindowRepaint)->Unit(benchmark::kMicrosecond);

// The walk at speed 16 asks for a tick every 62 ms: the counters give the
// mean period seen and how far the last tick drifted from 62 ms times the count.
void BM_WalkTimerPeriod(benchmark::State& state) {
  constexpr int kTicks = 32;
  for (auto _ : state) {
    qt_platform::Timer timer(true, 62);
    QElapsedTimer clock;
    qint64 last = 0;
    int ticks = 0;
    timer.SetOnTimer([&] {
      ++ticks;
      last = clock.nsecsElapsed();
    });
    clock.start();
    if (!QTest::qWaitFor([&] { return ticks >= kTicks; }, 10000)) state.SkipWithError("no ticks");
    state.counters["period_ms"] = static_cast<double>(last) / 1e6 / ticks;
    state.counters["drift_ms"] = static_cast<double>(last) / 1e6 - 62.0 * ticks;
  }
}
BENCHMARK(BM_WalkTimerPeriod)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  std::filesystem::current_path(LUKOMORYE_BINARY_DIR "/pictures");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
