// The about picture: a scattered pile of photographs and the program's name. The space under
// the name is left calm, because the version label is placed there.
#include "drawing.h"

namespace {

// One print in the pile: its centre in the 174×135 picture, its turn in degrees, the four
// landscape colours, and the sun as fractions of the print's width and height.
struct Photo {
  QPointF centre;
  qreal angle;
  QColor skyTop, skyLow, back, front;
  QPointF sun;
};

void drawPhoto(QPainter& p, const Photo& photo) {
  // The card is centred on the origin, so the translate and rotate below turn it about its own
  // centre.
  const QRectF card(-31, -24, 62, 48);
  p.save();
  p.translate(photo.centre);
  p.rotate(photo.angle);
  QPainterPath outline;
  outline.addRoundedRect(card, 1.5, 1.5);
  // The order is shadow, paper card, then the landscape inset by 3 pixels, which leaves a white
  // border. The restore undoes the turn for the next print.
  softShadow(p, outline, {1.5, 2.5}, 150);
  p.setPen(Qt::NoPen);
  p.setBrush(palette::paper);
  p.drawPath(outline);
  drawLandscape(p, card.adjusted(3, 3, -3, -3), photo.skyTop, photo.skyLow, photo.back, photo.front,
                photo.sun);
  p.restore();
}

}  // namespace

void drawAbout(QPainter& p) {
  const QRectF whole(0, 0, 174, 135);
  p.fillRect(whole, verticalGradient(whole, palette::deepBlue, palette::ink.darker(115)));
  QRadialGradient light(QPointF(56, 62), 70);
  light.setColorAt(0, QColor(255, 255, 255, 40));
  light.setColorAt(1, QColor(255, 255, 255, 0));
  p.fillRect(whole, light);
  // Prints are drawn in array order, so the last one lies on top of the others.
  const Photo photos[] = {
      {{44, 42},
       -11,
       palette::plum,
       palette::coral.lighter(115),
       palette::plum.darker(110),
       palette::pine.darker(130),
       {0.3, 0.62}},
      {{72, 56},
       8,
       palette::sky.darker(110),
       palette::cream,
       palette::teal,
       palette::leaf,
       {0.75, 0.28}},
      {{52, 92},
       -3,
       palette::amber.lighter(120),
       palette::cream,
       palette::coral,
       palette::coral.darker(130),
       {0.28, 0.35}},
  };
  for (const Photo& photo : photos) drawPhoto(p, photo);
  // The text column lies right of the pile. The title fills its top 26 pixels, the amber rule sits
  // 29 pixels down, and the tagline starts 74 pixels down, leaving the band in between empty.
  const QRectF column(110, 14, 60, 110);
  p.setPen(palette::paper);
  p.setFont(artFont(19));
  p.drawText(QRectF(column.left(), column.top(), column.width(), 26), Qt::AlignCenter,
             QStringLiteral("Kavel"));
  p.fillRect(QRectF(column.left() + 8, column.top() + 29, column.width() - 16, 2), palette::amber);
  p.setPen(palette::mist);
  p.setFont(artFont(8, false));
  p.drawText(QRectF(column.left() - 2, column.top() + 74, column.width() + 4, 36),
             Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("pictures\nand\nslideshows"));
}
