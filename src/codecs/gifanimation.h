#pragma once
// An animated GIF, through Qt's GIF reader, which decodes one frame at a time onto the canvas
// it keeps.

#include <QFile>
#include <memory>

#include "codecs/animation.h"

// Null when the GIF has fewer than two frames or its canvas is beyond the budget.
std::unique_ptr<AnimationReader> openGifAnimation(std::unique_ptr<QFile> file);
