/*
 * Translates Qt key codes into the classic virtual-key numbers that the key dispatcher compares
 * against. Named keys go through the table, letters and digits keep their ASCII codes, and
 * function keys count up from F1.
 */
#include "core/virtualkeys.h"

#include <Qt>

int virtualKeyFromQt(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vk::Enter;
    case Qt::Key_Escape:
      return vk::Escape;
    case Qt::Key_End:
      return vk::End;
    case Qt::Key_Home:
      return vk::Home;
    case Qt::Key_Left:
      return vk::Left;
    case Qt::Key_Up:
      return vk::Up;
    case Qt::Key_Right:
      return vk::Right;
    case Qt::Key_Down:
      return vk::Down;
    case Qt::Key_Space:
      return vk::Space;
    case Qt::Key_Tab:
      return 9;
    case Qt::Key_Backspace:
      return vk::Backspace;
    case Qt::Key_PageUp:
      return vk::PageUp;
    case Qt::Key_PageDown:
      return vk::PageDown;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    default:
      break;
  }
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;  // 'A'..'Z'
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;  // '0'..'9'
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return vk::F1 + (qtKey - Qt::Key_F1);
  // Every other key lands at 0x100 or above, past the codes given out above (F24 is 135), so it is
  // never 0; Qt::Key_Shift, 0x01000020, gives 0x120.
  return 0x100 + (qtKey & 0xFFFF);
}
