/*
 * Wraps one Xlib connection so a benchmark can find a process's window, give it the keyboard, send
 * it Ctrl+digit presses through XTEST and fingerprint what it shows. open must succeed before any
 * other call, because every method uses display_. open installs a process-wide handler that
 * records the last X error code in a file-level variable shared by all instances, instead of
 * ending the process. Methods that send requests end in synced, which flushes them and turns any
 * recorded error into the caller's message.
 */
#include "x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace bench {

namespace {

// Xlib's default handler ends the process on any error; a window that goes
// away between two calls is an expected error here.
int lastError = 0;
// Keeps only the most recent error code, so callers clear lastError before the requests they
// check; returning 0 lets Xlib carry on.
int recordError(Display*, XErrorEvent* event) {
  lastError = event->error_code;
  return 0;
}

// Accepts only a single 32-bit CARDINAL item; any other type, format or count, or a window without
// the property, gives nullopt.
std::optional<pid_t> windowPid(Display* dpy, Window window, Atom pidAtom) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<pid_t> pid;
  if (XGetWindowProperty(dpy, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      type == XA_CARDINAL && format == 32 && count == 1)
    pid = pid_t(*reinterpret_cast<unsigned long*>(data));  // 32-bit items come as longs
  // Xlib may allocate data even when the type does not match, so it is freed on every path.
  if (data) XFree(data);
  return pid;
}

}  // namespace

XDisplay::~XDisplay() {
  if (display_) XCloseDisplay(display_);
}

bool XDisplay::open(std::string& error) {
  display_ = XOpenDisplay(nullptr);
  if (!display_) {
    error = "cannot open the display";
    return false;
  }
  // Set only after the display opens, and it applies to the whole process.
  XSetErrorHandler(recordError);
  int event = 0, err = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &event, &err, &major, &minor)) {
    error = "the display has no XTEST extension for key presses";
    return false;
  }
  return true;
}

// Checks only direct children of the root that are viewable and carry this pid; the largest area
// wins, so an 800x600 window (480000) beats a 300x200 one (60000), and on a tie the first stays. A
// failed tree query gives 0.
XDisplay::Window XDisplay::windowOf(pid_t pid) {
  const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return 0;
  Window best = 0;
  long bestArea = 0;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(display_, children[i], &attrs) || attrs.map_state != IsViewable) continue;
    if (windowPid(display_, children[i], pidAtom) != pid) continue;
    const long area = long(attrs.width) * attrs.height;
    if (area > bestArea) best = children[i], bestArea = area;
  }
  if (children) XFree(children);
  return best;
}

// XSync waits until the server has handled every queued request, so their errors have reached
// recordError before lastError is read; clearing it first drops errors from earlier calls.
bool XDisplay::synced(const char* what, std::string& error) {
  lastError = 0;
  XSync(display_, False);
  if (lastError == 0) return true;
  char text[128];
  XGetErrorText(display_, lastError, text, sizeof text);
  error = std::string(what) + ": " + text;
  return false;
}

bool XDisplay::focus(Window window, std::string& error) {
  XRaiseWindow(display_, window);
  XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
  return synced("giving the window the keyboard", error);
}

bool XDisplay::pressCtrlDigit(int digit, std::string& error) {
  const KeyCode ctrl = XKeysymToKeycode(display_, XK_Control_L);
  // digit is expected in 0–9, whose keysyms run consecutively from XK_0.
  const KeyCode key = XKeysymToKeycode(display_, KeySym(XK_0 + digit));
  if (!ctrl || !key) {
    error = "the keyboard map has no Ctrl or digit key";
    return false;
  }
  // Ctrl goes down first and up last, so the digit arrives with Ctrl held.
  XTestFakeKeyEvent(display_, ctrl, True, CurrentTime);
  XTestFakeKeyEvent(display_, key, True, CurrentTime);
  XTestFakeKeyEvent(display_, key, False, CurrentTime);
  XTestFakeKeyEvent(display_, ctrl, False, CurrentTime);
  return synced("pressing a key", error);
}

std::optional<uint64_t> XDisplay::picture(Window window) {
  XWindowAttributes attrs;
  lastError = 0;
  if (!XGetWindowAttributes(display_, window, &attrs) || attrs.map_state != IsViewable) return std::nullopt;
  XImage* image = XGetImage(display_, window, 0, 0, unsigned(attrs.width), unsigned(attrs.height), AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  // FNV-1a over the visible bytes of each row.
  uint64_t hash = 14695981039346656037ull;
  // Only pixel bytes are hashed: bytes_per_line may include row padding, so a 101-pixel row at 32
  // bits hashes 404 bytes even if the stride is longer.
  const size_t rowBytes = size_t(image->width) * size_t(image->bits_per_pixel) / 8;
  for (int y = 0; y < image->height; ++y) {
    // Rows are located by the stride, not by rowBytes.
    const auto* row = reinterpret_cast<const unsigned char*>(image->data) + size_t(y) * size_t(image->bytes_per_line);
    for (size_t x = 0; x < rowBytes; ++x) hash = (hash ^ row[x]) * 1099511628211ull;
  }
  XDestroyImage(image);
  return hash;
}

}  // namespace bench
