#pragma once
// What the program tells its users about itself, in one place: the kinds of picture it shows,
// its options, its keys and what the mouse and the screen edges do. --help prints it and the
// man page is made from it at build time, so the two cannot tell different stories.

#include <QString>
#include <QStringList>
#include <span>

struct UsageOption {
  QStringList names;  // "h", "help": one letter for a short option, more for a long one
  QString valueName;  // empty for an option without a value
  QString what;
};

struct UsageLine {
  QString terms;  // "Right, Down, Space, PageDown"
  QString what;   // "Next picture."
};

namespace usage {

// "BMP, JPEG, GIF, ..., AVIF and JPEG XL"
QString pictureKinds();
std::span<const UsageOption> options();
std::span<const UsageLine> keys();
std::span<const UsageLine> mouseAndEdges();

// The description --help prints above the options.
QString helpDescription();

// The man page from its template: the lines @KINDS@, @OPTIONS@, @KEYS@ and @MOUSE@ become the
// tables above in roff; every other line stays as it is.
QString manPage(const QString& templateText);
// Text as roff shows it literally: backslashes and hyphens escaped.
QString roffText(const QString& text);

}  // namespace usage
