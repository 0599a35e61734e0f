#pragma once
// The size guard every reader of pictures keeps: a side or an area beyond these counts as
// unreadable, whatever the memory budget would allow.

#include <QSize>

constexpr int kMaxPictureSide = 20000;
constexpr qint64 kMaxPicturePixels = 250'000'000;

bool pictureSizeAcceptable(QSize size);
