/*
 * Checks parsePage, which takes a page-enter transition and an image path out of a page's text,
 * and pathFromAddress. The parser must tolerate mixed case, spacing and line breaks, ignore what
 * it cannot read, and give back unchanged every bitmap path that pageText writes.
 */
#include "platform/pagetext.h"

#include <gtest/gtest.h>

#include "slide/pagetemplates.h"

TEST(PageText, ToleratesCaseAndWhiteSpace) {
  const PageContent p = parsePage(
      "<html><head><meta  HTTP-EQUIV = \"page-enter\"\n content=\" RevealTrans( Duration = 2 ,\r\n"
      "transition=\r\n11 ) \"></head><IMG SRC=\"\n file:///tmp/a b.bmp \n\">");
  ASSERT_TRUE(p.effect);
  // Transition 11 and duration 2 are read, though keywords mix case and line breaks surround the
  // "=".
  EXPECT_EQ(p.effect->transition, 11);
  EXPECT_EQ(p.effect->seconds, 2.0);
  // Spaces and line breaks around the source are dropped; the space inside the name stays.
  EXPECT_EQ(p.imagePath, "/tmp/a b.bmp");
}

TEST(PageText, IgnoresWhatItDoesNotUnderstand) {
  // Neither effect nor path from any of these: a duration that is not a number, another effect, a
  // transition too large for an int, an unclosed source, a page-exit entry.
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

// The page writer puts the bitmap's path on a line of its own, so any character a folder name
// can hold must come back whole, quotes included.
TEST(PageText, TakesTheImagePathAsTheWholeLineItStandsOn) {
  const QString folders[] = {
      "/home/ann/say \"cheese\"", "/data/#1 100%",     "/data/ümlaut 日本語",
      "/data/new\nline",          "/data/it's <here>", "/data/trailing ",
  };
  for (const QString& folder : folders) {
    const QString bitmap = folder + "/basemainpicture.bmp";
    // Round trip, both with a transition part (24, 2) and with none.
    EXPECT_EQ(parsePage(pageText(slideTransitionPart(24, 2), bitmap)).imagePath, bitmap)
        << folder.toStdString();
    EXPECT_EQ(parsePage(pageText({}, bitmap)).imagePath, bitmap) << folder.toStdString();
  }
  // Written on one line, a source ends at its closing quote.
  EXPECT_EQ(parsePage("<img src=\"/a/b.bmp\">").imagePath, "/a/b.bmp");
}
