#include "platform/pagetext.h"

#include <gtest/gtest.h>

TEST(PageText, ToleratesCaseAndWhiteSpace) {
  const PageContent p = parsePage(
      "<html><head><meta  HTTP-EQUIV = \"page-enter\"\n content=\" RevealTrans( Duration = 2 ,\r\n"
      "transition=\r\n11 ) \"></head><IMG SRC=\"\n file:///tmp/a b.bmp \n\">");
  ASSERT_TRUE(p.effect);
  EXPECT_EQ(p.effect->transition, 11);
  EXPECT_EQ(p.effect->seconds, 2.0);
  EXPECT_EQ(p.imagePath, "/tmp/a b.bmp");
}

TEST(PageText, IgnoresWhatItDoesNotUnderstand) {
  const char* pages[] = {
      "",
      "garbage \x01\x02 <<<>>>",
      "<META http-equiv=\"Page-Enter\" content=\"revealTrans(duration=x, Transition=3)\">",
      "<META http-equiv=\"Page-Enter\" content=\"wipe(duration=1)\">",
      "<META http-equiv=\"Page-Enter\" content=\"revealTrans(duration=1, "
      "Transition=99999999999999)\">",
      "<img src=\"unterminated",
      "<META http-equiv=\"Page-Exit\" content=\"blendTrans(duration=1)\">",
  };
  for (const char* text : pages) {
    const PageContent p = parsePage(QString::fromLatin1(text));
    EXPECT_FALSE(p.effect) << text;
    EXPECT_TRUE(p.imagePath.isEmpty()) << text;
  }
}

TEST(PageText, AddressForms) {
  EXPECT_EQ(pathFromAddress("file:///a/b.html"), "/a/b.html");
  EXPECT_EQ(pathFromAddress("/a/null.html"), "/a/null.html");
}
