#pragma once
// The line forms of the settings files, as pure functions. Every line ends with CR LF:
// a number line is a space, the decimal digits and a space; a word line is "True" or
// "False"; a text line is the text itself. Reading takes one value per line with the
// spaces around it skipped; the line ends may be CR LF, LF or CR, the last line may lack
// its end, and a leading UTF-8 byte-order mark is skipped.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

QByteArray numberLine(int value);
QByteArray wordLine(bool value);
// The text's bytes as a path's (filenames.h): a folder name that is not UTF-8 keeps its bytes.
QByteArray textLine(const QString& text);

// The lines of a file's bytes, without their line ends. Text after the last line end
// counts as a line when it is not empty.
QStringList splitSettingsLines(const QByteArray& bytes);

// The value of one line: the line without the spaces and tabs around it.
QString lineValue(const QString& line);

// The value of a line read as a number: only decimal digits that fit an int count.
std::optional<int> numberValue(const QString& value);

// Words are compared exactly, case included.
bool isTrueWord(const QString& value);

// The values of a file's bytes, one per line.
QStringList settingsValues(const QByteArray& bytes);
