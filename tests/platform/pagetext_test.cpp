#include <gtest/gtest.h>

#include "platform/pagetext.h"

TEST(PageText, ReadsRevealBlendAndImage) {
  PageContent p = parsePage(
      "<HTML>\r\n<HEAD>\r\n\r\n<META http-equiv=\"Page-Enter\" content=\"revealTrans(duration=5, "
      "Transition=7)\">\r\n<img src=\"\r\n\r\n/tmp/x.bmp\r\n\">");
  ASSERT_TRUE(p.effect);
  EXPECT_EQ(p.effect->transition, 7);
  EXPECT_EQ(p.effect->seconds, 5.0);
  EXPECT_EQ(p.imagePath, "/tmp/x.bmp");
}
