/*
 * Plays an animated WebP from its whole file held in memory, through libwebp's animation decoder,
 * which composites each frame onto its own canvas. openWebpAnimation hands back a reader only when
 * the decoder opens, has two or more frames and its canvas fits the budgets. next() then yields
 * turned copies of the canvas and loops after the last frame.
 */
#include "codecs/webpanimation.h"

#include <webp/demux.h>

#include "codecs/containerexif.h"
#include "codecs/decodebudget.h"
#include "codecs/orientation.h"
#include "codecs/picturesize.h"

namespace {

// The file is held whole while it plays: one larger than this is shown still.
constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;
// The decoder's canvas and the frame handed over.
constexpr int kCanvasCopies = 2;

class WebpAnimation : public AnimationReader {
 public:
  // The decoder reads from bytes_, so the bytes stay in the object as long as the decoder lives.
  WebpAnimation(QByteArray bytes, QImageIOHandler::Transformations turn)
      : bytes_(std::move(bytes)), turn_(turn) {
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) return;
    options.color_mode = MODE_rgbA;  // premultiplied, as QImage draws it without a copy
    options.use_threads = 0;
    const WebPData data{reinterpret_cast<const uint8_t*>(bytes_.constData()),
                        size_t(bytes_.size())};
    decoder_ = WebPAnimDecoderNew(&data, &options);
    // Without its info the decoder is dropped, which makes playable() false.
    if (decoder_ && !WebPAnimDecoderGetInfo(decoder_, &info_)) {
      WebPAnimDecoderDelete(decoder_);
      decoder_ = nullptr;
    }
  }
  ~WebpAnimation() override {
    if (decoder_) WebPAnimDecoderDelete(decoder_);
  }
  WebpAnimation(const WebpAnimation&) = delete;
  WebpAnimation& operator=(const WebpAnimation&) = delete;

  bool playable() const {
    if (!decoder_ || info_.frame_count < 2) return false;
    const QSize size(int(info_.canvas_width), int(info_.canvas_height));
    // Counts both the decoder's canvas and the copied frame.
    return pictureSizeAcceptable(size) &&
           wholeDecodeBytes(size) * kCanvasCopies <= kWholeDecodeBudget;
  }

  std::optional<AnimationFrame> next() override {
    bool first = false;
    // At the end the decoder rewinds and last_ restarts at 0, so first marks the opening frame of
    // each loop.
    if (!WebPAnimDecoderHasMoreFrames(decoder_)) {
      WebPAnimDecoderReset(decoder_);
      last_ = 0;
    }
    first = last_ == 0;
    uint8_t* pixels = nullptr;
    int timestamp = 0;  // when this frame ends, from the start of the loop
    if (!WebPAnimDecoderGetNext(decoder_, &pixels, &timestamp) || !pixels) return std::nullopt;
    const QImage canvas(pixels, int(info_.canvas_width), int(info_.canvas_height),
                        int(info_.canvas_width) * 4, QImage::Format_RGBA8888_Premultiplied);
    // Timestamps are end times: frames ending at 100 and 250 ms give delays of 100 and 150.
    const int delay = timestamp - last_;
    last_ = timestamp;
    // A copy: the decoder draws the next frame over its canvas.
    return AnimationFrame{applyTransformation(canvas.copy(), turn_), frameDelayMs(delay), first};
  }

 private:
  QByteArray bytes_;
  QImageIOHandler::Transformations turn_;
  WebPAnimDecoder* decoder_ = nullptr;
  WebPAnimInfo info_{};
  int last_ = 0;
};

}  // namespace

std::unique_ptr<AnimationReader> openWebpAnimation(std::unique_ptr<QFile> file) {
  if (file->size() > kMaxFileBytes) return nullptr;
  const QImageIOHandler::Transformations turn = exifTransformation(containerExifBlock(*file));
  // containerExifBlock reads the file, so the position goes back to its start before the whole
  // read.
  if (!file->seek(0)) return nullptr;
  QByteArray bytes = file->readAll();
  auto webp = std::make_unique<WebpAnimation>(std::move(bytes), turn);
  if (!webp->playable()) return nullptr;
  return webp;
}
