#include "app/savershow.h"

#include <algorithm>

#include "app/saverlayout.h"
#include "base/log.h"
#include "core/colourvalue.h"
#include "core/paths.h"
#include "desktop/foreignwindow.h"

namespace {

// Effects play at this many frames a second: smooth enough for a screen nobody works at, and
// light on a machine that is meant to be idle.
constexpr int kFrameMs = 33;
// The window's events come through its socket; this also catches those read while waiting
// for a reply.
constexpr int kEventCheckMs = 250;
constexpr quint32 kEffectSeed = 20240601;

int slideIntervalMs(int seconds) {
  return std::clamp(seconds, 1, 3600) * 1000;
}

}  // namespace

SaverShow::SaverShow(ForeignWindow& window, ShowSettings settings, int startIndex)
    : window_(window), settings_(std::move(settings)), index_(std::max(startIndex, 0)) {
  clock_.start();
  stepTimer_.setInterval(slideIntervalMs(settings_.slideSeconds));
  connect(&stepTimer_, &QTimer::timeout, this, &SaverShow::step);
  frameTimer_.setTimerType(Qt::PreciseTimer);
  frameTimer_.setInterval(kFrameMs);
  connect(&frameTimer_, &QTimer::timeout, this, &SaverShow::drawFrame);
  eventTimer_.setInterval(kEventCheckMs);
  connect(&eventTimer_, &QTimer::timeout, this, &SaverShow::takeWindowEvents);
  windowEvents_ =
      std::make_unique<QSocketNotifier>(window_.fileDescriptor(), QSocketNotifier::Read);
  connect(windowEvents_.get(), &QSocketNotifier::activated, this, &SaverShow::takeWindowEvents);
}

SaverShow::~SaverShow() = default;

void SaverShow::start() {
  layOutScreens();
  showPictures(false);
  drawAll();
  prepareNext();
  stepTimer_.start();
  eventTimer_.start();
}

void SaverShow::layOutScreens() {
  screens_.clear();
  const QList<QRect> areas = saverAreas(window_.geometry(), window_.monitors());
  const QColor border = colourOrWhite(settings_.borderColour);
  const QColor surround = colourOrWhite(settings_.surroundColour);
  for (int i = 0; i < areas.size(); ++i)
    screens_.push_back(
        std::make_unique<SaverScreen>(areas[i], border, surround, kEffectSeed + 104729u * i));
}

namespace {

SlideLook lookFor(const ShowSettings& settings, const SaverScreen& screen) {
  return {settings.stretch, colourOrWhite(settings.surroundColour).rgb(), screen.geometry(), 1.0};
}

}  // namespace

// Every slide is composed before any effect starts, so that they all play from their start.
void SaverShow::showPictures(bool withEffect) {
  const QStringList& names = listing_.read(settings_.folder);
  if (!names.isEmpty()) index_ %= int(names.size());
  std::vector<QImage> slides(screens_.size());  // an empty folder shows the surround colour
  for (size_t i = 0; i < screens_.size() && !names.isEmpty(); ++i) {
    const QString path = Paths::join(settings_.folder, names[(index_ + int(i)) % names.size()]);
    const SlideLook look = lookFor(settings_, *screens_[i]);
    std::optional<ComposedSlide> prepared = preparer_.take(slideKeyFor(path, look));
    slides[i] = prepared ? prepared->image : composeSlide(path, look).image;
  }
  const qint64 start = now();
  for (size_t i = 0; i < screens_.size(); ++i) {
    std::optional<PageEffect> effect;
    if (withEffect) {
      const double r = std::generate_canonical<double, 53>(random_);
      if (const auto n = saverEffect(settings_.transitionMode, settings_.transitions, r))
        effect = PageEffect{*n, double(settings_.transitionSeconds)};
    }
    screens_[i]->show(slides[i], effect, start);
  }
}

// The pictures of the next step are composed on the preparer's worker meanwhile.
void SaverShow::prepareNext() {
  const QStringList& names = listing_.read(settings_.folder);
  if (names.isEmpty()) return;
  const int next = (index_ + int(screens_.size())) % int(names.size());
  QList<SlideKey> keys;
  for (size_t i = 0; i < screens_.size(); ++i) {
    const QString path = Paths::join(settings_.folder, names[(next + int(i)) % names.size()]);
    keys << slideKeyFor(path, lookFor(settings_, *screens_[i]));
  }
  preparer_.prepare(keys, SlideKey{});
}

// Each monitor moves on to a picture none of them showed: the folder goes by as many pictures
// a step as there are monitors.
void SaverShow::step() {
  if (gone_) return;
  index_ += int(screens_.size());
  framesPut_ = 0;
  stepStartMs_ = now();
  showPictures(true);
  drawFrame();
  prepareNext();
}

void SaverShow::drawFrame() {
  const qint64 t = now();
  bool playing = false;
  for (const auto& screen : screens_) {
    put(screen->slideFrame(t), screen->slideRect().topLeft());
    playing = playing || screen->playing();
  }
  window_.sync();  // one frame at a time: a slow server drops frames instead of queuing them
  ++framesPut_;
  if (playing && !frameTimer_.isActive()) frameTimer_.start();
  if (!playing && frameTimer_.isActive()) {
    frameTimer_.stop();
    qCDebug(lcKavel) << "effects of the step:" << framesPut_ << "frames in" << now() - stepStartMs_
                     << "ms";
  }
}

void SaverShow::drawAll() {
  const qint64 t = now();
  for (const auto& screen : screens_) put(screen->areaFrame(t), screen->area().topLeft());
  window_.sync();
}

// A put that fails finds out why once the drawing under way is done.
void SaverShow::put(const QImage& image, QPoint at) {
  if (!window_.put(image, at))
    QMetaObject::invokeMethod(this, &SaverShow::takeWindowEvents, Qt::QueuedConnection);
}

void SaverShow::takeWindowEvents() {
  if (gone_) return;
  const ForeignWindow::Events events = window_.takeEvents();
  if (events.gone) {
    gone_ = true;
    stepTimer_.stop();
    frameTimer_.stop();
    eventTimer_.stop();
    windowEvents_->setEnabled(false);
    qCDebug(lcKavel) << "the screen saver's window is gone";
    emit windowGone();
    return;
  }
  if (events.resized) {
    // The pictures on show are composed afresh for the new size, without an effect.
    layOutScreens();
    showPictures(false);
    drawAll();
    prepareNext();
  } else if (events.exposed) {
    drawAll();
  }
}
