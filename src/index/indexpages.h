#pragma once
// Pages of the thumbnail index: sixteen slots to a page in four rows, where each slot and its
// caption sit on the page panel, and how a caption is shortened. Pure functions, twips.

#include <QPoint>
#include <QRect>
#include <QString>

constexpr int kSlotsPerPage = 16;
constexpr int kSlotsPerRow = 4;

// Pages needed for a number of pictures; an empty folder still has its one page.
int thumbnailPageCount(int pictures);

// The 0-based picture entry shown in slot (1..16) of page (1-based).
int pictureOfSlot(int page, int slot);

// Where slot (1..16) lies on the page panel, and where its caption starts.
QRect slotRect(int slot);
QPoint captionPosition(int slot);

// The page a key of the index turns to from page: PageDown and PageUp one page on or back,
// Home and End the first and the last; any other key leaves it where it is.
int pageAfterKey(int page, int pageCount, int key);
// The line under the page: "page 3 of 12".
QString pageLine(int page, int pageCount);

// The caption of a picture: its file name; a name of 31 characters or more is cut to its first
// 23, "***" and its last 4, so the extension stays readable. What would not be seen as itself
// (a newline, a right-to-left override) is shown so that it is (displayPath).
QString thumbnailCaption(const QString& fileName);
// The widest a caption may be drawn: one wider is elided, so that it never reaches the next.
int captionWidthLimit();
