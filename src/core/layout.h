#pragma once
// Every design constant of the program, in one table, and the layout of the slide area that
// start-up, the edge tracking and the panels share. Lengths are twips (15 to a pixel) unless
// the name says otherwise.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace layout {

// The program as the desktop knows it: its command, desktop entry and icon name, and version.
inline const QString kProgramName = QStringLiteral("kavel");
inline const QString kProgramVersion = QStringLiteral(KAVEL_VERSION);

// The main window
inline const QString kWindowTitle = QStringLiteral("Quorvex Rerivaded Screensaver");
constexpr int kMarginX = 180;  // left and right of the slide
constexpr int kMarginY = 210;  // above the slide; the caption strip below it is as high
// Screen widths the panels are laid out for: 640, 800 and 1024 pixels.
constexpr int kScreenWidth640 = 9600;
constexpr int kScreenWidth800 = 12000;
constexpr int kScreenWidth1024 = 15360;
// The "Please wait..." box sits this far inside the slide's top-left corner.
constexpr QPoint kHourGlassOffset{50, 30};

// The flap panels
constexpr int kPanelSize = 2775;  // width of the side flaps, height of the help flap
// Their design colours, as colour values (red in the low byte).
constexpr int kHelpPanelColour = 0x800000;         // dark blue
constexpr int kTransitionsPanelColour = 0x8080FF;  // red 255, green 128, blue 128
constexpr int kOptionsPanelColour = 0xFFFFFF;      // white
// The timing warning inside the transitions panel: left, top, width, height.
constexpr QRect kTimingWarningBox{120, 2640, 2535, 4365};

// Timers
constexpr int kTickMs = 100;  // the mouse poller and the preview timer; the show counts in ticks
constexpr int kPointerRestMs = 2000;  // the show hides a pointer that stood still this long
// A transition preview shows its start picture this long before the effect plays.
constexpr int kPreviewWaitMs = 1000;
// Each of the two colourings of the flashing timing warning lasts this long.
constexpr int kWarningFlashPhaseMs = 250;

// The timing lists hold the seconds from 60 down to 1.
constexpr int kLongestTimingSeconds = 60;

// Transitions: 0-22 reveals, 23 a random reveal, 24 the blend.
constexpr int kTransitionCount = 25;

// Mouse wheel: one notch in Qt's eighths of a degree; the wheel over the slide steps once a notch.
constexpr int kWheelNotch = 120;

// Keyboard
// Where the C key sends the cursor (pixels); the window system keeps it in the corner.
constexpr QPoint kParkingPixel{2000, 2000};
// How long the help toggle lets a moved cursor settle before the poller looks again.
constexpr int kCursorSettleMs = 150;

// The thumbnail index window
constexpr QSize kThumbBox{2000, 1500};  // one thumbnail, 133 x 100 design pixels
constexpr int kThumbPageWidth = 9600;
constexpr int kThumbPageHeight = 7200;
constexpr int kThumbScrollTop = 120;  // the scroll bar inside the page area
constexpr int kThumbScrollHeight = 6840;
constexpr int kThumbScrollBarWidth = 255;
constexpr int kThumbScrollRightGap = 50;  // between the scroll bar and the page's right edge
constexpr int kRotateStripHeight = 975;   // the strip under the page area
// The controls inside the rotate strip: left, top, width, height.
constexpr QRect kRotateCheckBox{240, 120, 5535, 375};
constexpr QRect kClockwiseOption{5400, 120, 1335, 255};
constexpr QRect kAnticlockwiseOption{5400, 480, 1335, 255};
constexpr QRect kQualityLabel{600, 480, 615, 255};
constexpr QRect kQualitySlider{1200, 480, 3135, 255};
constexpr QRect kQualityNumber{4440, 480, 300, 195};
constexpr QRect kProgressiveCheckBox{7200, 240, 1185, 195};
// JPEG quality (0 to 100): where the slider starts, and what is written until it first moves.
constexpr int kQualitySliderStart = 50;
constexpr int kQualityBeforeSliderMoves = 100;
// Colour values of the index window and its strip in and out of rotate mode.
constexpr int kRotateModeColour = 255;  // red
constexpr int kIndexWindowColour = 0;   // black

// The dialogs, inner size; both are centred on the screen.
constexpr QSize kReminderSize{4830, 5475};
constexpr QSize kFolderChooserSize{5130, 6795};

// The slide area of a screen, in twips: the screen less the margins on every side.
struct SlideArea {
  int left, top, width, height;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
};
SlideArea slideArea(int screenWidth, int screenHeight);

// Where the widgets of the main window go, in pixels, for a slide area.
struct MainWindowLayout {
  QRect slide;
  QRect caption;          // under the slide, the bottom margin high
  QRect helpFlap;         // along the bottom of the slide
  QRect transitionsFlap;  // along its right side
  QRect optionsFlap;      // along its left side
  QPoint hourGlass;       // top-left corner of the "Please wait..." box
};
MainWindowLayout mainWindowLayout(const SlideArea& area);

}  // namespace layout
