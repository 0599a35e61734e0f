#pragma once
// File names are bytes on this platform and need not be valid UTF-8: memory cards and old
// archives write names in older code pages. Such a name is carried in a QString with each
// byte that is not part of valid UTF-8 kept as a lone surrogate U+DC80 to U+DCFF, so that
// the name goes back to the very same bytes. Files are opened through encodedPath, never
// through Qt's own conversion, which would replace those bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The name or path as read from the system, bytes that are not UTF-8 kept.
QString decodedFileName(QByteArrayView bytes);
// The bytes to hand to the system for a path made of decoded names.
QByteArray encodedPath(const QString& path);
// The path for showing: each kept byte as the replacement character, and what would not be
// seen as itself shown so that it is: a control character (a newline, a tab) as its picture
// (a newline as "␊"), a character that is drawn as nothing but changes the others (the
// bidirectional controls, zero-width spaces and joiners, the byte order mark) and a line or
// paragraph separator as its code ("\u202E").
QString displayPath(const QString& path);
