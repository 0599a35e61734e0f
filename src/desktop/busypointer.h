#pragma once
// The busy pointer over every window of the program for as long as one lives: while a page of
// the index is drawn, a picture is turned, another folder is loaded.

#include <QCursor>
#include <QGuiApplication>

class BusyPointer {
 public:
  BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};
