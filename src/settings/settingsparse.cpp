/*
 * Turns the value lines of each settings file into typed results, with no file access. Each parser
 * checks only the lines it uses and gives an empty result when one is missing or not a number;
 * parseFolderInUse alone works on raw bytes.
 */
#include "settings/settingsparse.h"

#include "files/filenames.h"
#include "settings/linefmt.h"

std::optional<TimingValues> parseTiming(const QStringList& values) {
  if (values.size() < 2) return std::nullopt;
  const auto slide = numberValue(values[0]);
  const auto transition = numberValue(values[1]);
  if (!slide || !transition) return std::nullopt;
  return TimingValues{*slide, *transition};
}

std::array<int, 25> parseTransitionChecks(const QStringList& values) {
  std::array<int, 25> checks{};
  // For example, {"1","0"} ticks box 0 and leaves boxes 1 to 24 unticked, while {} leaves all 25
  // at 0; any value other than the number 1 counts as 0.
  int last = 0;
  for (int k = 0; k < 25; ++k) {
    if (k < values.size()) last = numberValue(values[k]) == 1 ? 1 : 0;
    checks[k] = last;
  }
  return checks;
}

std::optional<int> parseOptionWords(const QStringList& values, int count) {
  if (values.size() < count) return std::nullopt;
  for (int i = 0; i < count; ++i)
    if (isTrueWord(values[i])) return i;
  return -1;
}

std::optional<StartupFolderValues> parseStartupFolder(const QStringList& values) {
  if (values.size() < 3) return std::nullopt;
  const auto clear = numberValue(values[2]);
  if (!clear) return std::nullopt;
  return StartupFolderValues{values[0], *clear};
}

std::optional<int> parseColour(const QStringList& values) {
  if (values.isEmpty()) return std::nullopt;
  const auto colour = numberValue(values[0]);
  if (!colour || *colour > 0xFFFFFF) return std::nullopt;
  return colour;
}

std::optional<QString> parseFolderInUse(const QByteArray& prefix, qint64 limit) {
  QByteArrayView rest(prefix);
  // A UTF-8 byte order mark is skipped before the line is measured.
  if (rest.startsWith("\xEF\xBB\xBF")) rest = rest.sliced(3);
  qsizetype end = 0;
  while (end < rest.size() && rest[end] != '\r' && rest[end] != '\n') ++end;
  const bool ended = end < rest.size();
  if (!ended && prefix.size() >= limit) return std::nullopt;
  if (rest.isEmpty()) return std::nullopt;  // an empty file: nothing read
  // A path: its bytes are kept as they are, UTF-8 or not (filenames.h).
  return decodedFileName(rest.first(end));
}
