#include "pageview/effectframe.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A frame is written once and handed to the window system; nothing here reads it back. Plain
// stores would first read every line of the output into the cache only to overwrite it, which
// costs as much again as the copy itself (a whole-frame memcpy avoids that, row pieces do not).
// So every pixel of a frame goes around the cache, in 16-byte stores where the output is aligned.
#if defined(__SSE2__)
using Quad = __m128i;
constexpr int kQuadPixels = 4;
inline bool quadAligned(const quint32* o) {
  return (reinterpret_cast<std::uintptr_t>(o) & 15u) == 0;
}
inline void streamPixel(quint32* o, quint32 v) {
  _mm_stream_si32(reinterpret_cast<int*>(o), int(v));
}
inline void streamQuad(quint32* o, Quad v) {
  _mm_stream_si128(reinterpret_cast<Quad*>(o), v);
}
inline Quad loadQuad(const quint32* p) {
  return _mm_loadu_si128(reinterpret_cast<const Quad*>(p));
}
void streamCopy(quint32* o, const quint32* src, int n) {
  int i = 0;
  for (; i < n && !quadAligned(o + i); ++i) streamPixel(o + i, src[i]);
  for (; i + kQuadPixels <= n; i += kQuadPixels) streamQuad(o + i, loadQuad(src + i));
  for (; i < n; ++i) streamPixel(o + i, src[i]);
}
void storeFence() {
  _mm_sfence();
}
#else
inline bool quadAligned(const quint32*) {
  return true;
}
inline void streamPixel(quint32* o, quint32 v) {
  *o = v;
}
void streamCopy(quint32* o, const quint32* src, int n) {
  std::memcpy(o, src, size_t(n) * 4);
}
void storeFence() {}
#endif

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

// Eight pixels to an output that quadAligned() holds for.
inline void streamPixels(quint32* o, const Pixels& v) {
#if defined(__SSE2__)
  Quad low, high;
  std::memcpy(&low, &v, sizeof low);
  std::memcpy(&high, reinterpret_cast<const char*>(&v) + sizeof low, sizeof high);
  streamQuad(o, low);
  streamQuad(o + kQuadPixels, high);
#else
  std::memcpy(o, &v, sizeof v);
#endif
}

KAVEL_VECTOR_CLONES void selectRow(const quint32* a, const quint32* b, const quint32* mask,
                                   quint32* o, int width) {
  int x = 0;
  for (; x < width && !quadAligned(o + x); ++x)
    streamPixel(o + x, (a[x] & ~mask[x]) | (b[x] & mask[x]));
  for (; x + kVectorPixels <= width; x += kVectorPixels) {
    Pixels pa, pb, m;
    std::memcpy(&pa, a + x, sizeof pa);
    std::memcpy(&pb, b + x, sizeof pb);
    std::memcpy(&m, mask + x, sizeof m);
    streamPixels(o + x, (pa & ~m) | (pb & m));
  }
  for (; x < width; ++x) streamPixel(o + x, (a[x] & ~mask[x]) | (b[x] & mask[x]));
}

// Red and blue sit in the low bytes of the 16-bit lanes, alpha and green in the high bytes;
// 255 * 256 still fits a lane, so each pair of channels is mixed with one 16-bit multiply.
KAVEL_VECTOR_CLONES void blendRow(const quint32* a, const quint32* b, int weight, quint32* o,
                                  int width) {
  const quint16 keep = quint16(256 - weight), take = quint16(weight);
  const auto mix = [keep, take](quint32 pa, quint32 pb) {
    const quint32 rb = ((pa & 0x00FF00FFu) * keep + (pb & 0x00FF00FFu) * take) >> 8;
    const quint32 ag = ((pa >> 8) & 0x00FF00FFu) * keep + ((pb >> 8) & 0x00FF00FFu) * take;
    return (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
  };
  int x = 0;
  for (; x < width && !quadAligned(o + x); ++x) streamPixel(o + x, mix(a[x], b[x]));
  for (; x + kVectorPixels <= width; x += kVectorPixels) {
    Pixels pa, pb;
    std::memcpy(&pa, a + x, sizeof pa);
    std::memcpy(&pb, b + x, sizeof pb);
    const Lanes rb = (Lanes(pa & 0x00FF00FFu) * keep + Lanes(pb & 0x00FF00FFu) * take) >> 8;
    const Lanes ag = (Lanes(pa) >> 8) * keep + (Lanes(pb) >> 8) * take;
    streamPixels(o + x, Pixels(rb | (ag & quint16(0xFF00))));
  }
  for (; x < width; ++x) streamPixel(o + x, mix(a[x], b[x]));
}

}  // namespace

void Frame::compose(int y0, int y1, const Spans& spans) const {
  y0 = std::max(y0, 0);
  y1 = std::min(y1, height);
  const auto& list = spans.list();
  for (int y = y0; y < y1; ++y) {
    const quint32* a = fromRow(y);
    const quint32* b = toRow(y);
    quint32* o = outRow(y);
    int x = 0;
    for (const auto& [s, e] : list) {
      if (s > x) streamCopy(o + x, a + x, s - x);
      streamCopy(o + s, b + s, e - s);
      x = e;
    }
    if (x < width) streamCopy(o + x, a + x, width - x);
  }
}

void Frame::copyRows(int y0, int y1, bool fromNew) const {
  y0 = std::max(y0, 0);
  y1 = std::min(y1, height);
  for (int y = y0; y < y1; ++y) streamCopy(outRow(y), fromNew ? toRow(y) : fromRow(y), width);
}

void Frame::select(int y0, int y1, const quint32* mask) const {
  y0 = std::max(y0, 0);
  y1 = std::min(y1, height);
  for (int y = y0; y < y1; ++y) selectRow(fromRow(y), toRow(y), mask, outRow(y), width);
}

void Frame::blend(int weight) const {
  for (int y = 0; y < height; ++y) blendRow(fromRow(y), toRow(y), weight, outRow(y), width);
}

void Frame::finish() const {
  storeFence();
}

void fillMask(std::vector<quint32>& mask, const int* rank, int shown, int piece) {
  const int width = int(mask.size());
  for (int x = 0; x < width; x += piece, ++rank)
    std::fill_n(mask.begin() + x, std::min(piece, width - x), *rank < shown ? 0xFFFFFFFFu : 0u);
}
