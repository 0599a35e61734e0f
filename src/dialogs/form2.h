#pragma once
// The reminder window shown at start-up.

#include <QWidget>

class Form2 : public QWidget {
  Q_OBJECT
 public:
  Form2();
};
