#pragma once
// The line the slide shows in place of a picture that cannot be shown: its name and one
// reason a user understands.

#include <QSize>
#include <QString>

#include "picture/pictureloader.h"

// claimed: the size the picture's header claims (for one too large to show).
QString refusalLine(const QString& name, PictureRefusal refusal, QSize claimed);
