#include "desktop/foreignwindow.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/randr.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xinerama.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/log.h"

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T* r) {
  return Reply<T>(r, &std::free);
}

QString hexId(uint32_t id) {
  return "0x" + QString::number(id, 16);
}

// Our frames are 32-bit words 0xffRRGGBB in the machine's order, which is what a 24- or 32-bit
// TrueColor window takes as a Z pixmap when the server keeps 32 bits a pixel, least significant
// byte first. Other layouts (8- or 16-bit colour) are too rare to convert for.
bool takesOurPixels(const xcb_setup_t* setup, uint8_t depth) {
  if (depth != 24 && depth != 32) return false;
  if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
  xcb_format_iterator_t it = xcb_setup_pixmap_formats_iterator(setup);
  for (; it.rem; xcb_format_next(&it))
    if (it.data->depth == depth) return it.data->bits_per_pixel == 32;
  return false;
}

QList<QRect> randrMonitors(xcb_connection_t* c, uint32_t root) {
  QList<QRect> monitors;
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_randr_id);
  if (!ext || !ext->present) return monitors;
  auto version = reply(xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
  if (!version || version->major_version < 1 ||
      (version->major_version == 1 && version->minor_version < 5))
    return monitors;
  auto list = reply(xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, root, 1), nullptr));
  if (!list) return monitors;
  xcb_randr_monitor_info_iterator_t it = xcb_randr_get_monitors_monitors_iterator(list.get());
  for (; it.rem; xcb_randr_monitor_info_next(&it))
    monitors << QRect(it.data->x, it.data->y, it.data->width, it.data->height);
  return monitors;
}

QList<QRect> xineramaScreens(xcb_connection_t* c) {
  QList<QRect> screens;
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_xinerama_id);
  if (!ext || !ext->present) return screens;
  auto active = reply(xcb_xinerama_is_active_reply(c, xcb_xinerama_is_active(c), nullptr));
  if (!active || !active->state) return screens;
  auto list = reply(xcb_xinerama_query_screens_reply(c, xcb_xinerama_query_screens(c), nullptr));
  if (!list) return screens;
  xcb_xinerama_screen_info_iterator_t it =
      xcb_xinerama_query_screens_screen_info_iterator(list.get());
  for (; it.rem; xcb_xinerama_screen_info_next(&it))
    screens << QRect(it.data->x_org, it.data->y_org, it.data->width, it.data->height);
  return screens;
}

}  // namespace

std::unique_ptr<ForeignWindow> ForeignWindow::open(std::optional<uint32_t> window, QString* error) {
  std::unique_ptr<ForeignWindow> w(new ForeignWindow);
  int screenNumber = 0;
  w->connection_ = xcb_connect(nullptr, &screenNumber);
  xcb_connection_t* c = w->connection_;
  if (xcb_connection_has_error(c)) {
    *error = "cannot open the X display " + qEnvironmentVariable("DISPLAY");
    return nullptr;
  }
  const xcb_setup_t* setup = xcb_get_setup(c);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
  for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
  if (!screens.rem) {
    *error = "the X display has no screen " + QString::number(screenNumber);
    return nullptr;
  }
  w->root_ = screens.data->root;
  w->window_ = window.value_or(w->root_);

  auto geometry = reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, w->window_), nullptr));
  if (!geometry) {
    *error = "there is no window " + hexId(w->window_);
    return nullptr;
  }
  w->root_ = geometry->root;  // the window's own screen, which need not be the default one
  w->depth_ = geometry->depth;
  if (!takesOurPixels(setup, w->depth_)) {
    *error = "window " + hexId(w->window_) + " is not a 24-bit colour window";
    return nullptr;
  }
  // Our own event mask on the window: other clients' masks stay as they are.
  const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_EXPOSURE;
  xcb_change_window_attributes(c, w->window_, XCB_CW_EVENT_MASK, &events);
  w->gc_ = xcb_generate_id(c);
  const uint32_t noExposures = 0;
  xcb_create_gc(c, w->gc_, w->window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  w->maxRequestBytes_ = xcb_get_maximum_request_length(c) * 4;
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
  w->shmUsable_ = shm && shm->present;
  // Monitors plugged in or out, or turned, while the show runs.
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
  if (randr && randr->present) {
    w->randrEvents_ = randr->first_event;
    xcb_randr_select_input(c, w->root_, XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE);
  }
  if (!w->readGeometry()) {
    *error = "window " + hexId(w->window_) + " went away";
    return nullptr;
  }
  return w;
}

ForeignWindow::~ForeignWindow() {
  if (!connection_) return;
  releaseSharedMemory();
  restoreRootBackground();
  if (gc_ && !gone_) xcb_free_gc(connection_, gc_);
  xcb_flush(connection_);
  xcb_disconnect(connection_);
}

// The desktop's background comes back where the show was: black first, then the root
// window's own background, which the server paints over it where the root has one (a
// wallpaper setter's pixmap, or the server's own pattern). A screen saver's own window is its
// owner's to clear.
void ForeignWindow::restoreRootBackground() {
  if (!connection_ || gone_ || window_ != root_ || backgroundRestored_) return;
  backgroundRestored_ = true;
  const uint32_t black = 0;
  xcb_change_gc(connection_, gc_, XCB_GC_FOREGROUND, &black);
  const xcb_rectangle_t whole{0, 0, uint16_t(geometry_.width()), uint16_t(geometry_.height())};
  xcb_poly_fill_rectangle(connection_, window_, gc_, 1, &whole);
  xcb_clear_area(connection_, 0, window_, 0, 0, 0, 0);
  sync();
}

bool ForeignWindow::readGeometry() {
  xcb_connection_t* c = connection_;
  auto g = reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, window_), nullptr));
  auto at = reply(xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, window_, root_, 0, 0), nullptr));
  if (!g || !at) return false;
  geometry_ = QRect(at->dst_x, at->dst_y, g->width, g->height);
  return true;
}

QList<QRect> ForeignWindow::monitors() const {
  // A server with Xinerama may still answer RandR, with the whole screen as one monitor.
  QList<QRect> found = randrMonitors(connection_, root_);
  if (found.size() < 2) {
    const QList<QRect> screens = xineramaScreens(connection_);
    if (screens.size() > found.size()) found = screens;
  }
  if (found.isEmpty()) {
    auto g =
        reply(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, root_), nullptr));
    if (g) found << QRect(0, 0, g->width, g->height);
  }
  return found;
}

int ForeignWindow::fileDescriptor() const {
  return xcb_get_file_descriptor(connection_);
}

ForeignWindow::Events ForeignWindow::takeEvents() {
  Events events;
  bool monitorsChanged = false;
  while (xcb_generic_event_t* raw = xcb_poll_for_event(connection_)) {
    auto event = reply(raw);
    switch (event->response_type & 0x7f) {
      case 0: {  // an error: one about our window means it is gone
        const auto* e = reinterpret_cast<xcb_generic_error_t*>(event.get());
        if (e->resource_id == window_ &&
            (e->error_code == XCB_WINDOW || e->error_code == XCB_DRAWABLE))
          events.gone = true;
        else
          qCDebug(lcKavel) << "X error" << e->error_code << "on" << hexId(e->resource_id);
        break;
      }
      case XCB_CONFIGURE_NOTIFY: {
        const auto* e = reinterpret_cast<xcb_configure_notify_event_t*>(event.get());
        if (e->window == window_) events.resized = true;
        break;
      }
      case XCB_EXPOSE:
        events.exposed = true;
        break;
      case XCB_DESTROY_NOTIFY: {
        const auto* e = reinterpret_cast<xcb_destroy_notify_event_t*>(event.get());
        if (e->window == window_) events.gone = true;
        break;
      }
      default:
        if (randrEvents_ &&
            (event->response_type & 0x7f) == randrEvents_ + XCB_RANDR_SCREEN_CHANGE_NOTIFY)
          monitorsChanged = true;
        break;
    }
  }
  if (xcb_connection_has_error(connection_)) events.gone = true;
  if (events.resized && !events.gone) {
    const QRect before = geometry_;
    if (!readGeometry()) events.gone = true;
    events.resized = geometry_ != before;
  }
  events.resized = events.resized || monitorsChanged;
  gone_ = gone_ || events.gone;
  return events;
}

bool ForeignWindow::put(const QImage& image, QPoint at) {
  if (gone_ || xcb_connection_has_error(connection_)) return false;
  if (image.isNull()) return true;
  Q_ASSERT(image.format() == QImage::Format_RGB32);
  if (!putShared(image, at)) putThroughSocket(image, at);
  return xcb_flush(connection_) > 0;
}

bool ForeignWindow::shareMemory(qsizetype bytes) {
  releaseSharedMemory();
  shmId_ = ::shmget(IPC_PRIVATE, size_t(bytes), IPC_CREAT | 0600);
  if (shmId_ < 0) return false;
  void* memory = ::shmat(shmId_, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    ::shmctl(shmId_, IPC_RMID, nullptr);
    shmId_ = -1;
    return false;
  }
  shm_ = static_cast<uchar*>(memory);
  shmBytes_ = bytes;
  shmSegment_ = xcb_generate_id(connection_);
  auto error = reply(xcb_request_check(
      connection_, xcb_shm_attach_checked(connection_, shmSegment_, uint32_t(shmId_), 1)));
  // Once the server holds it, the segment goes with the last of us to let go of it.
  ::shmctl(shmId_, IPC_RMID, nullptr);
  if (error) {  // a server on another machine cannot see our memory
    qCDebug(lcKavel) << "MIT-SHM refused; frames go through the socket";
    shmSegment_ = 0;
    releaseSharedMemory();
    return false;
  }
  return true;
}

void ForeignWindow::releaseSharedMemory() {
  if (shmSegment_ && !gone_) {
    sync();  // the server may still be reading from it
    xcb_shm_detach(connection_, shmSegment_);
  }
  shmSegment_ = 0;
  if (shm_) ::shmdt(shm_);
  shm_ = nullptr;
  shmId_ = -1;
  shmBytes_ = 0;
  sentSinceSync_ = QRect();
}

// The shared frame is laid out as the window, so puts to different places of one frame (one
// per monitor) never share bytes; a put over a place the server may still be reading waits.
bool ForeignWindow::putShared(const QImage& image, QPoint at) {
  if (!shmUsable_) return false;
  const QRect target = QRect(at, image.size()).intersected(QRect(QPoint(0, 0), geometry_.size()));
  if (target.isEmpty()) return true;
  const qsizetype needed = qsizetype(geometry_.width()) * geometry_.height() * 4;
  if (!shm_ || shmWidth_ != geometry_.width() || shmBytes_ < needed) {
    shmWidth_ = geometry_.width();
    if (!shareMemory(needed)) {
      shmUsable_ = false;
      return false;
    }
  }
  if (sentSinceSync_.intersects(target)) sync();
  const int stride = shmWidth_ * 4;
  const QPoint from = target.topLeft() - at;
  for (int y = 0; y < target.height(); ++y)
    std::memcpy(shm_ + qsizetype(target.top() + y) * stride + target.left() * 4,
                image.constScanLine(from.y() + y) + from.x() * 4, size_t(target.width()) * 4);
  xcb_shm_put_image(connection_, window_, gc_, uint16_t(shmWidth_), uint16_t(shmBytes_ / stride),
                    uint16_t(target.left()), uint16_t(target.top()), uint16_t(target.width()),
                    uint16_t(target.height()), int16_t(target.left()), int16_t(target.top()),
                    depth_, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, shmSegment_, 0);
  sentSinceSync_ = sentSinceSync_.united(target);
  return true;
}

void ForeignWindow::putThroughSocket(
    const QImage& image,
    QPoint at) {  // A request carries at most maxRequestBytes_: large images go as bands of rows.
  constexpr uint32_t kRequestHeader = 24;
  const uint32_t stride = uint32_t(image.bytesPerLine());
  const int rowsPerRequest =
      std::max(1, int((maxRequestBytes_ - kRequestHeader) / std::max<uint32_t>(stride, 1)));
  const int width = image.width();
  for (int top = 0; top < image.height(); top += rowsPerRequest) {
    const int rows = std::min(rowsPerRequest, image.height() - top);
    xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, uint16_t(width),
                  uint16_t(rows), int16_t(at.x()), int16_t(at.y() + top), 0, depth_,
                  stride * uint32_t(rows), image.constScanLine(top));
  }
}

bool ForeignWindow::sync() {
  sentSinceSync_ = QRect();
  if (gone_) return false;
  auto focus =
      reply(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  return focus != nullptr;
}

std::optional<uint32_t> parseWindowId(const QString& text) {
  const QString t = text.trimmed();
  bool ok = false;
  const bool hex = t.startsWith("0x", Qt::CaseInsensitive);
  if (hex && t.size() == 2) return std::nullopt;
  const qulonglong value = hex ? t.mid(2).toULongLong(&ok, 16) : t.toULongLong(&ok, 10);
  if (!ok || value == 0 || value > 0xFFFFFFFFull) return std::nullopt;
  // toULongLong takes a leading sign; an id never has one.
  if (t.startsWith('+') || t.startsWith('-') || (hex && (t[2] == '+' || t[2] == '-')))
    return std::nullopt;
  return uint32_t(value);
}
