/*
 * Copies the style's standard palette colour by colour into a fresh palette, covering every group
 * and every role.
 */
#include "look/stylecolours.h"

QPalette everyStyleColour(const QStyle& style) {
  const QPalette standard = style.standardPalette();
  QPalette colours;
  for (int group = 0; group < QPalette::NColorGroups; ++group)
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto g = QPalette::ColorGroup(group);
      const auto r = QPalette::ColorRole(role);
      colours.setColor(g, r, standard.color(g, r));
    }
  return colours;
}
