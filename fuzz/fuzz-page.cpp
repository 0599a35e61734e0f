// The page view's reading of a page: any bytes, as a page file holds them.
#include <cstddef>
#include <cstdint>

#include "files/filenames.h"
#include "pageview/pagetext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = decodedFileName(QByteArrayView(data, qsizetype(size)));
  const PageContent page = parsePage(text);
  if (page.effect && page.effect->seconds < 0) __builtin_trap();
  pathFromAddress(page.imagePath);
  return 0;
}
