#pragma once
// The raised 4-pixel frame of the flap panels: light grey, a white highlight along the top
// and left, a grey and dark-grey shadow along the bottom and right. It is built from eight
// small tiles, tiled along the edges and stamped into the corners, and painted once onto the
// panel's own drawing, which keeps it.

#include <QImage>

class FlapPanel;

enum class FrameTile { Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };

// A tile at its natural size: 1 x 4, 4 x 1 or 4 x 4 pixels.
QImage frameTile(FrameTile tile);

// Paints the frame along the edges of drawing; painting it again changes nothing.
void paintFrame(QImage& drawing);

// Frames the panel; a null panel is left alone.
void FramePanel(FlapPanel* panelToFrame);
