// The small pictures of the help panel. They sit on the panel's navy, so their backgrounds
// are transparent and their shapes carry light fills.
#include "drawing.h"

namespace {

// One labelled region of the pictured screen. Its text may hold newlines, which drawText breaks
// into lines.
struct Flap {
  QRectF box;
  QColor colour;
  const char* text;
};

void drawFlap(QPainter& p, const Flap& flap) {
  // Labels are bold condensed 9-pixel ink on light tints, centred in the flap.
  p.setPen(QPen(palette::ink, 1));
  p.setBrush(flap.colour);
  p.drawRect(flap.box);
  p.setFont(artFont(9, true, true));
  p.setPen(palette::ink);
  p.drawText(flap.box, Qt::AlignCenter, QString::fromUtf8(flap.text));
}

// The foot and neck are drawn before the bezel, so the bezel covers the neck's top. The neck spans
// the 6-pixel gap down to the 60-pixel-wide foot.
void drawMonitor(QPainter& p, const QRectF& bezel) {
  p.setPen(QPen(palette::mist, 1.5));
  p.setBrush(palette::slate);
  p.drawRoundedRect(QRectF(bezel.center().x() - 30, bezel.bottom() + 6, 60, 6), 3, 3);
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(bezel.center().x() - 8, bezel.bottom(), 16, 7));
  p.setPen(QPen(palette::mist, 1.5));
  p.setBrush(verticalGradient(bezel, palette::ink.lighter(150), palette::ink));
  p.drawRoundedRect(bezel, 6, 6);
}

}  // namespace

void drawHelpDiagram(QPainter& p) {
  // The screen sits 7 pixels inside the bezel on every side.
  drawMonitor(p, QRectF(1.5, 1.5, 177, 132));
  const QRectF screen(8.5, 8.5, 163, 118);
  // The top and bottom flaps are 20 pixels high and span the full width, and the side flaps are 40
  // pixels wide between them. That leaves a middle of 163−80=83 by 118−40=78 pixels.
  const qreal band = 20, side = 40;
  const Flap flaps[] = {
      {QRectF(screen.left(), screen.top(), screen.width(), band), palette::amberTint, "Thumbnails"},
      {QRectF(screen.left(), screen.bottom() - band, screen.width(), band), palette::coralTint,
       "Help & about"},
      {QRectF(screen.left(), screen.top() + band, side, screen.height() - 2 * band),
       palette::tealTint, "Options\n&\ntips"},
      {QRectF(screen.right() - side, screen.top() + band, side, screen.height() - 2 * band),
       palette::skyTint, "Effects\n&\ntiming"},
  };
  for (const Flap& flap : flaps) drawFlap(p, flap);
  // The slide in the middle, with arrows out to the edges the mouse should go to.
  const QRectF middle = screen.adjusted(side, band, -side, -band);
  // The fill is inset half a pixel, so it stops inside the flaps' one-pixel outlines.
  p.fillRect(middle.adjusted(0.5, 0.5, -0.5, -0.5), palette::ink);
  // The slide is 57×54, inset 13 and 12 pixels from the middle's sides, which leaves room for the
  // arrows.
  const QRectF slide = middle.adjusted(13, 12, -13, -12);
  drawLandscape(p, slide, palette::sky.lighter(110), palette::cream, palette::teal, palette::leaf,
                {0.72, 0.3});
  p.setPen(QPen(palette::paper, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(slide);
  p.setPen(Qt::NoPen);
  p.setBrush(palette::paper);
  const QPointF c = middle.center();
  // Each tip sits 2 pixels inside one edge of the middle and points out towards the flap there
  // (−90 up, 90 down, 180 left, 0 right).
  p.drawPath(arrowHead({c.x(), middle.top() + 2}, -90, 7, 10));
  p.drawPath(arrowHead({c.x(), middle.bottom() - 2}, 90, 7, 10));
  p.drawPath(arrowHead({middle.left() + 2, c.y()}, 180, 7, 10));
  p.drawPath(arrowHead({middle.right() - 2, c.y()}, 0, 7, 10));
}

void drawHelpMouse(QPainter& p) {
  const QRectF body(6, 9.5, 28, 37);
  QPainterPath shell;
  shell.addRoundedRect(body, 13, 15);
  // The cable leaves from the top, between the buttons.
  QPainterPath cable;
  cable.moveTo(20, 10);
  cable.cubicTo(20, 4, 27, 5, 30, 1);
  // The cable is drawn before the shadow and the shell, so its start at (20, 10) disappears under
  // the body, whose top is at 9.5.
  p.setPen(QPen(palette::mist, 2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(cable);
  softShadow(p, shell, {1.5, 1.5}, 90);
  p.setPen(Qt::NoPen);
  p.setBrush(verticalGradient(body, palette::paper, palette::mist.darker(115)));
  p.drawPath(shell);
  // Left button steps back, right button forward: the same colours as on the arrow keys.
  const qreal split = body.top() + 16;
  // The buttons are the body's top 16 pixels, split in half and intersected with the shell, so
  // their tops follow its rounded corners.
  QPainterPath left, right;
  left.addRect(QRectF(body.left(), body.top(), body.width() / 2, split - body.top()));
  right.addRect(QRectF(body.center().x(), body.top(), body.width() / 2, split - body.top()));
  p.setBrush(palette::teal.lighter(120));
  p.drawPath(shell.intersected(left));
  p.setBrush(palette::coral);
  p.drawPath(shell.intersected(right));
  // The divider lines and the outline are drawn after the button fills, so they lie on top of
  // them.
  p.setPen(QPen(palette::ink, 1.2));
  p.drawLine(QPointF(body.left() + 1, split), QPointF(body.right() - 1, split));
  p.drawLine(QPointF(body.center().x(), body.top()), QPointF(body.center().x(), split));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shell);
  p.setPen(Qt::NoPen);
  p.setBrush(palette::ink);
  // A small rounded bar between the buttons.
  p.drawRoundedRect(QRectF(body.center().x() - 1.6, body.top() + 4, 3.2, 7), 1.6, 1.6);
  p.setBrush(palette::paper);
  // The arrows point outward: left on the left button, right on the right one.
  p.drawPath(arrowHead({body.left() + 3.5, split - 7}, 180, 5, 7));
  p.drawPath(arrowHead({body.right() - 3.5, split - 7}, 0, 5, 7));
}

void drawHelpArrowKeys(QPainter& p) {
  // A key's top-left corner, the direction of its arrow in degrees, and the arrow's colour.
  struct Key {
    QPointF at;
    qreal angle;
    QColor glyph;
  };
  // Left and up step back (teal), right and down forward (coral).
  const Key keys[] = {{{18, 1}, -90, palette::teal},
                      {{1, 19}, 180, palette::teal},
                      {{18, 19}, 90, palette::coral},
                      {{35, 19}, 0, palette::coral}};
  for (const Key& key : keys) {
    const QRectF face(key.at + QPointF(0.5, 0.5), QSizeF(15, 14));
    p.setPen(QPen(palette::ink, 1));
    p.setBrush(palette::slate);
    // A slate copy 1.5 pixels lower shows as the key's side under its face.
    p.drawRoundedRect(face.translated(0, 1.5), 3, 3);
    p.setBrush(verticalGradient(face, palette::paper, palette::mist));
    p.drawRoundedRect(face, 3, 3);
    // The tip lies 4 pixels from the centre and the head is 7 long, so the arrow runs from 3
    // pixels behind the centre to 4 ahead of it, roughly centred on the key.
    const QPointF tip = face.center() + heading(key.angle) * 4;
    p.setPen(Qt::NoPen);
    p.setBrush(key.glyph);
    p.drawPath(arrowHead(tip, key.angle, 7, 9));
  }
}

void drawHelpTips(QPainter& p) {
  const QPointF centre(14, 11.5);
  p.setPen(QPen(palette::amber, 1.6, Qt::SolidLine, Qt::RoundCap));
  // Rays go up, diagonally up and sideways, but never down towards the base. Each runs from 9.5 to
  // 12.5 pixels out, clear of the 7-pixel glass.
  for (qreal angle : {-90.0, -45.0, -135.0, 0.0, 180.0}) {
    p.drawLine(centre + heading(angle) * 9.5, centre + heading(angle) * 12.5);
  }
  QPainterPath glass;
  glass.addEllipse(centre, 7, 7);
  QPainterPath neck;
  neck.moveTo(9.2, 15);
  neck.lineTo(18.8, 15);
  neck.lineTo(17.2, 19.5);
  neck.lineTo(10.8, 19.5);
  neck.closeSubpath();
  // Joining the glass and neck into one path lets one gradient fill both with no seam between
  // them.
  glass = glass.united(neck);
  // The glow's centre is shifted 2 pixels up and left, so the bright spot sits off-centre.
  QRadialGradient glow(centre - QPointF(2, 2), 9);
  glow.setColorAt(0, palette::paper);
  glow.setColorAt(0.45, palette::cream);
  glow.setColorAt(1, palette::amber);
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawPath(glass);
  p.setPen(QPen(palette::amber.darker(140), 0.9));
  p.setBrush(Qt::NoBrush);
  QPainterPath filament;
  filament.moveTo(12, 17);
  filament.lineTo(12, 12.5);
  filament.lineTo(13.3, 11);
  filament.lineTo(14.7, 12.5);
  filament.lineTo(16, 11);
  filament.lineTo(16, 17);
  p.drawPath(filament);
  p.setPen(Qt::NoPen);
  p.setBrush(palette::mist);
  // Three screw bands 1.9 pixels apart sit under the neck, above the slate contact at the bottom.
  for (int band = 0; band < 3; ++band)
    p.drawRoundedRect(QRectF(10.5, 19.8 + band * 1.9, 7, 1.5), 0.7, 0.7);
  p.setBrush(palette::slate);
  p.drawRoundedRect(QRectF(12, 25.2, 4, 1.8), 0.9, 0.9);
}
