#pragma once
// The timing warning: a box over the transitions panel's check boxes that prints its eleven
// lines in the colours it is given, and reports the mouse passing over it.

#include <QStringList>
#include <QWidget>

// The warning's lines, top to bottom; blanks at the start of a line are part of it.
QStringList timingWarningLines();

class TimingWarningBox : public QWidget {
  Q_OBJECT
 public:
  explicit TimingWarningBox(QWidget* parent = nullptr);

  // Clears the box to the background and prints the lines in the text colour.
  void printWarning(const QColor& background, const QColor& text);
  QColor background() const { return background_; }
  QColor textColour() const { return text_; }

 signals:
  void mouseMoved();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;

 private:
  QColor background_ = Qt::white;
  QColor text_ = Qt::red;
};
