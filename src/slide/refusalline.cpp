/*
 * Builds "name: reason" for a refused picture, or an empty string when nothing was refused. A
 * picture too large to show adds its claimed size.
 */
#include "slide/refusalline.h"

#include <cmath>

QString refusalLine(const QString& name, PictureRefusal refusal, QSize claimed) {
  QString reason;
  switch (refusal) {
    case PictureRefusal::None:
      return {};
    case PictureRefusal::TooLarge: {
      reason = QStringLiteral("too large to show");
      // A negative side counts as zero, so no size is shown.
      const double pixels = double(qMax(claimed.width(), 0)) * qMax(claimed.height(), 0);
      if (pixels > 0)
        reason +=
            QStringLiteral(": %1 megapixels").arg(qMax<qint64>(1, std::llround(pixels / 1e6)));
      break;
    }
    case PictureRefusal::Damaged:
      reason = QStringLiteral("damaged or cut short");
      break;
    case PictureRefusal::UnknownKind:
      reason = QStringLiteral("a kind Kavel cannot read");
      break;
  }
  return name + QStringLiteral(": ") + reason;
}
