#pragma once
// The info line's strip over the bottom of the slide: one line of text, cut short with an
// ellipsis where it does not fit, on a band of the caption's colour. Clicks go through to the
// slide beneath, as on the rest of the page.

#include <QWidget>

class InfoBar : public QWidget {
  Q_OBJECT
 public:
  explicit InfoBar(QWidget* slide);

  // Shows text along the bottom edge of the slide, in back and fore.
  void showText(const QString& text, const QColor& back, const QColor& fore);
  QString text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();

  QString text_;
  QColor back_;
  QColor fore_;
};
