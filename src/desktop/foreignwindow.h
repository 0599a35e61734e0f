#pragma once
// An X11 window the program did not make (a screen saver's window, or the root window) and
// draws into over a connection of its own to the X server: where the window is, which monitors
// it spans, its size changes and exposures, and putting pixels into it. Nothing is drawn
// outside it: the server clips every put to the window.

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

struct xcb_connection_t;

class ForeignWindow {
 public:
  // Connects to the display the DISPLAY variable names and takes the window with this id, or
  // the root window of the default screen for none. Null, with *error saying why, when the
  // display or the window cannot be had or its pixels are not 24-bit colour.
  static std::unique_ptr<ForeignWindow> open(std::optional<uint32_t> window, QString* error);
  ~ForeignWindow();
  ForeignWindow(const ForeignWindow&) = delete;
  ForeignWindow& operator=(const ForeignWindow&) = delete;

  uint32_t id() const { return window_; }
  // Where the window is on the screen (root coordinates), as last read.
  QRect geometry() const { return geometry_; }
  // The monitors of the screen in root coordinates: RandR monitors, else Xinerama screens,
  // else the whole screen.
  QList<QRect> monitors() const;
  // Readable when events are waiting.
  int fileDescriptor() const;

  struct Events {
    bool resized = false;  // geometry() or the monitors have changed
    bool exposed = false;  // part of the window must be drawn again
    bool gone = false;     // the window was destroyed, or the server went away
  };
  // Takes every event waiting, without blocking.
  Events takeEvents();

  // Puts the image (Format_RGB32) with its top-left corner at `at` in window coordinates.
  // False once the window or the connection is gone.
  bool put(const QImage& image, QPoint at);
  // Waits until the server has handled what was sent, so frames are not queued up behind it.
  bool sync();
  // For the root window: paints it black, then its own background, and waits until the server
  // has done so. Called on the way out (the process ends without running destructors) and by
  // the destructor; does nothing for any other window, or a second time.
  void restoreRootBackground();

 private:
  ForeignWindow() = default;
  bool readGeometry();
  // A full frame is several megabytes: on a local server it goes through shared memory
  // (MIT-SHM), which the server reads in place, instead of through the socket.
  bool shareMemory(qsizetype bytes);
  void releaseSharedMemory();
  bool putShared(const QImage& image, QPoint at);
  void putThroughSocket(const QImage& image, QPoint at);

  xcb_connection_t* connection_ = nullptr;
  uint32_t root_ = 0;
  uint32_t window_ = 0;
  uint32_t gc_ = 0;
  uint8_t depth_ = 0;
  uint32_t maxRequestBytes_ = 0;
  QRect geometry_;
  bool gone_ = false;
  bool backgroundRestored_ = false;
  uint8_t randrEvents_ = 0;  // where RandR's events start; 0 without RandR

  bool shmUsable_ = false;  // the server has MIT-SHM and shares our memory
  uint32_t shmSegment_ = 0;
  int shmId_ = -1;
  uchar* shm_ = nullptr;
  qsizetype shmBytes_ = 0;
  int shmWidth_ = 0;     // pixels a row of the shared frame, the window's width when it was made
  QRect sentSinceSync_;  // what the server may still be reading from the shared frame
};

// A window id as screen savers pass it: decimal, or hexadecimal after "0x"; none for anything
// else, and for 0 (no window has it).
std::optional<uint32_t> parseWindowId(const QString& text);
