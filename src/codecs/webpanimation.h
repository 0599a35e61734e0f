#pragma once
// An animated WebP, through libwebp's animation decoder, which draws each frame onto the one
// canvas it keeps. The frames are decoded from the file's bytes, held while it plays.

#include <QFile>
#include <memory>

#include "codecs/animation.h"

// Null when the WebP is not animated, has fewer than two frames, or its canvas or its file is
// beyond the budget.
std::unique_ptr<AnimationReader> openWebpAnimation(std::unique_ptr<QFile> file);
