#include "slide/pagetemplates.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include "pageview/pagetext.h"

namespace {

const QString kBitmap = "/home/ann/.local/share/quorvex/kavel/basemainpicture.bmp";

QStringList linesOf(const QString& text) {
  return text.split("\r\n");
}

}  // namespace

TEST(PageTemplates, StartPageLineByLine) {
  const QString page = pageText({}, kBitmap);
  // The pattern finds any LF not directly after a CR, so a single bare LF anywhere in the page
  // fails this check.
  EXPECT_FALSE(page.contains(QRegularExpression("[^\r]\n"))) << "every line ends with CR LF";
  const QStringList lines = linesOf(page);
  // The text ends with CR LF, so splitting leaves one empty piece after the last line end.
  ASSERT_GE(lines.size(), 12);
  EXPECT_EQ(lines[0], "<HTML>");
  EXPECT_EQ(lines[1], "<HEAD>");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "<TITLE>");
  EXPECT_EQ(lines[4], "Quorvex Rerivaded Screensaver");
  EXPECT_EQ(lines[5], "</TITLE>");
  EXPECT_EQ(lines[6], "</HEAD>");
  EXPECT_EQ(lines[7],
            "<BODY scroll=no leftmargin=\"0\" rightmargin=\"0\" topmargin=\"0\" "
            "bottommargin=\"0\" marginheight=\"0\" marginwidth=\"0\">");
  EXPECT_EQ(lines[8], "");
  // ... the context-menu script, then one empty line, then the image element.
  const int img = int(lines.indexOf("<img src=\""));
  ASSERT_GT(img, 9);
  EXPECT_EQ(lines[img - 1], "");
  EXPECT_EQ(lines[img - 2], "</SCRIPT>");
  EXPECT_TRUE(page.contains("var message = \"Function Disabled!\";"));
  const QStringList tail = lines.mid(img);
  // The image element spans four lines (its opening, an empty line, the path, its close). The
  // three empty pieces at the end come from the page's three closing CR LFs.
  const QStringList expectedTail{"<img src=\"", "",        kBitmap, "\">", "</FONT>",
                                 "</BODY>",     "</HTML>", "",      "",    ""};
  EXPECT_EQ(tail, expectedTail);
  EXPECT_TRUE(page.endsWith("</HTML>\r\n\r\n\r\n"));
}

TEST(PageTemplates, SlideTransitionLines) {
  struct Case {
    int n, seconds;
    QString line;
  };
  // Numbers up to 23 give a revealTrans line carrying both values, 24 gives blendTrans with the
  // duration only, and 25 gives no line at all.
  const Case cases[] = {
      {7, 5, "<META http-equiv=\"Page-Enter\" content=\"revealTrans(duration=5, Transition=7)\">"},
      {23, 2,
       "<META http-equiv=\"Page-Enter\" content=\"revealTrans(duration=2, Transition=23)\">"},
      {0, 60,
       "<META http-equiv=\"Page-Enter\" content=\"revealTrans(duration=60, Transition=0)\">"},
      {24, 3, "<META http-equiv=\"Page-Enter\" content=\"blendTrans(duration=3)\">"},
      {25, 3, ""},
  };
  for (const Case& c : cases) {
    const QStringList lines = linesOf(pageText(slideTransitionPart(c.n, c.seconds), kBitmap));
    if (c.line.isEmpty()) {
      // With no transition line the title keeps its start-page place at index 3, since the part is
      // inserted just before it.
      EXPECT_EQ(lines[3], "<TITLE>") << "no transition line for " << c.n;
    } else {
      EXPECT_EQ(lines[3], c.line);
      EXPECT_EQ(lines[4], "<TITLE>") << "no empty line after the transition line";
    }
  }
}

TEST(PageTemplates, PreviewTransitionForms) {
  const QStringList reveal =
      linesOf(pageText(previewTransitionPart(7), "/d/temppreviewpicture.bmp"));
  // The preview form breaks its META line before the transition number, so one effect takes two
  // lines. Its duration is always 1, whatever the number.
  EXPECT_EQ(reveal[3],
            "<META http-equiv=\"Page-Enter\" content=\"revealTrans(duration=1, Transition=");
  EXPECT_EQ(reveal[4], "7)\">");
  EXPECT_EQ(reveal[5], "<TITLE>");
  const QStringList blend =
      linesOf(pageText(previewTransitionPart(24), "/d/temppreviewpicture.bmp"));
  EXPECT_EQ(blend[3], "<META http-equiv=\"Page-Enter\" content=\"blendTrans(duration=1)\">");
  EXPECT_EQ(blend[4], "<TITLE>");
  EXPECT_TRUE(previewTransitionPart(25).isEmpty());
}

TEST(PageTemplates, BlankPage) {
  const QStringList lines = linesOf(blankPageText());
  // The first nine lines, up to the empty line after BODY, are shared with the start page.
  EXPECT_EQ(lines.mid(0, 9), linesOf(pageText({}, kBitmap)).mid(0, 9));
  EXPECT_FALSE(blankPageText().contains("<img"));
  // Where the start page has its image element, the blank page has two empty lines between the
  // script and FONT.
  const QStringList expectedTail{"</SCRIPT>", "", "", "</FONT>", "</BODY>", "</HTML>", "", "", ""};
  EXPECT_EQ(lines.mid(lines.size() - expectedTail.size()), expectedTail);
}

// The page view understands every page the writers produce.
TEST(PageTemplates, PageViewReadsEveryForm) {
  // Numbers 0 to 25 reach every branch (reveal, blend and none) for both writers, slides at 4
  // seconds and previews at their fixed 1 second.
  for (int n = 0; n <= 25; ++n) {
    for (bool preview : {false, true}) {
      const QString part = preview ? previewTransitionPart(n) : slideTransitionPart(n, 4);
      const PageContent page = parsePage(pageText(part, kBitmap));
      EXPECT_EQ(page.imagePath, kBitmap);
      // Past 24 no effect is read back, yet the image path still is.
      if (n > 24) {
        EXPECT_FALSE(page.effect) << n;
        continue;
      }
      ASSERT_TRUE(page.effect) << n << (preview ? " preview" : " slide");
      EXPECT_EQ(page.effect->transition, n);
      EXPECT_EQ(page.effect->seconds, preview ? 1.0 : 4.0);
    }
  }
  // The blank page has neither an effect nor an image path.
  const PageContent blank = parsePage(blankPageText());
  EXPECT_FALSE(blank.effect);
  EXPECT_TRUE(blank.imagePath.isEmpty());
}
