#pragma once
// The text of the pages the program writes for its page views.

#include <QString>

// The slide form of the transition line, with its line end; empty above 24.
QString slideTransitionPart(int transition, int seconds);
// The preview form: the reveal line split before its number, or the blend line; empty above 24.
QString previewTransitionPart(int transition);
// A whole page showing bitmapPath, with the given transition part (may be empty), ready to be
// written as it is (the final line end included).
QString pageText(const QString& transitionPart, const QString& bitmapPath);
// The whole blank page, final line end included.
QString blankPageText();
// The line over the blank page of a folder with no picture to show.
QString noPicturesLine();
