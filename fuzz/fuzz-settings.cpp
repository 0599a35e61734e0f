// Every settings reader: the line splitting and each file's parse, on any bytes.
#include <cstddef>
#include <cstdint>

#include "settings/linefmt.h"
#include "settings/settingsio.h"
#include "settings/settingsparse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QStringList values = settingsValues(bytes);
  for (const QString& value : values) numberValue(value);
  parseTiming(values);
  parseTransitionChecks(values);
  parseOptionWords(values, 4);
  parseOptionWords(values, 3);
  parseStartupFolder(values);
  if (const auto colour = parseColour(values); colour && (*colour < 0 || *colour > 0xFFFFFF))
    __builtin_trap();
  parseFolderInUse(bytes.left(kSettingsReadLimit), kSettingsReadLimit);
  parseFolderInUse(bytes, qMax<qsizetype>(1, bytes.size()));  // as if the limit were reached
  return 0;
}
