/*
 * Checks virtualKeyFromQt. Return and keypad Enter both give Enter, letters and digits give their
 * character codes, and F12 and F24 give 123 and 135. Keys outside that table each get a distinct
 * code of 0x100 or more.
 */
#include "core/virtualkeys.h"

#include <gtest/gtest.h>

#include <Qt>
#include <set>

TEST(VirtualKeys, QtKeysMapToTheirClassicCodes) {
  struct Case {
    int qtKey, code;
  };
  const Case cases[] = {
      {Qt::Key_Return, vk::Enter},
      {Qt::Key_Enter, vk::Enter},
      {Qt::Key_Escape, vk::Escape},
      {Qt::Key_End, vk::End},
      {Qt::Key_Home, vk::Home},
      {Qt::Key_Left, vk::Left},
      {Qt::Key_Up, vk::Up},
      {Qt::Key_Right, vk::Right},
      {Qt::Key_Down, vk::Down},
      {Qt::Key_Space, 32},
      {Qt::Key_Tab, 9},
      {Qt::Key_Backspace, 8},
      {Qt::Key_PageUp, 33},
      {Qt::Key_PageDown, 34},
      {Qt::Key_Insert, 45},
      {Qt::Key_Delete, 46},
      {Qt::Key_A, 65},
      {Qt::Key_C, vk::C},
      {Qt::Key_S, vk::S},
      {Qt::Key_Z, 90},
      {Qt::Key_0, 48},
      {Qt::Key_9, 57},
      {Qt::Key_F1, vk::F1},
      {Qt::Key_F12, 123},
      {Qt::Key_F24, 135},
  };
  for (const Case& c : cases) EXPECT_EQ(virtualKeyFromQt(c.qtKey), c.code) << "Qt key " << c.qtKey;
}

TEST(VirtualKeys, OtherKeysGetCodesOfTheirOwnAboveTheClassicOnes) {
  // None of these may pass for a key the dispatcher acts on, nor for "no key" (0).
  std::set<int> codes;
  for (int qtKey : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_CapsLock,
                    Qt::Key_Menu, Qt::Key_Print, Qt::Key_Pause, Qt::Key_F25, Qt::Key_Comma,
                    Qt::Key_Plus, Qt::Key_Adiaeresis, Qt::Key_unknown}) {
    const int code = virtualKeyFromQt(qtKey);
    // 0x100 lies above every classic code in the table and above 0, so none of these can be taken
    // for a handled key or for no key.
    EXPECT_GE(code, 0x100) << "Qt key " << qtKey;
    codes.insert(code);
  }
  // The set holds one entry per distinct code, so thirteen keys give thirteen entries only if no
  // two collide.
  EXPECT_EQ(codes.size(), 13u) << "each key its own code";
}
