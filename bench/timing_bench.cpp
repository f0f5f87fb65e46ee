// The real windows and timers, driven for what scripts/bench measures over
// long runs or counts instruction by instruction. Run it in the pictures
// folder.
//
//   timing_bench ticks SECONDS SPEED   every timer ticking for SECONDS with the
//       cat walking at SPEED steps a second (0: at the walk timer's design
//       interval): per timer, each tick's lateness against start + n x interval,
//       ticks lost, and the process's resident memory and CPU time.
//   timing_bench marks                 the program's start-up, printing when
//       each step ends, in milliseconds since the process started.
//   timing_bench startup               both windows made as the program makes
//       them, up to the main window's first paint (for callgrind).
//   timing_bench walk TICKS            TICKS walk ticks with their repaints
//       (for callgrind).
#include <valgrind/callgrind.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "picture/bmp_decoder.h"
#include "picture/resources.h"
#include "qt_platform/application.h"
#include "qt_ui/about.h"
#include "qt_ui/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

double CpuSeconds() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t after_name = text.rfind(')');
  std::vector<std::string> fields;
  std::size_t at = after_name + 2;
  while (at < text.size()) {
    const std::size_t space = text.find(' ', at);
    fields.push_back(text.substr(at, space - at));
    if (space == std::string::npos) break;
    at = space + 1;
  }
  // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
  return static_cast<double>(std::atoll(fields[11].c_str()) + std::atoll(fields[12].c_str())) /
         static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Milliseconds since the process started, for the start-up marks.
double SinceExec() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  for (int i = 0; i < 20; ++i) fields >> field;  // starttime is the 22nd field
  const double started_ms = std::atof(field.c_str()) * 1000 / sysconf(_SC_CLK_TCK);
  return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6 -
         started_ms;
}

// The program's own start: title, icon, both windows, the main one shown.
// With marks, prints the time each step ends.
struct Program {
  Program(int& argc, char** argv, bool marks = false)
      : mark(marks ? [](const char* step) { std::printf("%8.1f ms %s\n", SinceExec(), step); }
                   : [](const char*) {}),
        application((mark("main"), argc), argv) {
    mark("application");
    application.SetTitle(QStringLiteral("ORMI"));
    application.SetIcon(picture::DecodeBmp(resources::IconPicture()));
    mark("icon");
    form2 = std::make_unique<TForm2>();
    mark("main window");
    form4 = std::make_unique<TForm4>();
    mark("about window");
    form2->show();
    mark("shown");
    if (!QTest::qWaitForWindowExposed(form2.get())) std::fprintf(stderr, "never exposed\n");
    mark("exposed");
    QCoreApplication::processEvents();
    mark("painted");
  }
  void (*mark)(const char*);
  qt_platform::Application application;
  std::unique_ptr<TForm2> form2;
  std::unique_ptr<TForm4> form4;
};

// One timer's ticks, timed from the moment it was armed.
struct TickLog {
  const char* name = "";
  std::uint32_t interval = 0;
  Clock::time_point start;
  std::vector<Clock::time_point> ticks;
};

void Report(const TickLog& log) {
  std::vector<double> late;
  late.reserve(log.ticks.size());
  for (std::size_t n = 0; n < log.ticks.size(); ++n) {
    late.push_back(Ms(log.ticks[n] - log.start) - static_cast<double>((n + 1) * log.interval));
  }
  // Ticks due up to the last one seen: a tick still pending at the end is
  // not lost.
  const auto expected =
      log.ticks.empty()
          ? 0L
          : std::lround(Ms(log.ticks.back() - log.start) / static_cast<double>(log.interval));
  std::vector<double> sorted = late;
  std::sort(sorted.begin(), sorted.end());
  const auto at = [&](double q) {
    return sorted.empty() ? 0.0 : sorted[static_cast<std::size_t>(q * (sorted.size() - 1))];
  };
  std::printf(
      "timer %s interval_ms %u ticks %zu lost %ld median_ms %.3f p99_ms %.3f max_ms %.3f "
      "last_ms %.3f\n",
      log.name, log.interval, log.ticks.size(),
      std::max(0L, expected - static_cast<long>(log.ticks.size())), at(0.5), at(0.99),
      sorted.empty() ? 0.0 : sorted.back(), late.empty() ? 0.0 : late.back());
}

int Ticks(Program& program, double seconds, int speed) {
  TForm2& form = *program.form2;
  scene::Scene& scene = form.Scene();
  std::array<TickLog, scene::kTimerCount> logs;
  const auto reserve = static_cast<std::size_t>(seconds * 1000 / 2) + 16;
  const std::array<std::function<void()>, scene::kTimerCount> handlers{
      [&] { scene.Timer1Timer(); }, [&] { scene.TimerhouseTimer(); },
      [&] { scene.TimersoliderTimer(); }, [&] { scene.TimermermaidTimer(); }};
  for (std::size_t i = 0; i < scene::kTimerCount; ++i) {
    TickLog& log = logs[i];
    log.name = scene::kTimerDesign[i].name.data();
    // Every page of the log is touched now, so that the resident memory
    // measured later is the program's, not the log's filling up.
    log.ticks.resize(reserve);
    log.ticks.clear();
    form.Timer(scene::kTimerDesign[i].id).SetOnTimer([&log, &handler = handlers[i]] {
      log.ticks.push_back(Clock::now());
      handler();
    });
  }
  // The ambient timers were armed while the window was made; arm them afresh
  // from a known moment. The walk starts as "ПЕСНЯ" starts it, at the speed set.
  for (const scene::TimerId id :
       {scene::TimerId::Timerhouse, scene::TimerId::Timersolider, scene::TimerId::Timermermaid}) {
    qt_platform::Timer& timer = form.Timer(id);
    timer.SetEnabled(false);
    logs[static_cast<std::size_t>(id)].start = Clock::now();
    timer.SetEnabled(true);
  }
  TickLog& walk = logs[0];
  walk.start = Clock::now();
  form.Button1->click();
  if (speed > 0) {
    // The field already shows 8 by design, and setting the value it has is no
    // change: halt first so that every speed is applied as typed.
    form.SpinEdit1->SetValue(0);
    walk.start = Clock::now();
    form.SpinEdit1->SetValue(speed);
  }
  for (std::size_t i = 0; i < scene::kTimerCount; ++i) {
    logs[i].interval = form.Timer(scene::kTimerDesign[i].id).Interval();
  }

  const double cpu_start = CpuSeconds();
  const Clock::time_point begin = Clock::now();
  const Clock::time_point end =
      begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  const long rss_start = ResidentKb();
  long rss_after_minute = -1;
  long rss_max_after_minute = -1;
  // The real event loop: QTest::qWait would sleep 10 ms between its rounds
  // and make every tick look late.
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    if (Clock::now() - begin < std::chrono::minutes(1)) return;
    const long rss = ResidentKb();
    if (rss_after_minute < 0) rss_after_minute = rss;
    rss_max_after_minute = std::max(rss_max_after_minute, rss);
  });
  sampler.start(1000);
  QTimer::singleShot(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()),
                     [] { QCoreApplication::quit(); });
  QCoreApplication::exec();
  const Clock::time_point stop = Clock::now();
  const double cpu = CpuSeconds() - cpu_start;
  for (const TickLog& log : logs) Report(log);
  std::printf("rss_kb start %ld after_first_minute %ld max_after_first_minute %ld end %ld\n",
              rss_start, rss_after_minute, rss_max_after_minute, ResidentKb());
  std::printf("cpu_seconds busy %.3f wall %.3f\n", cpu, Ms(stop - begin) / 1000);
  return 0;
}

int Walk(Program& program, int ticks) {
  TForm2& form = *program.form2;
  form.Scene().Button1Click();
  QCoreApplication::processEvents();
  CALLGRIND_ZERO_STATS;
  CALLGRIND_TOGGLE_COLLECT;
  for (int i = 0; i < ticks; ++i) {
    form.Scene().Timer1Timer();
    QCoreApplication::processEvents();
  }
  CALLGRIND_TOGGLE_COLLECT;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "startup") {
    CALLGRIND_TOGGLE_COLLECT;
    Program program(argc, argv);
    CALLGRIND_TOGGLE_COLLECT;
    return 0;
  }
  if (mode == "marks") {
    Program program(argc, argv, true);
    return 0;
  }
  if (mode == "walk" && argc == 3) {
    Program program(argc, argv);
    return Walk(program, std::atoi(argv[2]));
  }
  if (mode == "ticks" && argc == 4) {
    Program program(argc, argv);
    return Ticks(program, std::atof(argv[2]), std::atoi(argv[3]));
  }
  std::fprintf(stderr, "usage: timing_bench marks | startup | walk TICKS | ticks SECONDS SPEED\n");
  return 2;
}
