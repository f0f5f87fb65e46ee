// Times a program from exec to its first top-level window being mapped on the
// X server, as a window manager maps it: prints the milliseconds and the
// program's resident memory and CPU time at that moment, then stops the program.
// Usage: startup_probe [--phases FILE] DIRECTORY PROGRAM [ARG...]
// With --phases, the program runs with libstartup_phases.so (beside the probe)
// preloaded, which notes the moments of its start-up in FILE; the probe adds
// its own: "start" before the fork, "created" at the window's CreateNotify and
// "mapped" at its MapNotify, all on the monotonic clock in nanoseconds.
// It watches the root window for new top-level windows, and each new window
// for its MapNotify; a window counts when its _NET_WM_PID is the child's.
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, std::strlen(name), name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

pid_t WindowPid(xcb_connection_t* x, xcb_window_t window, xcb_atom_t pid_atom) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      x, xcb_get_property(x, 0, window, pid_atom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
  pid_t pid = 0;
  if (reply != nullptr && xcb_get_property_value_length(reply) == 4) {
    pid = static_cast<pid_t>(*static_cast<std::uint32_t*>(xcb_get_property_value(reply)));
  }
  std::free(reply);
  return pid;
}

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

// CPU time of all the process's threads so far, those that have ended
// among them: robust where wall time is at the mercy of other load.
double CpuMs(pid_t pid) {
  clockid_t clock = 0;
  timespec spent{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &spent) != 0) return -1;
  return static_cast<double>(spent.tv_sec) * 1e3 + static_cast<double>(spent.tv_nsec) / 1e6;
}

std::int64_t Nanoseconds(std::chrono::steady_clock::time_point at) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

// The preloaded library beside this program.
std::string PhasesLibrary() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "libstartup_phases.so")
      .string();
}

}  // namespace

int main(int argc, char** argv) {
  const char* phases_file = nullptr;
  if (argc >= 3 && std::strcmp(argv[1], "--phases") == 0) {
    phases_file = argv[2];
    argv += 2;
    argc -= 2;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_probe [--phases FILE] DIRECTORY PROGRAM [ARG...]\n");
    return 2;
  }
  std::ofstream phases;
  if (phases_file != nullptr) {
    std::ofstream(phases_file, std::ios::trunc).flush();
    // Appending, as the program's notes are.
    phases.open(phases_file, std::ios::app);
    if (!phases) {
      std::fprintf(stderr, "startup_probe: cannot write %s\n", phases_file);
      return 2;
    }
  }
  int screen_number = 0;
  xcb_connection_t* x = xcb_connect(nullptr, &screen_number);
  if (xcb_connection_has_error(x) != 0) {
    std::fprintf(stderr, "startup_probe: no X display\n");
    return 2;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  const std::uint32_t root_mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &root_mask);
  const xcb_atom_t pid_atom = Atom(x, "_NET_WM_PID");
  xcb_flush(x);

  char* program = realpath(argv[2], nullptr);
  if (program == nullptr) {
    std::fprintf(stderr, "startup_probe: no program %s\n", argv[2]);
    return 2;
  }
  argv[2] = program;
  const std::string preload = phases_file != nullptr ? PhasesLibrary() : std::string();
  const std::string phases_path =
      phases_file != nullptr ? std::filesystem::absolute(phases_file).string() : std::string();
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(argv[1]) != 0) _exit(127);
    if (phases_file != nullptr) {
      setenv("LD_PRELOAD", preload.c_str(), 1);
      setenv("LUKOMORYE_PHASES_FILE", phases_path.c_str(), 1);
    }
    execv(argv[2], argv + 2);
    _exit(127);
  }
  if (phases_file != nullptr) phases << "start " << Nanoseconds(start) << "\n" << std::flush;
  int status = 0;
  pollfd connection{xcb_get_file_descriptor(x), POLLIN, 0};
  for (;;) {
    xcb_generic_event_t* event = xcb_poll_for_event(x);
    if (event == nullptr) {
      if (waitpid(child, &status, WNOHANG) == child || xcb_connection_has_error(x) != 0) break;
      poll(&connection, 1, 100);
      continue;
    }
    const auto now = std::chrono::steady_clock::now();
    const int type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
      const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
      if (phases_file != nullptr) {
        phases << "created " << Nanoseconds(now) << " 0 " << created->window << "\n" << std::flush;
      }
      const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
      xcb_change_window_attributes(x, created->window, XCB_CW_EVENT_MASK, &mask);
      xcb_flush(x);
    } else if (type == XCB_MAP_NOTIFY) {
      const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
      if (mapped->window == mapped->event && WindowPid(x, mapped->window, pid_atom) == child) {
        const double ms = std::chrono::duration<double, std::milli>(now - start).count();
        std::printf("%.3f %ld %.3f\n", ms, ResidentKb(child), CpuMs(child));
        if (phases_file != nullptr) {
          phases << "mapped " << Nanoseconds(now) << " 0 " << mapped->window << "\n" << std::flush;
          // Time for the first paint to be noted, which comes after the map.
          usleep(500000);
        }
        std::free(event);
        kill(child, SIGTERM);
        waitpid(child, &status, 0);
        xcb_disconnect(x);
        return 0;
      }
    }
    std::free(event);
  }
  std::fprintf(stderr, "startup_probe: %s ended before mapping a window\n", argv[2]);
  xcb_disconnect(x);
  return 1;
}
