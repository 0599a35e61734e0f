/*
 * Writes and reads the settings-file lines: the writers end each line with CR LF, and the readers
 * split on any line end, then trim each line.
 */
#include "settings/linefmt.h"

#include <limits>

#include "files/filenames.h"

QByteArray numberLine(int value) {
  // For 5 this gives " 5 \r\n"; the spaces go again when lineValue trims the line.
  return " " + QByteArray::number(value) + " \r\n";
}

QByteArray wordLine(bool value) {
  return value ? "True\r\n" : "False\r\n";
}

QByteArray textLine(const QString& text) {
  return encodedPath(text) + "\r\n";
}

QStringList splitSettingsLines(const QByteArray& bytes) {
  QByteArrayView rest(bytes);
  // These are the three bytes of the UTF-8 byte-order mark; cutting them keeps them out of the
  // first value.
  if (rest.startsWith("\xEF\xBB\xBF")) rest = rest.sliced(3);
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c != '\r' && c != '\n') continue;
    lines << QString::fromUtf8(rest.sliced(start, i - start));
    // CR LF counts as one end, and a lone CR or LF ends a line too, so "a\r\n\nb" gives "a", "",
    // "b".
    if (c == '\r' && i + 1 < rest.size() && rest[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < rest.size()) lines << QString::fromUtf8(rest.sliced(start));
  return lines;
}

QString lineValue(const QString& line) {
  qsizetype first = 0, last = line.size();
  auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
  while (first < last && blank(line[first])) ++first;
  while (last > first && blank(line[last - 1])) --last;
  return line.mid(first, last - first);
}

std::optional<int> numberValue(const QString& value) {
  if (value.isEmpty()) return std::nullopt;
  long long number = 0;
  for (QChar c : value) {
    // Any sign, space or other character fails the whole value, so "-3" and "+3" give nothing.
    if (c < u'0' || c > u'9') return std::nullopt;
    number = number * 10 + (c.unicode() - u'0');
    // The check follows each digit in a long long, so "2147483648" fails before the cast, while
    // leading zeros are accepted.
    if (number > std::numeric_limits<int>::max()) return std::nullopt;
  }
  return static_cast<int>(number);
}

bool isTrueWord(const QString& value) {
  return value == QLatin1String("True");
}

QStringList settingsValues(const QByteArray& bytes) {
  QStringList values = splitSettingsLines(bytes);
  for (QString& v : values) v = lineValue(v);
  return values;
}
