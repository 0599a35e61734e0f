/*
 * Reads the ICC profile from the root window of the X server's first screen and passes it to the
 * colour stage. Qt's own X11 connection is used when it has one; otherwise a short-lived
 * connection is opened from DISPLAY and closed again. A failure, a missing property or an oversize
 * value yields an empty array rather than an error.
 */
#include "desktop/screenprofile.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

#include "base/log.h"
#include "codecs/colourprofile.h"
#include "codecs/colourstage.h"

namespace {

// xcb replies are allocated with malloc, so they are released with free.
struct Free {
  void operator()(void* p) const { std::free(p); }
};

QByteArray rootProfile(xcb_connection_t* c) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
  if (!screens.rem) return {};
  static constexpr char kName[] = "_ICC_PROFILE";
  const std::unique_ptr<xcb_intern_atom_reply_t, Free> atom(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(sizeof kName - 1), kName), nullptr));
  if (!atom || atom->atom == XCB_ATOM_NONE) return {};
  // Asked for in 32-bit units: one more than the largest profile taken tells one too large.
  const auto units = uint32_t(kMaxIccProfileBytes / 4 + 1);
  const std::unique_ptr<xcb_get_property_reply_t, Free> reply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, screens.data->root, atom->atom, XCB_ATOM_ANY, 0, units), nullptr));
  // Profiles are byte strings, so any other item format is not taken.
  if (!reply || reply->format != 8) return {};
  const int length = xcb_get_property_value_length(reply.get());
  if (length <= 0) return {};
  if (reply->bytes_after > 0 || length > kMaxIccProfileBytes) {
    qCWarning(lcKavel) << "the screen's colour profile is larger than any real one: showing sRGB";
    return {};
  }
  return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
}

}  // namespace

QByteArray x11ScreenProfile() {
  const auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 && x11->connection()) return rootProfile(x11->connection());
  // The screen saver draws without Qt's window system: a connection of its own, for this.
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return {};
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  QByteArray profile;
  if (!xcb_connection_has_error(c)) profile = rootProfile(c);
  // Called even after a failed connect, as xcb requires.
  xcb_disconnect(c);
  return profile;
}

void useScreenProfile() {
  const QByteArray profile = x11ScreenProfile();
  if (!profile.isEmpty())
    qCInfo(lcKavel) << "the screen's colour profile:" << profile.size() << "bytes";
  setScreenProfile(profile);
}
