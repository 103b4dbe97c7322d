#pragma once
// The X display under a real window manager, as the tests of window places see it: a window's frame
// as the X server has it, and a desktop's panel, the window of another program.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <optional>

inline bool OnXDisplay() { return QGuiApplication::platformName() == "xcb"; }

// Qt's own connection: what the program asked is ahead of what the test asks.
inline xcb_connection_t* XConnection() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

inline xcb_atom_t Atom(const char* name, xcb_connection_t* c = XConnection()) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// The window as the X server has it: mapped or not, its client's place on the screen and size, the
// extents of the frame its window manager gave it; in the program's own pixels, the server's
// divided by the scale factor and rounded as Qt does.
struct TServerWindow {
  bool Viewable = false;
  QRect Client;
  std::optional<QMargins> Frame;
};

inline TServerWindow ServerWindow(const QWidget& shown) {
  TServerWindow server;
  const QWindow* handle = shown.windowHandle();
  if (!handle) return server;
  xcb_connection_t* c = XConnection();
  const xcb_window_t id = handle->winId();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const auto attributes = xcb_get_window_attributes(c, id);
  const auto geometry = xcb_get_geometry(c, id);
  const auto corner = xcb_translate_coordinates(c, id, root, 0, 0);
  const auto extents = xcb_get_property(c, 0, id, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4);
  xcb_get_window_attributes_reply_t* mapped = xcb_get_window_attributes_reply(c, attributes, nullptr);
  xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(c, geometry, nullptr);
  xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(c, corner, nullptr);
  xcb_get_property_reply_t* frame = xcb_get_property_reply(c, extents, nullptr);
  const qreal scale = handle->devicePixelRatio();
  const auto logical = [scale](int pixels) { return qRound(pixels / scale); };
  server.Viewable = mapped && mapped->map_state == XCB_MAP_STATE_VIEWABLE;
  if (size && place)
    server.Client = QRect(logical(place->dst_x), logical(place->dst_y), logical(size->width), logical(size->height));
  if (frame && xcb_get_property_value_length(frame) == 16) {
    const auto* m = static_cast<const uint32_t*>(xcb_get_property_value(frame));  // left, right, top, bottom
    server.Frame = QMargins(logical(m[0]), logical(m[2]), logical(m[1]), logical(m[3]));
  }
  std::free(mapped);
  std::free(size);
  std::free(place);
  std::free(frame);
  return server;
}

// The window's frame as the X server has it, once the window manager is through with the window:
// mapped, its frame's extents told, and at the place and size the program last gave it (Qt takes
// the window manager's answers as the program's own), so no request of the program's is still
// before the window manager. None while any of that is not yet so. Of a maximized window only the
// size: xfwm4 maps a window shown again maximized without telling its client where.
inline std::optional<QRect> ServerFrame(const QWidget& shown) {
  const TServerWindow server = ServerWindow(shown);
  // at a scale of more than one, a logical pixel apart: the server's answer a device pixel off
  const int slack = shown.devicePixelRatioF() > 1 ? 1 : 0;
  const auto near = [slack](int a, int b) { return std::abs(a - b) <= slack; };
  const QRect& client = server.Client;
  const QRect own = shown.geometry();
  const bool sized = near(client.width(), own.width()) && near(client.height(), own.height());
  const bool placed = sized && (shown.isMaximized() || (near(client.x(), own.x()) && near(client.y(), own.y())));
  if (!server.Viewable || !server.Frame || !placed || *server.Frame != shown.windowHandle()->frameMargins())
    return std::nullopt;
  return server.Client.marginsAdded(*server.Frame);
}

// A panel along the screen's top edge, as a desktop's own: a dock window of a client of its own
// that reserves its height, which the window manager takes from the work area.
class TDockPanel {
 public:
  explicit TDockPanel(int height) : c_(xcb_connect(nullptr, nullptr)) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    width_ = screen->width_in_pixels;
    id_ = xcb_generate_id(c_);
    const uint32_t background = screen->black_pixel;
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, id_, screen->root, 0, 0, width_, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &background);
    const xcb_atom_t dock = Atom("_NET_WM_WINDOW_TYPE_DOCK", c_);
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id_, Atom("_NET_WM_WINDOW_TYPE", c_), XCB_ATOM_ATOM, 32, 1, &dock);
    Reserve(height);
    xcb_map_window(c_, id_);
    xcb_flush(c_);
  }
  ~TDockPanel() { xcb_disconnect(c_); }
  TDockPanel(const TDockPanel&) = delete;
  TDockPanel& operator=(const TDockPanel&) = delete;

  void SetHeight(int height) {
    const uint32_t h = height;
    xcb_configure_window(c_, id_, XCB_CONFIG_WINDOW_HEIGHT, &h);
    Reserve(height);
    xcb_flush(c_);
  }

 private:
  void Reserve(int height) {
    // left, right, top, bottom, then each edge's extent along it
    const uint32_t strut[12] = {0, 0, uint32_t(height), 0, 0, 0, 0, 0, 0, uint32_t(width_ - 1), 0, 0};
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id_, Atom("_NET_WM_STRUT_PARTIAL", c_), XCB_ATOM_CARDINAL, 32, 12,
                        strut);
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id_, Atom("_NET_WM_STRUT", c_), XCB_ATOM_CARDINAL, 32, 4, strut);
  }
  xcb_connection_t* c_;
  xcb_window_t id_ = 0;
  int width_ = 0;
};
