/*
 * Builds the help panel's controls directly on the given panel. Each control is placed in twips
 * from the design and coloured through its palette. The constructor sets the panel font first so
 * every label inherits it, builds the controls group by group, then shrinks any text that
 * overflows. Links and clickable pictures are ClickLabels, whose pressed signal HelpActions
 * connects to. The tips box starts hidden, and showTips swaps it with the right/left instruction.
 */
#include "panels/helpform.h"

#include "core/twipsgeometry.h"
#include "look/artwork.h"
#include "look/designfonts.h"

namespace {

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kDarkBlue(0x00, 0x00, 0x80);

// Sets both WindowText and ButtonText, so labels and option buttons alike take the colour. The
// background is filled only when a back colour is given, because a default-made QColor is invalid.
void colourText(QWidget* control, const QColor& text, const QColor& back = QColor()) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::ButtonText, text);
  if (back.isValid()) {
    palette.setColor(QPalette::Window, back);
    control->setAutoFillBackground(true);
  }
  control->setPalette(palette);
}

// Label is QLabel or ClickLabel, so one helper makes both plain texts and links.
template <typename Label = QLabel>
Label* textLabel(QWidget* parent, const char* name, const QString& text, const QRectF& twips,
                 const QColor& colour = Qt::white) {
  auto* label = new Label(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  colourText(label, colour);
  placeTwips(label, twips);
  return label;
}

// A picture of the panel at its own size.
template <typename Label = QLabel>
Label* picture(QWidget* parent, const char* name, Art art, QPointF twips) {
  auto* label = new Label(parent);
  label->setObjectName(QString::fromLatin1(name));
  // The pixmap is made at the panel's device pixel ratio.
  label->setPixmap(artwork(art, parent->devicePixelRatioF()));
  // Art sizes are in pixels and placement is in twips, at 15 twips a pixel: a 32 x 32 piece takes
  // 480 x 480 twips.
  const QSize size = artPiece(art).size * 15;
  placeTwips(label, QRectF(twips, QSizeF(size)));
  return label;
}

void pointAt(QWidget* control) {
  control->setCursor(Qt::PointingHandCursor);
}

}  // namespace

HelpForm::HelpForm(QWidget* panel) : panel(panel) {
  panel->setFont(designFont(DesignFace::MsSansSerif, 8.25, true));
  buildInstructions();
  buildTips();
  buildColours();
  buildLoadAndAbout();
  // Runs last, once every text exists in its final font.
  shrinkTextsToFit(panel);
}

void HelpForm::showTips(bool shown) {
  PictureTips->setVisible(shown);
  LabelUseRightLeft->setVisible(!shown);
}

void HelpForm::buildInstructions() {
  ImageArrowBoard = picture(panel, "ImageArrowBoard", Art::HelpDiagram, {240, 360});
  ImageMouse = picture(panel, "ImageMouse", Art::HelpMouse, {3960, 360});
  LabelUseRightLeft =
      textLabel(panel, "LabelUseRightLeft",
                "Use RIGHT/LEFT mouse buttons on picture to go to next/previous slide.",
                {4680, 360, 3960, 480});
  LabelUseRightLeft->setWordWrap(true);
  LabelYouCanAlso = textLabel(panel, "LabelYouCanAlso",
                              "You can also use the arrow keys:", {4680, 840, 2580, 480});
  LabelYouCanAlso->setWordWrap(true);
  ImageArrows = picture(panel, "ImageArrows", Art::HelpArrowKeys, {7320, 720});
  LabelClickHere =
      textLabel<ClickLabel>(panel, "LabelClickHere", "Click here", {3240, 1320, 720, 255});
  ImageTips = picture<ClickLabel>(panel, "ImageTips", Art::HelpTips, {3960, 1200});
  LabelForMoreTips =
      textLabel<ClickLabel>(panel, "LabelForMoreTips", "for more tips", {4440, 1320, 1500, 255});
  // The three parts of the tips link all show the hand cursor, like a single link.
  for (QWidget* link : {static_cast<QWidget*>(LabelClickHere), static_cast<QWidget*>(ImageTips),
                        static_cast<QWidget*>(LabelForMoreTips)})
    pointAt(link);
}

void HelpForm::buildTips() {
  PictureTips = new QFrame(panel);
  PictureTips->setObjectName("PictureTips");
  colourText(PictureTips, Qt::white, kDarkBlue);
  placeTwips(PictureTips, {3120, 240, 5415, 1575});
  // Tip i sits at 240 * i twips inside the box: the fifth tip, i = 4, sits at 960.
  static const char* const kTips[] = {
      "ENTER hides/shows picture path at bottom",
      "S initiates screen-saver (other unused keys terminate)",
      "F1 also hides/displays this HELP",
      "ESC exits program.",
      "Type \"C\" to hide the mouse cursor.",
      "HOME key will also call the thumbnails index.",
  };
  for (int i = 0; i < 6; ++i) {
    // Names run from LabelTip1 to LabelTip6, one above the array index.
    const QByteArray name = "LabelTip" + QByteArray::number(i + 1);
    LabelTip[size_t(i)] =
        textLabel(PictureTips, name.constData(), kTips[i], {600, 240.0 * i, 4095, 240});
    LabelTip[size_t(i)]->setAlignment(Qt::AlignCenter);
  }
  LabelTip[3]->hide();  // the line about ESC is never shown
  LabelCancelTips =
      textLabel<ClickLabel>(PictureTips, "LabelCancelTips", "X", {5040, 120, 300, 330}, Qt::black);
  // A larger face than the panel's, so the X stands out from the tips.
  LabelCancelTips->setFont(designFont(DesignFace::MsSansSerif, 13.5, true));
  LabelCancelTips->setAlignment(Qt::AlignCenter);
  // Gives the X a filled white back with black text. BlinkCancelTips reads this white window
  // colour as its starting state and swaps away from it.
  colourText(LabelCancelTips, Qt::black, Qt::white);
  pointAt(LabelCancelTips);
  // Hidden until a tips link is pressed.
  PictureTips->hide();
}

void HelpForm::buildColours() {
  PictureColours = new QFrame(panel);
  PictureColours->setObjectName("PictureColours");
  placeTwips(PictureColours, {3000, 2040, 2535, 600});
  changeColoursLabel =
      textLabel(PictureColours, "changeColoursLabel", "Change Colours:", {0, 150, 1380, 255}, kRed);
  auto button = [this](const char* name, const char* caption, int top) {
    auto* option = new QRadioButton(QString::fromLatin1(caption), PictureColours);
    option->setObjectName(QString::fromLatin1(name));
    option->setAutoExclusive(false);  // never left selected: unselected after every choice
    // The keys stay with the slide rather than with the colour buttons.
    option->setFocusPolicy(Qt::NoFocus);
    colourText(option, kRed);
    // Surround sits at top 0 and Border at 285, exactly one button height lower.
    placeTwips(option, {1440, qreal(top), 1095, 285});
    pointAt(option);
    return option;
  };
  OptionChangeSurroundColour = button("OptionChangeSurroundColour", "Surround", 0);
  OptionChangeBorderColour = button("OptionChangeBorderColour", "Border", 285);
}

void HelpForm::buildLoadAndAbout() {
  ImageDrive = picture<ClickLabel>(panel, "ImageDrive", Art::HelpDrive, {6840, 1800});
  LabelLoadOtherPictures =
      textLabel<ClickLabel>(panel, "LabelLoadOtherPictures", "Click HERE to load other pictures",
                            {5640, 2160, 3120, 255}, kRed);
  pointAt(ImageDrive);
  pointAt(LabelLoadOtherPictures);
  // Placed before the version label, which raise then lifts above it.
  ImageAbout = picture(panel, "ImageAbout", Art::About, {8760, 360});
  LabelVersion = textLabel(panel, "LabelVersion", "#4.98", {10680, 1200, 600, 255});
  LabelVersion->setFont(designFont(DesignFace::SmallFonts, 6.75));
  LabelVersion->raise();  // it stands on the about picture
}
