#include "codecs/gifanimation.h"

#include <QImageReader>

#include "codecs/decodebudget.h"
#include "codecs/picturesize.h"

namespace {

// Qt's reader holds the canvas and the frame before it (for the frames that go back to it),
// and the frame it hands over is a third.
constexpr int kCanvasCopies = 3;

class GifAnimation : public AnimationReader {
 public:
  explicit GifAnimation(std::unique_ptr<QFile> file) : file_(std::move(file)) { restart(); }

  bool playable() {
    if (!reader_->supportsAnimation() || reader_->imageCount() < 2) return false;
    const QSize size = reader_->size();
    return pictureSizeAcceptable(size) &&
           wholeDecodeBytes(size) * kCanvasCopies <= kWholeDecodeBudget;
  }

  std::optional<AnimationFrame> next() override {
    bool first = index_ == 0;
    QImage image = reader_->read();
    if (image.isNull() && index_ > 0) {  // past the last frame: the loop starts again
      restart();
      first = true;
      image = reader_->read();
    }
    if (image.isNull()) return std::nullopt;
    ++index_;
    return AnimationFrame{std::move(image), frameDelayMs(reader_->nextImageDelay()), first};
  }

 private:
  void restart() {
    file_->seek(0);
    reader_ = std::make_unique<QImageReader>(file_.get(), "gif");
    index_ = 0;
  }

  std::unique_ptr<QFile> file_;
  std::unique_ptr<QImageReader> reader_;
  int index_ = 0;
};

}  // namespace

std::unique_ptr<AnimationReader> openGifAnimation(std::unique_ptr<QFile> file) {
  auto gif = std::make_unique<GifAnimation>(std::move(file));
  if (!gif->playable()) return nullptr;
  return gif;
}
