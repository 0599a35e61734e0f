// The style draws the arrows of scroll bars and drop-down lists at the screen's design scale:
// the desktop's own style draws them a few pixels wide whatever the text beside them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QScrollBar>

#include "look/designscale.h"

namespace {

// The bounding box of the pixels of this colour within the area.
QRect extentOf(const QImage& image, const QRect& area, QColor colour) {
  QRect found;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixelColor(x, y) == colour) found |= QRect(x, y, 1, 1);
  return found;
}

}  // namespace

TEST(DesignStyle, ArrowsGrowWithTheDesignScale) {
  for (const double scale : {1.8, 3.6}) {
    SCOPED_TRACE(scale);
    const DesignScaleScope screen(scale);
    QScrollBar bar(Qt::Vertical);
    QPalette palette = bar.palette();
    palette.setColor(QPalette::ButtonText, Qt::red);  // the arrows' colour, to find them by
    bar.setPalette(palette);
    bar.setRange(0, 10);
    bar.resize(bar.sizeHint().width(), int(200 * scale));
    const QImage drawn = bar.grab().toImage();
    const int button = bar.width();
    const QRect up = extentOf(drawn, QRect(0, 0, button, button), Qt::red);
    const QRect down = extentOf(drawn, QRect(0, drawn.height() - button, button, button), Qt::red);
    for (const QRect& arrow : {up, down}) {
      EXPECT_GE(arrow.width(), int(6 * scale)) << "wide as the design scale makes it";
      EXPECT_LE(arrow.width(), button);
    }
    EXPECT_LT(up.center().y(), down.center().y());

    QComboBox list;
    list.addItem("/home");
    QPalette listPalette = list.palette();
    listPalette.setColor(QPalette::ButtonText, Qt::red);
    list.setPalette(listPalette);
    list.resize(int(150 * scale), list.sizeHint().height());
    const QImage box = list.grab().toImage();
    const QRect arrow =
        extentOf(box, QRect(box.width() / 2, 0, box.width() / 2, box.height()), Qt::red);
    EXPECT_GE(arrow.width(), int(6 * scale));
  }
}
