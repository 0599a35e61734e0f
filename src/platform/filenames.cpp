/*
 * Turns a file name's raw bytes into a QString and back without loss. Each valid UTF-8 sequence is
 * decoded, and each byte that starts no valid sequence becomes one lone low surrogate, U+DC80 to
 * U+DCFF. encodedPath turns those back into their bytes, and displayPath shows them as U+FFFD. A
 * low surrogate right after a high one is half of a real pair and is left alone by both.
 */
#include "platform/filenames.h"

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
  // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, so they fall through to the
  // final return 0.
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

bool isKeptByte(char16_t c) {
  return c >= kKeptByte + 0x80 && c <= kKeptByte + 0xFF;
}

}  // namespace

QString decodedFileName(QByteArrayView bytes) {
  QString name;
  name.reserve(bytes.size());
  qsizetype at = 0;
  while (at < bytes.size()) {
    const int length = sequenceLength(bytes, at);
    if (length == 0) {
      // The lone byte 0xFF becomes U+DCFF, and a cut-off E2 82 becomes U+DCE2 then U+DC82, since
      // each failed byte is kept alone and the next one is tried anew.
      name += QChar(char16_t(kKeptByte + uchar(bytes[at])));
      ++at;
      continue;
    }
    name += QString::fromUtf8(bytes.sliced(at, length));
    at += length;
  }
  return name;
}

QByteArray encodedPath(const QString& path) {
  QByteArray bytes;
  bytes.reserve(path.size());
  qsizetype runStart = 0;
  // Encodes path[runStart, end) as UTF-8 in one piece, so surrogate pairs inside the run stay
  // together.
  auto flushRun = [&](qsizetype end) {
    if (end > runStart) bytes += QStringView(path).sliced(runStart, end - runStart).toUtf8();
  };
  for (qsizetype i = 0; i < path.size(); ++i) {
    const char16_t c = path[i].unicode();
    const bool paired = i > 0 && QChar::isHighSurrogate(path[i - 1].unicode());
    // A low surrogate after a high one is part of a real pair and goes out with the run.
    if (!isKeptByte(c) || paired) continue;
    flushRun(i);
    // The value left is 0x80 to 0xFF, the very byte decodedFileName kept.
    bytes += char(c - kKeptByte);
    runStart = i + 1;
  }
  flushRun(path.size());
  return bytes;
}

QString displayPath(const QString& path) {
  QString shown = path;
  for (qsizetype i = 0; i < shown.size(); ++i) {
    const bool paired = i > 0 && QChar::isHighSurrogate(shown[i - 1].unicode());
    if (isKeptByte(shown[i].unicode()) && !paired) shown[i] = QChar::ReplacementCharacter;
  }
  return shown;
}
