// Times a program from exec to its first top-level window being mapped on the
// X server, as a window manager maps it: prints the milliseconds and the
// program's resident memory and CPU time at that moment, then stops the program.
// Usage: startup_probe DIRECTORY PROGRAM [ARG...]
// It watches the root window for new top-level windows, and each new window
// for its MapNotify; a window counts when its _NET_WM_PID is the child's.
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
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

// CPU time of all the process's threads so far: robust where wall time is
// at the mercy of other load.
double CpuMs(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  double total = 0;
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    std::ifstream schedstat(task.path() / "schedstat");
    double on_cpu_ns = 0;
    schedstat >> on_cpu_ns;
    total += on_cpu_ns / 1e6;
  }
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_probe DIRECTORY PROGRAM [ARG...]\n");
    return 2;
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
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(argv[1]) != 0) _exit(127);
    execv(argv[2], argv + 2);
    _exit(127);
  }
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
      const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
      xcb_change_window_attributes(x, created->window, XCB_CW_EVENT_MASK, &mask);
      xcb_flush(x);
    } else if (type == XCB_MAP_NOTIFY) {
      const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
      if (mapped->window == mapped->event && WindowPid(x, mapped->window, pid_atom) == child) {
        const double ms = std::chrono::duration<double, std::milli>(now - start).count();
        std::printf("%.3f %ld %.3f\n", ms, ResidentKb(child), CpuMs(child));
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
