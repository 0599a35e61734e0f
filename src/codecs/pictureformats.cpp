#include <QImage>

#include "codecs/heifdecode.h"
#include "codecs/jpegdecode.h"
#include "codecs/jxldecode.h"
#include "codecs/picturedecoder.h"
#include "codecs/qtdecode.h"
#include "codecs/webpdecode.h"

namespace {
// JPEG through our own libjpeg reader, which keeps the scans and the bytes read in bounds.
// Qt 6 in Debian 12 has no plug-in for HEIF and JPEG XL: their libraries are called directly.
// Qt's WebP plug-in decodes whole; libwebp itself decodes at the size shown. Qt's own readers
// take everything else (PNG, GIF, BMP, TIFF), and say what they cannot read.
const PictureDecoder* const kDecoders[] = {&kJpegDecoder, &kHeifDecoder, &kJxlDecoder,
                                           &kWebpDecoder};
}  // namespace

const PictureDecoder& pictureDecoderFor(QByteArrayView head) {
  for (const PictureDecoder* decoder : kDecoders)
    if (decoder->sniff(head)) return *decoder;
  return kQtDecoder;
}

void premultiplyRgba8888(QImage& image, bool hasAlpha) {
  if (!hasAlpha) {
    image.reinterpretAsFormat(QImage::Format_RGBX8888);
    return;
  }
  for (int y = 0; y < image.height(); ++y) {
    uchar* p = image.scanLine(y);
    for (int x = 0; x < image.width(); ++x, p += 4) {
      const int a = p[3];
      if (a == 255) continue;
      p[0] = uchar((p[0] * a + 127) / 255);
      p[1] = uchar((p[1] * a + 127) / 255);
      p[2] = uchar((p[2] * a + 127) / 255);
    }
  }
  image.reinterpretAsFormat(QImage::Format_RGBA8888_Premultiplied);
}
