#include "codecs/jxldecode.h"

#include <jxl/decode.h>
#include <jxl/thread_parallel_runner.h>

#include <memory>

#include "base/log.h"
#include "codecs/decodebudget.h"
#include "codecs/jxlcolour.h"
#include "codecs/picturekind.h"

namespace {

// The RGBA the decoder writes out, and its working memory on top. A picture in the picture's own
// colours (every lossless one) is decoded as whole planes of 32-bit numbers, one a channel,
// alpha and extra channels included, whatever its depth: a 16-bit lossless RGBA picture took
// 850 MB where 8 bytes a pixel had been counted. One in the codec's own colours (a lossy one)
// took 6.8 bytes a pixel for a 12-megapixel photo, and each extra channel is such a plane too.
qint64 jxlBytesPerPixel(const JxlBasicInfo& info) {
  constexpr qint64 kOutput = 4, kPlane = 4, kLossy = 8;
  const qint64 extra = kPlane * info.num_extra_channels;
  if (!info.uses_original_profile) return kLossy + extra;
  return kOutput + kPlane * info.num_color_channels + extra;
}

// The header is looked for in the first bytes only; a container may hold boxes of metadata
// before it.
constexpr qint64 kMaxHeaderBytes = 16LL * 1024 * 1024;

struct DecoderFree {
  void operator()(JxlDecoder* decoder) const { JxlDecoderDestroy(decoder); }
};
struct RunnerFree {
  void operator()(void* runner) const { JxlThreadParallelRunnerDestroy(runner); }
};

// Hands the device's bytes to the decoder a block at a time, as it asks for them; at the end
// of the data (or the limit) it tells the decoder there is no more.
class DeviceInput {
 public:
  static constexpr qint64 kBlock = 256 * 1024;
  DeviceInput(JxlDecoder* decoder, QIODevice& device, qint64 limit)
      : decoder_(decoder), device_(device), limit_(limit) {}

  // False when nothing more can come.
  bool more() {
    const size_t unread = JxlDecoderReleaseInput(decoder_);
    if (closed_) return false;
    bytes_.remove(0, bytes_.size() - qsizetype(unread));
    const QByteArray block =
        delivered_ < limit_ ? device_.read(qMin(kBlock, limit_ - delivered_)) : QByteArray();
    delivered_ += block.size();
    bytes_ += block;
    JxlDecoderSetInput(decoder_, reinterpret_cast<const uint8_t*>(bytes_.constData()),
                       size_t(bytes_.size()));
    if (block.isEmpty()) {
      JxlDecoderCloseInput(decoder_);
      closed_ = true;
    }
    return true;
  }

 private:
  JxlDecoder* decoder_;
  QIODevice& device_;
  qint64 limit_;
  qint64 delivered_ = 0;
  QByteArray bytes_;
  bool closed_ = false;
};

QSize uprightSize(const JxlBasicInfo& info) {
  const bool sideways = info.orientation >= JXL_ORIENT_TRANSPOSE;
  return sideways ? QSize(int(info.ysize), int(info.xsize))
                  : QSize(int(info.xsize), int(info.ysize));
}

bool sniffJxl(QByteArrayView head) {
  return pictureKindOf(head) == PictureKind::JpegXl;
}

std::optional<CodecHeader> readJxlHeader(QIODevice& device) {
  if (!device.seek(0)) return std::nullopt;
  const std::unique_ptr<JxlDecoder, DecoderFree> decoder(JxlDecoderCreate(nullptr));
  if (!decoder ||
      JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING) !=
          JXL_DEC_SUCCESS)
    return std::nullopt;
  DeviceInput input(decoder.get(), device, kMaxHeaderBytes);
  JxlBasicInfo info{};
  std::optional<CodecHeader> header;
  for (;;) {
    const JxlDecoderStatus status = JxlDecoderProcessInput(decoder.get());
    if (status == JXL_DEC_NEED_MORE_INPUT) {
      if (!input.more()) return header;  // the size is known: the decode finds out the rest
      continue;
    }
    if (status != JXL_DEC_BASIC_INFO && status != JXL_DEC_COLOR_ENCODING) return header;
    if (status == JXL_DEC_COLOR_ENCODING) {
      jxlAskForSrgb(decoder.get(), info);  // as the decode will
      header->colours = jxlColourProfile(decoder.get(), info);
      return header;
    }
    if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS) return std::nullopt;
    if (info.xsize > uint32_t(INT_MAX) || info.ysize > uint32_t(INT_MAX)) return std::nullopt;
    header.emplace();
    header->size = uprightSize(info);
    header->hasAlpha = info.alpha_bits > 0;
    header->decodeBytes = qint64(info.xsize) * info.ysize * jxlBytesPerPixel(info);
  }
}

QImage decodeJxl(QIODevice& device, const CodecHeader& header, const DecodeRequest& request) {
  if (!device.seek(0)) return {};
  const std::unique_ptr<JxlDecoder, DecoderFree> decoder(JxlDecoderCreate(nullptr));
  if (!decoder) return {};
  std::unique_ptr<void, RunnerFree> runner;
  if (request.twoThreads) {
    runner.reset(JxlThreadParallelRunnerCreate(nullptr, 2));
    if (runner) JxlDecoderSetParallelRunner(decoder.get(), JxlThreadParallelRunner, runner.get());
  }
  if (JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING |
                                                   JXL_DEC_FULL_IMAGE) != JXL_DEC_SUCCESS)
    return {};
  JxlBasicInfo info{};
  const JxlPixelFormat format{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
  // No more than the picture's data: the file may go on with anything after it.
  DeviceInput input(decoder.get(), device, device.size());
  QImage image;
  for (;;) {
    const JxlDecoderStatus status = JxlDecoderProcessInput(decoder.get());
    switch (status) {
      case JXL_DEC_NEED_MORE_INPUT:
        if (!input.more()) return {};
        break;
      case JXL_DEC_BASIC_INFO:
        // The file must still say what its header said.
        if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS ||
            uprightSize(info) != header.size)
          return {};
        break;
      case JXL_DEC_COLOR_ENCODING:
        jxlAskForSrgb(decoder.get(), info);
        break;
      case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
        image = QImage(header.size, QImage::Format_RGBA8888);
        size_t needed = 0;
        if (image.isNull() ||
            JxlDecoderImageOutBufferSize(decoder.get(), &format, &needed) != JXL_DEC_SUCCESS ||
            needed != size_t(image.sizeInBytes()) ||
            JxlDecoderSetImageOutBuffer(decoder.get(), &format, image.bits(), needed) !=
                JXL_DEC_SUCCESS)
          return {};
        break;
      }
      case JXL_DEC_FULL_IMAGE:  // the first frame is the picture
        premultiplyRgba8888(image, header.hasAlpha);
        return image;
      default:
        qCWarning(lcKavel) << "cannot decode JPEG XL picture, status" << int(status);
        return {};
    }
  }
}

}  // namespace

const PictureDecoder kJxlDecoder{"JPEG XL", sniffJxl,           readJxlHeader,
                                 decodeJxl, kCodecDecodeBudget, kFullSizeDecodeBudget};
