#include "platform/effectframe.h"

namespace {

// The two per-pixel kernels work on eight pixels at a time in GCC vector types; the build
// makes an AVX2 copy beside the baseline one and picks at load time. Not under
// ThreadSanitizer, whose instrumented picker would run before the sanitizer is set up.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_THREAD__)
#define KAVEL_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KAVEL_VECTOR_CLONES
#endif
using Pixels = quint32 __attribute__((vector_size(32)));
using Lanes = quint16 __attribute__((vector_size(32)));
constexpr int kVectorPixels = 8;

KAVEL_VECTOR_CLONES void selectRow(const quint32* a, const quint32* b, const quint32* mask,
                                   quint32* o, int width) {
  int x = 0;
  for (; x + kVectorPixels <= width; x += kVectorPixels) {
    Pixels pa, pb, m;
    std::memcpy(&pa, a + x, sizeof pa);
    std::memcpy(&pb, b + x, sizeof pb);
    std::memcpy(&m, mask + x, sizeof m);
    const Pixels po = (pa & ~m) | (pb & m);
    std::memcpy(o + x, &po, sizeof po);
  }
  for (; x < width; ++x) o[x] = (a[x] & ~mask[x]) | (b[x] & mask[x]);
}

// Red and blue sit in the low bytes of the 16-bit lanes, alpha and green in the high bytes;
// 255 * 256 still fits a lane, so each pair of channels is mixed with one 16-bit multiply.
KAVEL_VECTOR_CLONES void blendRow(const quint32* a, const quint32* b, int weight, quint32* o,
                                  int width) {
  const quint16 keep = quint16(256 - weight), take = quint16(weight);
  int x = 0;
  for (; x + kVectorPixels <= width; x += kVectorPixels) {
    Pixels pa, pb;
    std::memcpy(&pa, a + x, sizeof pa);
    std::memcpy(&pb, b + x, sizeof pb);
    const Lanes rb = (Lanes(pa & 0x00FF00FFu) * keep + Lanes(pb & 0x00FF00FFu) * take) >> 8;
    const Lanes ag = (Lanes(pa) >> 8) * keep + (Lanes(pb) >> 8) * take;
    const Pixels po = Pixels(rb | (ag & quint16(0xFF00)));
    std::memcpy(o + x, &po, sizeof po);
  }
  for (; x < width; ++x) {
    const quint32 rb = ((a[x] & 0x00FF00FFu) * keep + (b[x] & 0x00FF00FFu) * take) >> 8;
    const quint32 ag = ((a[x] >> 8) & 0x00FF00FFu) * keep + ((b[x] >> 8) & 0x00FF00FFu) * take;
    o[x] = (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
  }
}

}  // namespace

void Frame::select(int y0, int y1, const quint32* mask) const {
  y0 = std::max(y0, 0);
  y1 = std::min(y1, height);
  for (int y = y0; y < y1; ++y) selectRow(fromRow(y), toRow(y), mask, outRow(y), width);
}

void Frame::blend(int weight) const {
  for (int y = 0; y < height; ++y) blendRow(fromRow(y), toRow(y), weight, outRow(y), width);
}

void fillMask(std::vector<quint32>& mask, const int* rank, int shown, int piece) {
  const int width = int(mask.size());
  for (int x = 0; x < width; x += piece, ++rank)
    std::fill_n(mask.begin() + x, std::min(piece, width - x), *rank < shown ? 0xFFFFFFFFu : 0u);
}
