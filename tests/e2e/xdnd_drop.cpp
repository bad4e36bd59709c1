// A drag-and-drop source for the end-to-end tests: drops files and folders onto whatever window
// lies at a screen point, as a desktop file manager does, with the XDND protocol (version 5):
// XdndEnter, XdndPosition until the target answers with XdndStatus, XdndDrop, the answer to its
// selection request (text/uri-list of file:// URIs), XdndFinished. Wine turns such a drop onto
// a window that accepts files into WM_DROPFILES.
//
//   xdnd_drop X Y PATH...       (PATH: absolute Unix paths)
//
// Built natively (Xlib) by the end-to-end scripts. Exit code 0 when the target took the drop,
// 1 when no window there speaks XDND, it refused the drop or did not finish within 10 s,
// 2 on a bad command line or without a display.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr long kVersion = 5;

struct Atoms {
  Atom aware, enter, position, status, drop, finished, selection, action_copy, uri_list, targets;
};

Atoms intern(Display* display) {
  auto a = [display](const char* name) { return XInternAtom(display, name, False); };
  return {a("XdndAware"),  a("XdndEnter"),     a("XdndPosition"),      a("XdndStatus"),
          a("XdndDrop"),   a("XdndFinished"),  a("XdndSelection"),     a("XdndActionCopy"),
          a("text/uri-list"), a("TARGETS")};
}

// The URI of an absolute path: every byte other than the unreserved ones and '/' as %XX, so
// names in any encoding travel unchanged.
std::string file_uri(const char* path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(path); *p != 0; ++p) {
    const unsigned char c = *p;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
        c == '-' || c == '.' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri;
}

// The XDND version a window announces, 0 when it has none.
long aware_version(Display* display, const Atoms& atoms, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long version = 0;
  if (XGetWindowProperty(display, window, atoms.aware, 0, 1, False, AnyPropertyType, &type,
                         &format, &count, &after, &data) == Success &&
      data != nullptr) {
    if (count > 0 && format == 32) version = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return version;
}

// The topmost window at root point (x, y) that announces XDND, walking down from the root.
Window target_at(Display* display, const Atoms& atoms, Window root, int x, int y) {
  Window found = None;
  Window current = root;
  while (current != None) {
    if (current != root && aware_version(display, atoms, current) > 0) found = current;
    int cx = 0, cy = 0;
    Window child = None;
    if (!XTranslateCoordinates(display, root, current, x, y, &cx, &cy, &child)) break;
    current = child;
  }
  return found;
}

void send_message(Display* display, Window target, Atom type, long l0, long l1, long l2, long l3,
                  long l4) {
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.display = display;
  event.xclient.window = target;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = l0;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

void answer_selection_request(Display* display, const Atoms& atoms, const XSelectionRequestEvent& request,
                              const std::string& uri_list) {
  XEvent reply = {};
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = display;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  reply.xselection.property = request.property != None ? request.property : request.target;
  if (request.target == atoms.uri_list) {
    XChangeProperty(display, request.requestor, reply.xselection.property, atoms.uri_list, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(uri_list.data()),
                    static_cast<int>(uri_list.size()));
  } else if (request.target == atoms.targets) {
    Atom offered[2] = {atoms.targets, atoms.uri_list};
    XChangeProperty(display, request.requestor, reply.xselection.property, XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(offered), 2);
  } else {
    reply.xselection.property = None;
  }
  XSendEvent(display, request.requestor, False, NoEventMask, &reply);
  XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: xdnd_drop X Y PATH...\n");
    return 2;
  }
  const int x = std::atoi(argv[1]);
  const int y = std::atoi(argv[2]);
  std::string uri_list;
  for (int i = 3; i < argc; ++i) {
    if (argv[i][0] != '/') {
      std::fprintf(stderr, "xdnd_drop: %s is not an absolute path\n", argv[i]);
      return 2;
    }
    uri_list += file_uri(argv[i]) + "\r\n";
  }

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "xdnd_drop: cannot open the display\n");
    return 2;
  }
  const Atoms atoms = intern(display);
  const Window root = DefaultRootWindow(display);
  const Window source = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(display, atoms.selection, source, CurrentTime);

  const Window target = target_at(display, atoms, root, x, y);
  if (target == None) {
    std::fprintf(stderr, "xdnd_drop: no window at %d, %d takes drops\n", x, y);
    return 1;
  }
  const long version = std::min(aware_version(display, atoms, target), kVersion);
  send_message(display, target, atoms.enter, static_cast<long>(source), version << 24,
               static_cast<long>(atoms.uri_list), None, None);
  send_message(display, target, atoms.position, static_cast<long>(source), 0, (x << 16) | y,
               CurrentTime, static_cast<long>(atoms.action_copy));

  enum class Stage { kPositioned, kDropped } stage = Stage::kPositioned;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (XPending(display) == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == SelectionRequest) {
      answer_selection_request(display, atoms, event.xselectionrequest, uri_list);
    } else if (event.type == ClientMessage && event.xclient.message_type == atoms.status &&
               stage == Stage::kPositioned) {
      if ((event.xclient.data.l[1] & 1) == 0) {
        send_message(display, target, XInternAtom(display, "XdndLeave", False),
                     static_cast<long>(source), 0, 0, 0, 0);
        std::fprintf(stderr, "xdnd_drop: the window at %d, %d refused the drop\n", x, y);
        return 1;
      }
      send_message(display, target, atoms.drop, static_cast<long>(source), 0, CurrentTime, 0, 0);
      stage = Stage::kDropped;
    } else if (event.type == ClientMessage && event.xclient.message_type == atoms.finished) {
      std::printf("dropped %d items at %d, %d\n", argc - 3, x, y);
      XCloseDisplay(display);
      return 0;
    }
  }
  std::fprintf(stderr, "xdnd_drop: no answer from the window at %d, %d\n", x, y);
  return 1;
}
