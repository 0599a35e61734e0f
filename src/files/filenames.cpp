#include "files/filenames.h"

#include <optional>

namespace {

constexpr char16_t kKeptByte = 0xDC00;  // + the byte, for bytes 0x80 to 0xFF

bool continuation(uchar b) {
  return (b & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at bytes[at], or 0 when it is not one. Overlong
// forms, surrogates and code points above U+10FFFF are not valid.
int sequenceLength(QByteArrayView bytes, qsizetype at) {
  const uchar b = uchar(bytes[at]);
  const qsizetype left = bytes.size() - at;
  auto next = [&](int i) { return uchar(bytes[at + i]); };
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) return left >= 2 && continuation(next(1)) ? 2 : 0;
  if (b >= 0xE0 && b <= 0xEF) {
    if (left < 3 || !continuation(next(1)) || !continuation(next(2))) return 0;
    if (b == 0xE0 && next(1) < 0xA0) return 0;  // overlong
    if (b == 0xED && next(1) > 0x9F) return 0;  // a surrogate
    return 3;
  }
  if (b >= 0xF0 && b <= 0xF4) {
    if (left < 4 || !continuation(next(1)) || !continuation(next(2)) || !continuation(next(3)))
      return 0;
    if (b == 0xF0 && next(1) < 0x90) return 0;  // overlong
    if (b == 0xF4 && next(1) > 0x8F) return 0;  // above U+10FFFF
    return 4;
  }
  return 0;
}

// The code point of the valid UTF-8 sequence of that length at bytes[at].
char32_t codePoint(QByteArrayView bytes, qsizetype at, int length) {
  static constexpr uchar kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t code = uchar(bytes[at]) & kLeadBits[length];
  for (int i = 1; i < length; ++i) code = (code << 6) | (uchar(bytes[at + i]) & 0x3F);
  return code;
}

bool isKeptByte(char16_t c) {
  return c >= kKeptByte + 0x80 && c <= kKeptByte + 0xFF;
}

// A character that would not be seen as itself in a name shown on the screen, in a form that is
// seen: a control character (a newline would break the line) as its picture (U+2400 on), and
// a character that is not drawn but changes how the others are, as its code: the
// right-to-left override makes "invoice\u202Efdp.jpg" read "invoicegpj.pdf", and a
// zero-width space makes two names that look alike. Nothing for every other character.
std::optional<QString> visibleCharacter(char32_t c) {
  if (c < 0x20) return QString(QChar(char16_t(0x2400 + c)));
  if (c == 0x7F) return QString(QChar(char16_t(0x2421)));
  const QChar::Category category = QChar::category(c);
  const bool hidden = (c >= 0x80 && c <= 0x9F) || category == QChar::Other_Format ||
                      category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
  if (!hidden) return std::nullopt;
  return QStringLiteral("\\u") + QString::number(uint(c), 16).toUpper().rightJustified(4, '0');
}

}  // namespace

QString decodedFileName(QByteArrayView bytes) {
  QString name;
  name.reserve(bytes.size());
  qsizetype at = 0;
  while (at < bytes.size()) {
    const int length = sequenceLength(bytes, at);
    if (length == 0) {
      name += QChar(char16_t(kKeptByte + uchar(bytes[at])));
      ++at;
      continue;
    }
    // Decoded here rather than by QString::fromUtf8, which drops a byte order mark (U+FEFF)
    // at the start of what it is given: a name holding one would no longer be found.
    name += QChar::fromUcs4(codePoint(bytes, at, length));
    at += length;
  }
  return name;
}

QByteArray encodedPath(const QString& path) {
  QByteArray bytes;
  bytes.reserve(path.size());
  qsizetype runStart = 0;
  auto flushRun = [&](qsizetype end) {
    if (end > runStart) bytes += QStringView(path).sliced(runStart, end - runStart).toUtf8();
  };
  for (qsizetype i = 0; i < path.size(); ++i) {
    const char16_t c = path[i].unicode();
    const bool paired = i > 0 && QChar::isHighSurrogate(path[i - 1].unicode());
    if (!isKeptByte(c) || paired) continue;
    flushRun(i);
    bytes += char(c - kKeptByte);
    runStart = i + 1;
  }
  flushRun(path.size());
  return bytes;
}

QString displayPath(const QString& path) {
  QString shown;
  shown.reserve(path.size());
  for (qsizetype i = 0; i < path.size(); ++i) {
    const char16_t c = path[i].unicode();
    const bool paired = i > 0 && QChar::isHighSurrogate(path[i - 1].unicode());
    if (isKeptByte(c) && !paired) {
      shown += QChar::ReplacementCharacter;
      continue;
    }
    char32_t code = c;
    if (QChar::isHighSurrogate(c) && i + 1 < path.size() && path[i + 1].isLowSurrogate())
      code = QChar::surrogateToUcs4(c, path[i + 1].unicode());
    const qsizetype length = code > 0xFFFF ? 2 : 1;
    shown += visibleCharacter(code).value_or(QStringView(path).sliced(i, length).toString());
    i += length - 1;
  }
  return shown;
}
