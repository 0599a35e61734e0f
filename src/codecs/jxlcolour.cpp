/*
 * Chooses the colours libjxl puts a JPEG XL picture out in and reports their profile.
 * jxlAskForSrgb asks for sRGB unless the picture keeps its original profile; jxlColourProfile then
 * returns an empty profile for sRGB output, or reads the data's ICC profile otherwise.
 */
#include "codecs/jxlcolour.h"

#include "base/log.h"

namespace {

// The sRGB to ask for, matched to the picture's channels: grey for a single colour channel, RGB
// otherwise.
JxlColorEncoding srgb(const JxlBasicInfo& info) {
  JxlColorEncoding encoding{};
  encoding.color_space = info.num_color_channels == 1 ? JXL_COLOR_SPACE_GRAY : JXL_COLOR_SPACE_RGB;
  encoding.white_point = JXL_WHITE_POINT_D65;
  encoding.primaries = JXL_PRIMARIES_SRGB;
  encoding.transfer_function = JXL_TRANSFER_FUNCTION_SRGB;
  encoding.rendering_intent = JXL_RENDERING_INTENT_PERCEPTUAL;
  return encoding;
}

// A grey encoding passes on its colour space alone; an RGB one must match white point, primaries
// and transfer, and its rendering intent is not compared.
bool isSrgb(const JxlColorEncoding& e) {
  return e.color_space == JXL_COLOR_SPACE_GRAY ||
         (e.color_space == JXL_COLOR_SPACE_RGB && e.white_point == JXL_WHITE_POINT_D65 &&
          e.primaries == JXL_PRIMARIES_SRGB && e.transfer_function == JXL_TRANSFER_FUNCTION_SRGB);
}

// A standard screen's white, in nits: what libjxl maps a HDR picture's highlights down to.
constexpr float kScreenWhiteNits = 255;

}  // namespace

void jxlAskForSrgb(JxlDecoder* decoder, const JxlBasicInfo& info) {
  if (info.uses_original_profile) return;  // libjxl keeps the original's space: converted later
  const JxlColorEncoding wanted = srgb(info);
  JxlDecoderSetPreferredColorProfile(decoder, &wanted);
  JxlDecoderSetDesiredIntensityTarget(decoder, kScreenWhiteNits);
}

ColourProfile jxlColourProfile(const JxlDecoder* decoder, const JxlBasicInfo& info) {
  JxlColorEncoding encoding{};
  // Output already in sRGB gives an empty profile.
  if (JxlDecoderGetColorAsEncodedProfile(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA,
                                         &encoding) == JXL_DEC_SUCCESS &&
      isSrgb(encoding))
    return {};
  if (!info.uses_original_profile) return {};  // asked for in sRGB
  size_t size = 0;
  if (JxlDecoderGetICCProfileSize(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, &size) !=
      JXL_DEC_SUCCESS)
    return {};
  // A size over kMaxIccProfileBytes is reported through oversizedProfile before any buffer is
  // allocated.
  if (size > size_t(kMaxIccProfileBytes)) return oversizedProfile(qint64(size));
  QByteArray icc(qsizetype(size), Qt::Uninitialized);
  if (JxlDecoderGetColorAsICCProfile(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA,
                                     reinterpret_cast<uint8_t*>(icc.data()),
                                     size) != JXL_DEC_SUCCESS)
    return {};
  return iccProfile(std::move(icc));
}
