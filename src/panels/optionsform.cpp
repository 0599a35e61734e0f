/*
 * Builds the options panel from tables. There are four groups, each a centred heading over a
 * light-yellow box of option buttons, then the global default button, then a fifth group of check
 * boxes. optionsLayout works out every vertical position in twips from a single row pitch, and
 * place applies it. The form can therefore be laid out again at another pitch without building it
 * again. nameControls copies the built controls into the named members once the arrays are filled.
 */
#include "panels/optionsform.h"

#include "core/twipsgeometry.h"
#include "look/designfonts.h"

namespace {

// All distances are in twips. Every group shares this left edge and width.
constexpr int kBoxLeft = 180;
constexpr int kBoxWidth = 2415;
constexpr int kFirstBoxTop = 840;
constexpr int kHeadingAboveBox = 240;
constexpr int kGapBelowBox = 240;
constexpr int kButtonBelowBox = 360;
constexpr int kButtonHeight = 375;
constexpr int kHeadingHeight = 255;
constexpr int kOptionLeft = 120;  // inside its box
constexpr QRgb kBoxColour = 0xFFFFFFC0;

struct GroupDesign {
  const char* name;
  const char* heading;
  const char* box;
  // The number of option rows; with the row pitch it sets the box height.
  int rows;
};
// The four groups, top to bottom; their buttons follow in OptionButton's order.
constexpr GroupDesign kGroups[] = {
    {"LabelStartup", "STARTUP PICTURES", "PictureStartup", 2},
    {"LabelStretching", "STRETCHING", "PictureStretching", 2},
    {"LabelTransitionalEffects", "TRANSITIONAL EFFECTS", "PictureTransitionalEffects", 4},
    {"LabelSettingsOnExit", "SETTINGS ON EXIT", "PictureSettingsOnExit", 3},
};

struct OptionDesign {
  const char* name;
  const char* caption;
  int group;
};
// One entry per button, in OptionButton's order. group is an index into kGroups and picks the box
// the button is made in.
constexpr OptionDesign kOptions[] = {
    {"OptionProgramFolder", "Program folder", 0},
    {"OptionLastFolderUsed", "Last other folder used ", 0},
    {"OptionStretchYes", "Stretch pictures", 1},
    {"OptionStretchNo", "Do not stretch pictures", 1},
    {"OptionTransScreensaverOnly", "Screensaver only", 2},
    {"OptionTransBoth", "Both screensaver and rerivaded", 2},
    {"OptionTransSlidesOnly", "Rerivaded only", 2},
    {"OptionTransNone", "None", 2},
    {"OptionLeave", "Maintain current", 3},
    {"OptionRestorePrevious", "Restore previous", 3},
    {"OptionClear", "Clear", 3},
};

struct TickDesign {
  const char* name;
  const char* caption;
};
// The check boxes under the button, in OptionTick's order.
constexpr TickDesign kTicks[] = {
    {"CheckIncludeSubfolders", "Include subfolders"},
    {"CheckShuffle", "Shuffle"},
};

QLabel* heading(QWidget* panel, const char* name, const char* text, const QFont& font) {
  auto* label = new QLabel(QString::fromLatin1(text), panel);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

// Each group takes its rows times the pitch, then 240 below its box and 240 for the next heading.
// The button and the tick group follow below the last box.
OptionsLayout optionsLayout(int rowPitch) {
  // Value-initialised, so every array starts at zero.
  OptionsLayout l{};
  l.rowPitch = rowPitch;
  int top = kFirstBoxTop;
  for (size_t g = 0; g < 4; ++g) {
    l.boxTop[g] = top;
    l.headingTop[g] = top - kHeadingAboveBox;
    l.boxHeight[g] = kGroups[g].rows * rowPitch;
    // With a pitch of 240, the box tops run 840, 1800, 2760 and 4200. From 2760, group 2's
    // 960-twip box plus 480 takes the next top to 4200.
    top += l.boxHeight[g] + kGapBelowBox + kHeadingAboveBox;
  }
  // Continuing that example, group 3's box is 720 high, so the button sits at 4200 + 720 + 360 =
  // 5280.
  l.buttonTop = l.boxTop[3] + l.boxHeight[3] + kButtonBelowBox;
  l.ticksHeadingTop = l.buttonTop + kButtonHeight + kGapBelowBox;
  // In the same example the tick heading sits at 5280 + 375 + 240 = 5895, and its box at 6135.
  l.ticksBoxTop = l.ticksHeadingTop + kHeadingAboveBox;
  // Two check boxes, so the box is two rows high: 480 twips at a pitch of 240.
  l.ticksBoxHeight = int(std::size(kTicks)) * rowPitch;
  return l;
}

OptionsForm::OptionsForm(QWidget* panel) : panel(panel) {
  LabelOptions = heading(panel, "LabelOptions", "OPTIONS", designFont(DesignFace::Arial, 12, true));
  placeTwips(LabelOptions, QRectF(kBoxLeft, 120, kBoxWidth, 300));
  buildGroups();
  CommandSetUniversal = new QPushButton("SET AS GLOBAL DEFAULT", panel);
  CommandSetUniversal->setObjectName("CommandSetUniversal");
  CommandSetUniversal->setFont(designFont(DesignFace::SmallFonts, 6.75));
  CommandSetUniversal->setFocusPolicy(Qt::NoFocus);
  buildTicks();
  nameControls();
  // Placement waits until every control exists, because place also moves the button and the tick
  // group's heading and box.
  place(optionsLayout(kOptionRowPitch));
  // Shrinking runs after placement, so texts are fitted to their final sizes.
  shrinkTextsToFit(panel);
}

// Each group's heading and light-yellow box, and the option buttons in the boxes; buttons in
// one box exclude each other.
void OptionsForm::buildGroups() {
  const QFont headingFont = designFont(DesignFace::Arial, 9, true);
  const QFont small = designFont(DesignFace::SmallFonts, 6.75);
  // Copied from the panel, so only the window colour differs from the panel's other roles.
  QPalette yellow = panel->palette();
  yellow.setColor(QPalette::Window, QColor::fromRgb(kBoxColour));
  for (size_t g = 0; g < 4; ++g) {
    headings_[g] = heading(panel, kGroups[g].name, kGroups[g].heading, headingFont);
    boxes_[g] = new QFrame(panel);
    boxes_[g]->setObjectName(QString::fromLatin1(kGroups[g].box));
    // Without auto-fill, the yellow window colour would not be painted behind the buttons.
    boxes_[g]->setAutoFillBackground(true);
    boxes_[g]->setPalette(yellow);
  }
  for (size_t i = 0; i < options_.size(); ++i) {
    options_[i] = new QRadioButton(QString::fromLatin1(kOptions[i].caption),
                                   boxes_[size_t(kOptions[i].group)]);
    options_[i]->setObjectName(QString::fromLatin1(kOptions[i].name));
    options_[i]->setFont(small);
    options_[i]->setFocusPolicy(Qt::NoFocus);  // the keys stay with the slide
  }
  // The design's choices, until the settings readers select the saved ones.
  for (OptionButton b : {OptionButton::OptionProgramFolder, OptionButton::OptionStretchYes,
                         OptionButton::OptionTransScreensaverOnly, OptionButton::OptionLeave})
    option(b)->setChecked(true);
}

// A group like the others, below the button: a heading and a light-yellow box, holding check
// boxes, each a choice of its own.
void OptionsForm::buildTicks() {
  LabelPictures =
      heading(panel, "LabelPictures", "PICTURES", designFont(DesignFace::Arial, 9, true));
  PicturePictures = new QFrame(panel);
  PicturePictures->setObjectName("PicturePictures");
  PicturePictures->setAutoFillBackground(true);
  // Takes its yellow from the first group's box, so buildGroups must already have run.
  PicturePictures->setPalette(boxes_[0]->palette());
  for (size_t i = 0; i < ticks_.size(); ++i) {
    ticks_[i] = new QCheckBox(QString::fromLatin1(kTicks[i].caption), PicturePictures);
    ticks_[i]->setObjectName(QString::fromLatin1(kTicks[i].name));
    ticks_[i]->setFont(designFont(DesignFace::SmallFonts, 6.75));
    ticks_[i]->setFocusPolicy(Qt::NoFocus);
  }
  // tick can only find the boxes once the loop above has filled ticks_.
  CheckIncludeSubfolders = tick(OptionTick::CheckIncludeSubfolders);
  CheckShuffle = tick(OptionTick::CheckShuffle);
}

void OptionsForm::nameControls() {
  LabelStartup = headings_[0];
  LabelStretching = headings_[1];
  LabelTransitionalEffects = headings_[2];
  LabelSettingsOnExit = headings_[3];
  PictureStartup = boxes_[0];
  PictureStretching = boxes_[1];
  PictureTransitionalEffects = boxes_[2];
  PictureSettingsOnExit = boxes_[3];
  using B = OptionButton;
  OptionProgramFolder = option(B::OptionProgramFolder);
  OptionLastFolderUsed = option(B::OptionLastFolderUsed);
  OptionStretchYes = option(B::OptionStretchYes);
  OptionStretchNo = option(B::OptionStretchNo);
  OptionTransScreensaverOnly = option(B::OptionTransScreensaverOnly);
  OptionTransBoth = option(B::OptionTransBoth);
  OptionTransSlidesOnly = option(B::OptionTransSlidesOnly);
  OptionTransNone = option(B::OptionTransNone);
  OptionLeave = option(B::OptionLeave);
  OptionRestorePrevious = option(B::OptionRestorePrevious);
  OptionClear = option(B::OptionClear);
}

void OptionsForm::place(const OptionsLayout& l) {
  // Counts the buttons already placed in each group. Each button goes one pitch below the last one
  // in its box, starting at the box's top.
  std::array<int, 4> row{};
  for (size_t i = 0; i < options_.size(); ++i) {
    const size_t g = size_t(kOptions[i].group);
    // Positions are inside the button's box. OptionTransSlidesOnly is the third button of group 2,
    // so its top is 2 * pitch. The width is 2415 - 120 - 60 = 2235, which leaves 60 twips at the
    // box's right.
    placeTwips(options_[i], QRectF(kOptionLeft, row[g]++ * l.rowPitch, kBoxWidth - kOptionLeft - 60,
                                   l.rowPitch));
  }
  for (size_t g = 0; g < 4; ++g) {
    placeTwips(headings_[g], QRectF(kBoxLeft, l.headingTop[g], kBoxWidth, kHeadingHeight));
    placeTwips(boxes_[g], QRectF(kBoxLeft, l.boxTop[g], kBoxWidth, l.boxHeight[g]));
  }
  placeTwips(CommandSetUniversal, QRectF(kBoxLeft, l.buttonTop, kBoxWidth, kButtonHeight));
  placeTwips(LabelPictures, QRectF(kBoxLeft, l.ticksHeadingTop, kBoxWidth, kHeadingHeight));
  placeTwips(PicturePictures, QRectF(kBoxLeft, l.ticksBoxTop, kBoxWidth, l.ticksBoxHeight));
  // Placed inside PicturePictures, one row per box from its top.
  for (size_t i = 0; i < ticks_.size(); ++i)
    placeTwips(ticks_[i],
               QRectF(kOptionLeft, int(i) * l.rowPitch, kBoxWidth - kOptionLeft - 60, l.rowPitch));
}
