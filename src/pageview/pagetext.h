#pragma once
// What the page view understands of a page: its Page-Enter effect and its first image.

#include <QString>
#include <optional>

struct PageEffect {
  int transition = 0;    // 0 to 23 reveal, 24 blend
  double seconds = 0.0;  // duration
};

struct PageContent {
  std::optional<PageEffect> effect;
  QString imagePath;  // empty when the page shows no image
};

// Tolerates any white space, line breaks and letter case; what it does not understand is
// left out, never an error. The effect is read from the page's head only.
PageContent parsePage(const QString& text);

// "file://" + path or a plain path, to a plain path.
QString pathFromAddress(const QString& address);
