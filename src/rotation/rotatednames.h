#pragma once
// What a turned picture is called. A JPEG keeps its own name, letter case and all; a BMP or
// GIF is written as a JPEG of the same name in lower case with the extension ".jpg".

#include <QString>

// Whether the file name ends in ".bmp" or ".gif", in any letter case.
bool becomesJpeg(const QString& fileName);

// The name the turned picture is written under.
QString rotatedPictureName(const QString& fileName);
