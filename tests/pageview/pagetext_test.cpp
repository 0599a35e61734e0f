#include "pageview/pagetext.h"

#include <gtest/gtest.h>

#include "slide/pagetemplates.h"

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

// The page writer puts the bitmap's path on a line of its own, so any character a folder name
// can hold must come back whole, quotes included.
TEST(PageText, TakesTheImagePathAsTheWholeLineItStandsOn) {
  const QString folders[] = {
      "/home/ann/say \"cheese\"", "/data/#1 100%",     "/data/ümlaut 日本語",
      "/data/new\nline",          "/data/it's <here>", "/data/trailing ",
  };
  for (const QString& folder : folders) {
    const QString bitmap = folder + "/basemainpicture.bmp";
    EXPECT_EQ(parsePage(pageText(slideTransitionPart(24, 2), bitmap)).imagePath, bitmap)
        << folder.toStdString();
    EXPECT_EQ(parsePage(pageText({}, bitmap)).imagePath, bitmap) << folder.toStdString();
  }
  // Written on one line, a source ends at its closing quote.
  EXPECT_EQ(parsePage("<img src=\"/a/b.bmp\">").imagePath, "/a/b.bmp");
}

// A folder's name may hold a Page-Enter line of its own: the effect is the page's, from its
// head, whatever the image's path holds.
TEST(PageText, TakesTheEffectFromTheHeadNeverFromTheImagePath) {
  const QString folder =
      "/data/<META http-equiv=\"Page-Enter\" content=\"revealTrans(duration=9, Transition=5)\">";
  const QString bitmap = folder + "/basemainpicture.bmp";
  struct Case {
    std::optional<int> transition;  // the page's own effect, if any
  };
  for (const Case c : {Case{std::nullopt}, Case{3}, Case{24}}) {
    const QString effect = c.transition ? slideTransitionPart(*c.transition, 2) : QString();
    const PageContent p = parsePage(pageText(effect, bitmap));
    EXPECT_EQ(p.imagePath, bitmap);
    EXPECT_EQ(p.effect.has_value(), c.transition.has_value());
    if (p.effect && c.transition) {
      EXPECT_EQ(p.effect->transition, *c.transition);
      EXPECT_EQ(p.effect->seconds, 2.0);
    }
  }
  // A page with no head at all still takes no effect from its image.
  EXPECT_FALSE(parsePage("<img src=\"\r\n" + bitmap + "\r\n\">").effect);
}
