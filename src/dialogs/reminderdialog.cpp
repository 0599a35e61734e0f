/*
 * Builds the reminder window from fixed twip boxes: a red bold heading, the about picture in a
 * sunken frame, three help labels, a check box and OK. Each label's font starts at its design size
 * and is shrunk until its text fits its box. The window starts on top of others, and setTopmost
 * switches that on demand. OK is forwarded to okReleased, and closing is left to whoever listens.
 */
#include "dialogs/reminderdialog.h"

#include "core/layout.h"
#include "core/twips.h"
#include "dialogs/dialogfonts.h"
#include "look/artwork.h"

namespace {

// The old platform centred a title with leading spaces; window managers here centre titles
// themselves or not at all.
const QString kCaption = QStringLiteral("Reminder");
const QString kEdgesText = QStringLiteral(
    "Moving the mouse to the top of the screen shows the thumbnails window. Click on a "
    "thumbnail to select a picture or click in an unused area to return to the main screen. "
    "Moving the mouse to the left and right edges of the screen shows utility flaps. Move the "
    "mouse off these flaps to close them.");

// The controls' places in twips: left, top, width, height.
constexpr QRect kSaleBox{1080, 120, 2655, 255};
// Only the top-left corner of this box is used; the picture's own size sets the width and height.
constexpr QRect kPictureBox{1080, 480, 2670, 2085};
constexpr QRect kHelpKeyBox{1080, 2760, 2655, 375};
constexpr QRect kBottomEdgeBox{480, 3120, 3735, 495};
constexpr QRect kScreenEdgesBox{240, 3720, 4335, 1095};
constexpr QRect kCheckBox{240, 5040, 2055, 255};
constexpr QRect kOkBox{4080, 4920, 495, 375};
// The picture box's sunken border, in pixels, around the picture it is sized to.
constexpr int kPictureBorder = 2;

QRect pixels(const QRect& twips) {
  return twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}

// Adapter so shrinkFontToFit, which hands over a QWidget, can test a label's text.
bool labelFits(const QWidget* label) {
  return labelTextFits(static_cast<const QLabel*>(label));
}

}  // namespace

ReminderDialog::ReminderDialog(QWidget* owner)
    : DialogWindow(owner, layout::kReminderSize, Qt::WindowStaysOnTopHint) {
  setWindowTitle(kCaption);
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::white));
  setFont(designFont(8.25));

  // The bold font replaces the one addLabel set, so the fit is checked again below for the wider
  // bold text.
  LabelSale = addLabel("SALE PROHIBITED", kSaleBox, 9.75, Qt::AlignHCenter);
  LabelSale->setFont(designFont(9.75, true));
  QPalette red = LabelSale->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  LabelSale->setPalette(red);
  shrinkFontToFit(LabelSale, labelFits);

  aboutPicture = new QLabel(this);
  aboutPicture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  aboutPicture->setLineWidth(kPictureBorder);
  // Drawn at the window's pixel ratio so the picture stays sharp on high-density screens.
  const QPixmap about = artwork(Art::About, devicePixelRatioF());
  aboutPicture->setPixmap(about);
  const QSize picture = about.deviceIndependentSize().toSize();
  // The frame goes around the picture: a 2-pixel border on each side adds 4 to each dimension, so
  // a 170x130 picture gets a 174x134 label.
  aboutPicture->setGeometry(
      QRect(pixels(kPictureBox).topLeft(), picture + QSize(2, 2) * kPictureBorder));

  helpKeyLabel = addLabel("Type F1 key for Help", kHelpKeyBox, 13.5, Qt::AlignLeft);
  bottomEdgeLabel = addLabel("Or move the mouse to the bottom of the screen", kBottomEdgeBox, 9.75,
                             Qt::AlignHCenter);
  screenEdgesLabel = addLabel(kEdgesText, kScreenEdgesBox, 8.25, Qt::AlignHCenter);

  dontRemindCheck = new QCheckBox("Don't remind me again", this);
  dontRemindCheck->setGeometry(pixels(kCheckBox));
  shrinkFontToFit(dontRemindCheck, buttonTextFits);
  okButton = new QPushButton("OK", this);
  okButton->setGeometry(pixels(kOkBox));
  connect(okButton, &QPushButton::clicked, this, &ReminderDialog::okReleased);
  // The keyboard starts on OK, so Enter or Space ends the reminder wherever the window system
  // put it.
  okButton->setAutoDefault(true);
  okButton->setFocus();
}

// Every label wraps words and hangs from the top of its box, whatever horizontal alignment is
// asked for; its font then shrinks until labelTextFits passes.
QLabel* ReminderDialog::addLabel(const QString& text, const QRect& twips, qreal pointSize,
                                 Qt::Alignment alignment) {
  auto* label = new QLabel(text, this);
  label->setFont(designFont(pointSize));
  label->setAlignment(alignment | Qt::AlignTop);
  label->setWordWrap(true);
  label->setGeometry(pixels(twips));
  shrinkFontToFit(label, labelFits);
  return label;
}

// The flag is set only when it changes, so a call that changes nothing causes no hide and show. A
// hidden dialog takes the new flag but stays hidden and is not raised.
void ReminderDialog::setTopmost(bool topmost) {
  const bool visible = isVisible();
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != topmost) {
    setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    if (visible) show();  // changing the flags hides a window
  }
  // Raising even when the flag was already set brings the dialog back above windows opened since.
  if (topmost && visible) raise();
}
