/*
 * Builds the text of the pages the page view shows, with every line ended by CR LF. pageText joins
 * these parts in order: the head, an optional page-enter transition line, the title and body
 * start, a script that keeps the middle and right buttons and the context menu from the browser,
 * and an img tag around the bitmap path. It then closes the page. blankPageText gives a page with
 * no picture, and noPicturesLine the note for a folder without pictures.
 */
#include "slide/pagetemplates.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

const QString TextHTM1 = QStringLiteral("<HTML>\r\n<HEAD>\r\n");
const QString TextHTM2a =
    QStringLiteral("<META http-equiv=\"Page-Enter\" content=\"blendTrans(duration=1)\">\r\n");
// Stops after "Transition=" with a line end, so the number that previewTransitionPart adds starts
// a line of its own.
const QString TextHTM2b = QStringLiteral(
    "<META http-equiv=\"Page-Enter\" content=\"revealTrans(duration=1, Transition=\r\n");
const QString TextHTM3 = QStringLiteral(
    "<TITLE>\r\nQuorvex Rerivaded Screensaver\r\n</TITLE>\r\n</HEAD>\r\n"
    "<BODY scroll=no leftmargin=\"0\" rightmargin=\"0\" topmargin=\"0\" bottommargin=\"0\" "
    "marginheight=\"0\" marginwidth=\"0\">\r\n");
// Keeps the browser's own context menu off the slide so the right button is free for stepping.
const QString TextHTM4 = QStringLiteral(
    "<SCRIPT language=\"JavaScript\">\r\n"
    "var message = \"Function Disabled!\";\r\n"
    "function refuseOtherButtons(e) {\r\n"
    "  if (e && (e.which == 2 || e.which == 3)) { alert(message); return false; }\r\n"
    "  return true;\r\n"
    "}\r\n"
    "document.onmousedown = refuseOtherButtons;\r\n"
    "document.oncontextmenu = function () { return false; };\r\n"
    "</SCRIPT>\r\n");
// pageText puts the bitmap path on its own line inside this quoted src value, then closes the
// quote and the tag.
const QString TextHTM5 = QStringLiteral("<img src=\"\r\n");
const QString TextHTM8 = QStringLiteral("</FONT>\r\n</BODY>\r\n</HTML>\r\n");
// The blank page has no transition line and no img tag. Its script drops middle and right presses
// silently instead of alerting.
const QString TextNull = TextHTM1 + kCrLf + TextHTM3 + kCrLf +
                         QStringLiteral(
                             "<SCRIPT language=\"JavaScript\">\r\n"
                             "document.oncontextmenu = function () { return false; };\r\n"
                             "document.onmousedown = function (e) {\r\n"
                             "  if (e && (e.which == 2 || e.which == 3)) {\r\n"
                             "    e.cancelBubble = true;\r\n"
                             "    return false;\r\n"
                             "  }\r\n"
                             "  return true;\r\n"
                             "};\r\n"
                             "</SCRIPT>\r\n") +
                         kCrLf + kCrLf + TextHTM8 + kCrLf;

}  // namespace

// For example, transition 5 and seconds 2 give revealTrans(duration=2, Transition=5), and 24 gives
// blendTrans(duration=2). Any other number, negative ones too, gives no line.
QString slideTransitionPart(int transition, int seconds) {
  const QString d = QString::number(seconds);
  if (transition >= 0 && transition <= 23)
    return "<META http-equiv=\"Page-Enter\" content=\"revealTrans(duration=" + d +
           ", Transition=" + QString::number(transition) + ")\">" + kCrLf;
  if (transition == 24)
    return "<META http-equiv=\"Page-Enter\" content=\"blendTrans(duration=" + d + ")\">" + kCrLf;
  return {};
}

// Works as the slide form does, but the duration is fixed at 1 by the constants.
QString previewTransitionPart(int transition) {
  if (transition >= 0 && transition <= 23)
    return TextHTM2b + QString::number(transition) + ")\">" + kCrLf;
  if (transition == 24) return TextHTM2a;
  return {};
}

QString pageText(const QString& transitionPart, const QString& bitmapPath) {
  return TextHTM1 + kCrLf + transitionPart + TextHTM3 + kCrLf + TextHTM4 + kCrLf + TextHTM5 +
         kCrLf + bitmapPath + kCrLf + "\">" + kCrLf + TextHTM8 + kCrLf + kCrLf;
}

QString blankPageText() {
  return TextNull + kCrLf;
}

// The help panel opens after a first click on the slide, with F1 or at the bottom edge.
QString noPicturesLine() {
  return QStringLiteral(
      "No picture here that Kavel can show. To load other pictures: click, press F1, then "
      "\"Click HERE to load other pictures\".");
}
