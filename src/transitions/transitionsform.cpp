/*
 * Builds the transitions panel's controls in twip positions straight on the panel, then loads the
 * two preview pictures at the design scale and lets shrinkTextsToFit fit every text once all fonts
 * and captions are set. Only check boxes 0 and 12 are made here; copyOfFirstBox hands out hidden
 * copies of box 0 for the others. shrinkTimingWarning and packForNarrowScreen move controls after
 * construction, and packForNarrowScreen reads boxes up to 24, so every slot of CheckTransSelect
 * must hold a box before it is called.
 */
#include "transitions/transitionsform.h"

#include <QStyledItemDelegate>
#include <algorithm>

#include "core/layout.h"
#include "core/twipsgeometry.h"
#include "look/artwork.h"
#include "look/designfonts.h"
#include "look/designscale.h"

namespace {

// Names and places a control and gives it back with its own type, so the callers can keep setting
// it up.
template <typename Control>
Control* named(Control* control, const char* name, const QRectF& twips) {
  control->setObjectName(QString::fromLatin1(name));
  placeTwips(control, twips);
  return control;
}

// Captions are Latin-1 text; the alignment is centred unless the caller asks otherwise.
QLabel* label(QWidget* panel, const char* name, const char* text, const QRectF& twips,
              const QFont& font, Qt::Alignment alignment = Qt::AlignCenter) {
  auto* l = named(new QLabel(QString::fromLatin1(text), panel), name, twips);
  l->setFont(font);
  l->setAlignment(alignment);
  return l;
}

// Every row of a timing list is as high as the list's box: the list shows one whole entry and
// nothing of the next, as the design's one-line lists did, at every scale, and its arrows
// step one entry at a time.
class WholeRowDelegate : public QStyledItemDelegate {
 public:
  explicit WholeRowDelegate(QListWidget* list) : QStyledItemDelegate(list), list_(list) {}
  // The height is at least 1 so that a viewport not yet laid out, and zero pixels high, never
  // gives zero-height rows.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(1, list_->viewport()->height()));
    return size;
  }

 private:
  QListWidget* list_;
};

// A one-choice, bold list that never takes the keyboard focus, with black text and scroll arrows
// on the white-text panel.
QListWidget* timingList(QWidget* panel, const char* name, const QRectF& twips) {
  auto* list = named(new QListWidget(panel), name, twips);
  list->setFont(designFont(DesignFace::MsSansSerif, 13.5, true));
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setFocusPolicy(Qt::NoFocus);  // the keys stay with the slide
  list->setItemDelegate(new WholeRowDelegate(list));
  list->setResizeMode(QListView::Adjust);  // rows follow the box when it is resized
  QPalette palette = list->palette();
  palette.setColor(QPalette::Text, Qt::black);
  // The panel's white text would make the scroll bar's arrows white on a light button.
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::ButtonText, Qt::black);
  list->setPalette(palette);
  return list;
}

// Box 0's design place and size; box 12 sits in the second column at the same height.
const QRectF kFirstBox{600, 2880, 525, 255};
const QRectF kTwelfthBox{1560, 2880, 495, 255};

}  // namespace

// The palette is set before the controls are made so that they inherit it: white captions, black
// text on buttons.
TransitionsForm::TransitionsForm(QWidget* panel) : panel(panel) {
  QPalette white = panel->palette();
  white.setColor(QPalette::WindowText, Qt::white);
  white.setColor(QPalette::ButtonText, Qt::black);
  panel->setPalette(white);
  buildHeadingsAndPreview();
  buildDesignBoxes();
  buildButtons();
  buildTiming();
  previewStartPicture = artworkImage(Art::PreviewStart, designScale());
  previewEndPicture = artworkImage(Art::PreviewEnd, designScale());
  shrinkTextsToFit(panel);
}

void TransitionsForm::buildHeadingsAndPreview() {
  const QFont heading = designFont(DesignFace::MsSansSerif, 9.75, true);
  LabelTransitions = label(panel, "LabelTransitions", "TRANSITIONS", {360, 240, 2055, 255},
                           designFont(DesignFace::MsSansSerif, 12, true));
  LabelChoose = label(panel, "LabelChoose", "Choose the effects you want to use",
                      {360, 600, 2055, 495}, heading);
  LabelChoose->setWordWrap(true);
  LabelPreview = label(panel, "LabelPreview", "PREVIEW:", {600, 1150, 1455, 255}, heading);
  // The preview is a page view of its own that never takes the focus.
  previewView = named(new PageView(panel), "previewView", {600, 1440, 1455, 975});
  previewView->setFocusPolicy(Qt::NoFocus);
}

void TransitionsForm::buildDesignBoxes() {
  auto* first = named(new QCheckBox(" 0", panel), "CheckTransSelect0", kFirstBox);
  first->setFont(designFont(DesignFace::SmallFonts, 6.75));
  first->setFocusPolicy(Qt::NoFocus);
  // Stored before box 12 is made: copyOfFirstBox reads slot 0.
  CheckTransSelect[0] = first;
  // Box 12 keeps its design caption and has its box on the right.
  auto* twelfth = named(copyOfFirstBox(), "CheckTransSelect12", kTwelfthBox);
  twelfth->setText("12");
  twelfth->setLayoutDirection(Qt::RightToLeft);
  // The copy comes back hidden; box 12 is shown at once.
  twelfth->show();
  CheckTransSelect[12] = twelfth;
  LabelRandom = label(panel, "LabelRandom", "  Random", {2040, 0, 615, 255},
                      designFont(DesignFace::SmallFonts, 6.75), Qt::AlignLeft | Qt::AlignVCenter);
}

QCheckBox* TransitionsForm::copyOfFirstBox() const {
  const QCheckBox* first = CheckTransSelect[0];
  auto* box = new QCheckBox(panel);
  // Hidden until the caller has placed it.
  box->hide();
  box->setFont(first->font());
  box->setPalette(first->palette());
  box->setFocusPolicy(first->focusPolicy());
  // Starts on box 0's place; only the size matters, as the caller moves it.
  placeTwips(box, twipsGeometry(first));
  return box;
}

void TransitionsForm::buildButtons() {
  const QFont bold = designFont(DesignFace::MsSansSerif, 8.25, true);
  CommandSelectAll =
      named(new QPushButton("All", panel), "CommandSelectAll", {600, 6700, 735, 255});
  CommandSelectNone =
      named(new QPushButton("None", panel), "CommandSelectNone", {1320, 6700, 735, 255});
  for (QPushButton* button : {CommandSelectAll, CommandSelectNone}) {
    button->setFont(bold);
    button->setFocusPolicy(Qt::NoFocus);
  }
  // Its design height (135) is less than a line of its face; it gets one line.
  LabelClickOnTheNumbers = label(panel, "LabelClickOnTheNumbers", "Click on the numbers to select",
                                 {240, 8060, 2175, 165}, designFont(DesignFace::SmallFonts, 6.75));
}

void TransitionsForm::buildTiming() {
  const QFont plain = designFont(DesignFace::MsSansSerif, 8.25);
  LabelTiming = label(panel, "LabelTiming", "TIMING", {840, 7080, 975, 255},
                      designFont(DesignFace::MsSansSerif, 12, true));
  LabelPhotos = label(panel, "LabelPhotos", "Photos", {240, 7350, 855, 255}, plain);
  LabelTrans = label(panel, "LabelTrans", "Transitions", {1560, 7350, 855, 255}, plain);
  ListTiming = timingList(panel, "ListTiming", {240, 7600, 855, 420});
  ListTransitionTiming = timingList(panel, "ListTransitionTiming", {1560, 7600, 855, 420});
  LabelSecs = label(panel, "LabelSecs", "  Time   (secs)", {1080, 7600, 495, 375},
                    designFont(DesignFace::SmallFonts, 6.75));
  LabelSecs->setWordWrap(true);
  // Shown only when packForNarrowScreen puts it between the smaller lists.
  LabelSecs->hide();
  LabelSeconds = label(panel, "LabelSeconds", "SECONDS", {840, 8280, 975, 255}, plain);
  PictureTimingWarning =
      named(new TimingWarningBox(panel), "PictureTimingWarning", QRectF(layout::kTimingWarningBox));
  // Hidden until something shows it.
  PictureTimingWarning->hide();
}

void TransitionsForm::shrinkTimingWarning() {
  TimingWarningBox* box = PictureTimingWarning;
  // Height becomes three quarters: a 1000-twip box would be 750 high, then moved up 130.
  setHeightTwips(box, twipsGeometry(box).height() * 3 / 4);
  moveUpTwips(box, 130);
}

// Both columns move up by 400 and their pitch shrinks by 20; the buttons, the headings of
// the lists and the lists follow on, with smaller lists and the "Time (secs)" label between.
void TransitionsForm::packForNarrowScreen() {
  // Box i of the first column (0 to 11) moves up 400 + 20 i: box 0 by 400, box 11 by 620. The
  // second column (12 to 24) does the same from box 12, so box 24 moves up 640.
  for (int i = 0; i <= 11; ++i) moveUpTwips(CheckTransSelect[size_t(i)], 400 + 20 * i);
  for (int i = 0; i <= 12; ++i) moveUpTwips(CheckTransSelect[size_t(12 + i)], 400 + 20 * i);
  auto top = [](const QWidget* c) { return twipsGeometry(c).top(); };
  auto height = [](const QWidget* c) { return twipsGeometry(c).height(); };
  // Random sits 20 below the top of box 23, and All and None 50 below the bottom of box 24.
  setTopTwips(LabelRandom, top(CheckTransSelect[23]) + 20);
  setTopTwips(CommandSelectAll, top(CheckTransSelect[24]) + height(CheckTransSelect[24]) + 50);
  setTopTwips(CommandSelectNone, top(CommandSelectAll));
  // TIMING is hidden; the list headings come 30 below the buttons.
  LabelTiming->hide();
  setTopTwips(LabelPhotos, top(CommandSelectAll) + height(CommandSelectAll) + 30);
  setTopTwips(LabelTrans, top(LabelPhotos));
  for (QListWidget* list : {ListTiming, ListTransitionTiming}) {
    list->setFont(designFont(DesignFace::MsSansSerif, 8));
    setHeightTwips(list, 255);
    // Each list's top overlaps the bottom of its heading by 30, with a 255-high box for a single
    // 8-point entry.
    setTopTwips(list, top(LabelPhotos) + height(LabelPhotos) - 30);
  }
  // Starts 60 above the lists' top.
  setTopTwips(LabelSecs, top(ListTiming) - 60);
  LabelSecs->show();
}
