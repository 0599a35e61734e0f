/*
 * Turns the colour information that libheif or libavif reports for a picture into a ColourProfile.
 * An embedded ICC profile is copied out under the kMaxIccProfileBytes cap; otherwise the primaries
 * and transfer codes go through spaceOfCicp.
 */
#include "codecs/heifcolour.h"

#include <avif/avif.h>
#include <libheif/heif.h>

#include "base/log.h"

namespace {

ColourProfile ofCicp(int primaries, int transfer) {
  return {{}, spaceOfCicp(primaries, transfer)};
}

}  // namespace

ColourProfile heifColourProfile(const heif_image_handle& picture) {
  const heif_color_profile_type type = heif_image_handle_get_color_profile_type(&picture);
  if (type == heif_color_profile_type_prof || type == heif_color_profile_type_rICC) {
    const size_t size = heif_image_handle_get_raw_color_profile_size(&picture);
    if (size > size_t(kMaxIccProfileBytes)) return oversizedProfile(qint64(size));
    QByteArray icc(qsizetype(size), Qt::Uninitialized);
    // An empty profile or a failed copy falls back to the default profile.
    if (size == 0 ||
        heif_image_handle_get_raw_color_profile(&picture, icc.data()).code != heif_error_Ok)
      return {};
    return iccProfile(std::move(icc));
  }
  if (type != heif_color_profile_type_nclx) return {};
  heif_color_profile_nclx* nclx = nullptr;
  if (heif_image_handle_get_nclx_color_profile(&picture, &nclx).code != heif_error_Ok || !nclx)
    return {};
  const ColourProfile profile = ofCicp(nclx->color_primaries, nclx->transfer_characteristics);
  // libheif allocated the nclx record, so it is freed once its two codes have been used.
  heif_nclx_color_profile_free(nclx);
  return profile;
}

ColourProfile avifColourProfile(const avifImage& picture) {
  // An ICC profile, when present, takes precedence over the CICP codes.
  if (picture.icc.size > 0) {
    if (picture.icc.size > size_t(kMaxIccProfileBytes))
      return oversizedProfile(qint64(picture.icc.size));
    return iccProfile(
        QByteArray(reinterpret_cast<const char*>(picture.icc.data), qsizetype(picture.icc.size)));
  }
  return ofCicp(picture.colorPrimaries, picture.transferCharacteristics);
}
