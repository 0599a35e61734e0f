#pragma once
// Controls placed in twips, as the windows' design gives them. A control keeps its place in
// twips (fractions included: three quarters of a height can be one) so that moves made in
// twips add up exactly; its pixel geometry follows, positions truncated and sizes rounded.

#include <QRectF>

class QWidget;

void placeTwips(QWidget* control, const QRectF& twips);
// The control's place in twips; a control never placed in twips reads its pixels x 15.
QRectF twipsGeometry(const QWidget* control);

// Moves change one edge and keep the size; "up by n" subtracts n from the top.
void setTopTwips(QWidget* control, qreal top);
void setLeftTwips(QWidget* control, qreal left);
void setHeightTwips(QWidget* control, qreal height);
void moveUpTwips(QWidget* control, qreal by);
void moveRightTwips(QWidget* control, qreal by);
