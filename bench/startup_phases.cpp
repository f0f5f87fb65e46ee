// Preloaded by startup_probe --phases into the program it starts: notes the
// moments of the start-up on the monotonic clock, one line each
// ("what nanoseconds [duration_ns] [detail]", what ending in "_aside" when
// noted off the main thread), in the file named by LUKOMORYE_PHASES_FILE. It
// interposes on calls that cross from one library into another (or from the
// program into a library), so the program itself is not changed: the
// libraries loaded and relocated (this library's constructor), main,
// QApplication's constructor, every .bmp file opened and closed, each decoded
// picture wrapped in a QImage, the window shown, mapped and first put on the
// X server, and the time spent in fontconfig, FreeType face loading, dlopen,
// joining threads and blocking waits on the X server and D-Bus.
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdarg.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Stays -1 when no file is named or it cannot be opened; Note then does nothing and the program
// runs on unrecorded.
int output = -1;
// Descriptors of the pictures now open, so that close can tell them from other files; -1 marks a
// free slot. Slots are claimed and released by compare-and-exchange because files may be opened
// and closed on several threads.
std::atomic<int> picture_fds[64];

std::int64_t Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

bool OnMainThread() {
  // On Linux the main thread's id equals the process id; other threads have ids of their own.
  return syscall(SYS_gettid) == getpid();
}

// A moment noted on a thread other than the main one is named "WHAT_aside".
void Note(const char* what, std::int64_t at, std::int64_t duration = -1,
          const char* detail = nullptr) {
  // A negative duration means a bare moment: the line then carries neither duration nor detail, so
  // a caller that wants its detail written must pass a duration, if only 0.
  if (output < 0) return;
  char line[512];
  int size = 0;
  const char* aside = OnMainThread() ? "" : "_aside";
  if (duration >= 0) {
    size = std::snprintf(line, sizeof line, "%s%s %lld %lld%s%s\n", what, aside,
                         static_cast<long long>(at), static_cast<long long>(duration),
                         detail != nullptr ? " " : "", detail != nullptr ? detail : "");
  } else {
    size = std::snprintf(line, sizeof line, "%s%s %lld\n", what, aside, static_cast<long long>(at));
  }
  if (size > 0) {
    // The whole line goes out in one write to a descriptor opened for appending, so notes from
    // several threads, or from another process appending to the same file, do not overwrite each
    // other.
    const ssize_t written = write(output, line, static_cast<std::size_t>(size));
    (void)written;
  }
}

template <typename Function>
Function Next(const char* name) {
  // RTLD_NEXT searches the libraries after this one, which finds the real function; a plain call
  // by name would come back to the wrapper here and recurse.
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Times one call of the next definition of a function.
template <typename Function, typename... Args>
auto Timed(const char* what, Function next, const char* detail, Args... args) {
  // The line is written after the call returns but carries the time it began. A timed call nested
  // in another is therefore written before the outer one, and the file is not sorted by time. The
  // result is kept in a variable, so functions returning void cannot use this and are timed by
  // hand below.
  const std::int64_t began = Now();
  auto result = next(args...);
  Note(what, began, Now() - began, detail);
  return result;
}

bool IsPicture(const char* path) {
  const std::size_t length = path != nullptr ? strlen(path) : 0;
  // The name must be longer than the extension itself: "oak.BMP" counts, a bare ".bmp" does not. A
  // null path has length 0 and is refused.
  return length > 4 && strcasecmp(path + length - 4, ".bmp") == 0;
}

void RememberPicture(int fd, std::int64_t began) {
  // A failed open is not noted.
  if (fd < 0) return;
  for (auto& slot : picture_fds) {
    // Reset for each slot, since a failed exchange overwrites it with the slot's value. If all 64
    // slots are taken, the opening is still noted but the closing will not be.
    int expected = -1;
    if (slot.compare_exchange_strong(expected, fd)) break;
  }
  Note("picture_open", began);
}

__attribute__((constructor)) void Start() {
  // Static storage starts at zero, which is a valid descriptor, so the slots must be emptied
  // before use.
  for (auto& slot : picture_fds) slot = -1;
  if (const char* file = getenv("LUKOMORYE_PHASES_FILE")) {
    // The raw system call goes round the open wrappers in this library. O_CLOEXEC keeps the
    // descriptor from programs this one may start.
    output = static_cast<int>(
        syscall(SYS_openat, AT_FDCWD, file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
  }
  // Programs started by this one inherit its environment; without this they would load the library
  // too and add their notes to the same file.
  unsetenv("LD_PRELOAD");
  Note("loaded", Now());
}

}  // namespace

extern "C" {

using Main = int (*)(int, char**, char**);
// Main's signature has no room for extra data, so the program's own main is kept here for
// NotedMain to call.
Main real_main = nullptr;

static int NotedMain(int argc, char** argv, char** env) {
  Note("main", Now());
  return real_main(argc, argv, env);
}

int __libc_start_main(Main main, int argc, char** argv, void (*init)(), void (*fini)(),
                      void (*rtld_fini)(), void* stack_end) {
  Note("libc_start_main", Now());
  real_main = main;
  using Start = int (*)(Main, int, char**, void (*)(), void (*)(), void (*)(), void*);
  // The C library is handed NotedMain in place of the program's main, which puts the "main" note
  // right before the real one runs.
  return Next<Start>("__libc_start_main")(NotedMain, argc, argv, init, fini, rtld_fini, stack_end);
}

static int OpenPicture(const char* next_name, const char* path, int flags, va_list modes) {
  mode_t mode = 0;
  // The mode argument exists only when a file may be created, and reading it otherwise is
  // undefined. O_TMPFILE shares a bit with O_DIRECTORY, so all its bits are compared; testing for
  // any of them would also match a plain directory open.
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) mode = va_arg(modes, mode_t);
  using Open = int (*)(const char*, int, ...);
  const std::int64_t began = Now();
  const int fd = Next<Open>(next_name)(path, flags, mode);
  if (IsPicture(path)) RememberPicture(fd, began);
  return fd;
}

int open(const char* path, int flags, ...) {
  va_list modes;
  va_start(modes, flags);
  const int fd = OpenPicture("open", path, flags, modes);
  va_end(modes);
  return fd;
}

// Code built for large files calls this name instead of open, so both are wrapped, and each passes
// on to its own next definition.
int open64(const char* path, int flags, ...) {
  va_list modes;
  va_start(modes, flags);
  const int fd = OpenPicture("open64", path, flags, modes);
  va_end(modes);
  return fd;
}

int close(int fd) {
  using Close = int (*)(int);
  const int result = Next<Close>("close")(fd);
  for (auto& slot : picture_fds) {
    int expected = fd;
    // Without the check on fd, close(-1) would match a free slot and note a picture that was never
    // open.
    if (fd >= 0 && slot.compare_exchange_strong(expected, -1)) {
      Note("picture_close", Now());
      break;
    }
  }
  return result;
}

// QImage(uchar*, int, int, qsizetype, Format, QImageCleanupFunction, void*):
// the program's decoded pixels taken over by a QImage.
void _ZN6QImageC1EPhiixNS_6FormatEPFvPvES2_(void* self, unsigned char* data, int width, int height,
                                            long bytes_per_line, int format, void (*cleanup)(void*),
                                            void* cleanup_info) {
  using Make = void (*)(void*, unsigned char*, int, int, long, int, void (*)(void*), void*);
  Note("picture_wrapped", Now());
  Next<Make>("_ZN6QImageC1EPhiixNS_6FormatEPFvPvES2_")(self, data, width, height, bytes_per_line,
                                                       format, cleanup, cleanup_info);
}

// QApplication::QApplication(int&, char**, int)
void _ZN12QApplicationC1ERiPPci(void* self, int& argc, char** argv, int flags) {
  using Make = void (*)(void*, int&, char**, int);
  const std::int64_t began = Now();
  // argc is passed on by reference because QApplication keeps the reference and may change the
  // count; a copy would be gone once this wrapper returned.
  Next<Make>("_ZN12QApplicationC1ERiPPci")(self, argc, argv, flags);
  Note("qapplication", began, Now() - began);
}

// QWidget::show() and QWidget::showMaximized()
static void NotedShow(const char* symbol, void* self) {
  using Show = void (*)(void*);
  // Timed by hand, as show returns nothing. The duration covers the call itself, not the painting
  // that follows from the event loop.
  const std::int64_t began = Now();
  Next<Show>(symbol)(self);
  Note("show", began, Now() - began);
}

void _ZN7QWidget4showEv(void* self) {
  NotedShow("_ZN7QWidget4showEv", self);
}

void _ZN7QWidget13showMaximizedEv(void* self) {
  NotedShow("_ZN7QWidget13showMaximizedEv", self);
}

// QApplication::exec()
int _ZN12QApplication4execEv() {
  using Exec = int (*)();
  // Noted before the call, which returns only when the event loop ends.
  Note("exec", Now());
  return Next<Exec>("_ZN12QApplication4execEv")();
}

// QPainter::QPainter(QPaintDevice*) and QPainter::begin(QPaintDevice*)
void _ZN8QPainterC1EP12QPaintDevice(void* self, void* device) {
  using Make = void (*)(void*, void*);
  Note("painter", Now());
  Next<Make>("_ZN8QPainterC1EP12QPaintDevice")(self, device);
}

xcb_void_cookie_t xcb_map_window(xcb_connection_t* c, xcb_window_t window) {
  using Map = xcb_void_cookie_t (*)(xcb_connection_t*, xcb_window_t);
  // This is when the request is queued on the client's side; the server maps the window later.
  Note("map_request", Now());
  return Next<Map>("xcb_map_window")(c, window);
}

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    uint16_t total_width, uint16_t total_height, uint16_t src_x,
                                    uint16_t src_y, uint16_t src_width, uint16_t src_height,
                                    int16_t dst_x, int16_t dst_y, uint8_t depth, uint8_t format,
                                    uint8_t send_event, uint32_t shmseg, uint32_t offset) {
  using Put = xcb_void_cookie_t (*)(xcb_connection_t*, xcb_drawable_t, xcb_gcontext_t, uint16_t,
                                    uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, int16_t,
                                    int16_t, uint8_t, uint8_t, uint8_t, uint32_t, uint32_t);
  char detail[64];
  std::snprintf(detail, sizeof detail, "%ux%u", src_width, src_height);
  // The duration of 0 is there to get the size written, as in "put_image 123456 0 800x600". The
  // size is that of the part sent, not of the whole shared image.
  Note("put_image", Now(), 0, detail);
  return Next<Put>("xcb_shm_put_image")(c, drawable, gc, total_width, total_height, src_x, src_y,
                                        src_width, src_height, dst_x, dst_y, depth, format,
                                        send_event, shmseg, offset);
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, uint8_t format, xcb_drawable_t drawable,
                                xcb_gcontext_t gc, uint16_t width, uint16_t height, int16_t dst_x,
                                int16_t dst_y, uint8_t left_pad, uint8_t depth, uint32_t data_len,
                                const uint8_t* data) {
  using Put =
      xcb_void_cookie_t (*)(xcb_connection_t*, uint8_t, xcb_drawable_t, xcb_gcontext_t, uint16_t,
                            uint16_t, int16_t, int16_t, uint8_t, uint8_t, uint32_t, const uint8_t*);
  char detail[64];
  std::snprintf(detail, sizeof detail, "%ux%u", width, height);
  // Noted under the same name as the shared-memory path, so the first "put_image" line marks the
  // first pixels sent whichever way is used.
  Note("put_image", Now(), 0, detail);
  return Next<Put>("xcb_put_image")(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad,
                                    depth, data_len, data);
}

void* xcb_wait_for_reply(xcb_connection_t* c, unsigned int request, xcb_generic_error_t** e) {
  using Wait = void* (*)(xcb_connection_t*, unsigned int, xcb_generic_error_t**);
  // The duration is the time the caller spent in the wait, which is short when the reply has
  // already arrived.
  return Timed("x_reply", Next<Wait>("xcb_wait_for_reply"), nullptr, c, request, e);
}

int pthread_join(pthread_t thread, void** result) {
  using Join = int (*)(pthread_t, void**);
  return Timed("join", Next<Join>("pthread_join"), nullptr, thread, result);
}

void* dlopen(const char* file, int mode) {
  using Open = void* (*)(const char*, int);
  // Only the last part of the path is noted: "/usr/lib/libfoo.so" gives "libfoo.so", and a name
  // without a slash is kept whole. A null file, which asks for the program itself, leaves the
  // detail out.
  const char* name = file != nullptr ? strrchr(file, '/') : nullptr;
  return Timed("dlopen", Next<Open>("dlopen"), name != nullptr ? name + 1 : file, file, mode);
}

void* FcFontSort(void* config, void* pattern, int trim, void** charset, int* result) {
  using Sort = void* (*)(void*, void*, int, void**, int*);
  // The fontconfig wrappers share one name, so their durations can be added up; the detail tells
  // which kind of call it was. Their pointers are declared void*, which are passed the same way
  // and spare this library the fontconfig headers.
  return Timed("fontconfig", Next<Sort>("FcFontSort"), "sort", config, pattern, trim, charset,
               result);
}

void* FcFontMatch(void* config, void* pattern, int* result) {
  using Match = void* (*)(void*, void*, int*);
  return Timed("fontconfig", Next<Match>("FcFontMatch"), "match", config, pattern, result);
}

void* FcFontList(void* config, void* pattern, void* objects) {
  using List = void* (*)(void*, void*, void*);
  return Timed("fontconfig", Next<List>("FcFontList"), "list", config, pattern, objects);
}

void* FcInitLoadConfigAndFonts() {
  using Init = void* (*)();
  return Timed("fontconfig", Next<Init>("FcInitLoadConfigAndFonts"), "init");
}

int FcInit() {
  using Init = int (*)();
  return Timed("fontconfig", Next<Init>("FcInit"), "init");
}

int FT_New_Face(void* library, const char* path, long index, void** face) {
  using Make = int (*)(void*, const char*, long, void**);
  const char* name = path != nullptr ? strrchr(path, '/') : nullptr;
  return Timed("font_face", Next<Make>("FT_New_Face"), name != nullptr ? name + 1 : path, library,
               path, index, face);
}

int FT_Open_Face(void* library, const void* args, long index, void** face) {
  using Make = int (*)(void*, const void*, long, void**);
  // The source of the face lies inside the opaque args, so a fixed word stands where FT_New_Face
  // gives the file's name.
  return Timed("font_face", Next<Make>("FT_Open_Face"), "open", library, args, index, face);
}

void* dbus_connection_send_with_reply_and_block(void* connection, void* message, int timeout,
                                                void* error) {
  using Send = void* (*)(void*, void*, int, void*);
  // The call blocks until the reply, an error or the timeout, so the duration includes the other
  // side's work.
  return Timed("dbus_call", Next<Send>("dbus_connection_send_with_reply_and_block"), nullptr,
               connection, message, timeout, error);
}

}  // extern "C"
