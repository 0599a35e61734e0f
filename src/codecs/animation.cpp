/*
 * The file's first bytes tell GIF from WebP, and the opened file is handed to that kind's reader;
 * any other kind, or a file that cannot be opened, gives null.
 */
#include "codecs/animation.h"

#include "codecs/gifanimation.h"
#include "codecs/picturekind.h"
#include "codecs/webpanimation.h"
#include "files/regularfile.h"

// For example, 19 ms gives 100, and 20 ms stays 20.
int frameDelayMs(int delayMs) {
  return delayMs < 20 ? 100 : delayMs;
}

std::unique_ptr<AnimationReader> openAnimation(const QString& path) {
  std::unique_ptr<QFile> file = openRegularFile(path);
  if (!file) return nullptr;
  switch (pictureKindOf(file->peek(kPictureKindBytes))) {
    case PictureKind::Gif:
      return openGifAnimation(std::move(file));
    case PictureKind::WebP:
      return openWebpAnimation(std::move(file));
    default:
      return nullptr;
  }
}
