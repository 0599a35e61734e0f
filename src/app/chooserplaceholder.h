#pragma once
// Until the folder chooser is built, "load other pictures" opens its empty window, which
// Escape or a click closes again.

#include <QObject>
#include <functional>

class QWidget;

class ChooserPlaceholder : public QObject {
 public:
  // closed runs once the window has been closed by Escape or a click.
  ChooserPlaceholder(QWidget& window, std::function<void()> closed);

  // Shows the empty window in the middle of the screen, in front.
  void open();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  std::function<void()> closed_;
};
