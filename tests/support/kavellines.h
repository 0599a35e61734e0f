#pragma once
// The lines the program logs in its own category ("kavel"), collected while a KavelLines
// lives, from every thread; the category is on meanwhile, and its rules go back after.

#include <QLoggingCategory>
#include <QMutex>
#include <QStringList>

class KavelLines {
 public:
  KavelLines() {
    const QMutexLocker lock(&mutex());
    collected().clear();
    previous_ = qInstallMessageHandler(&record);
    QLoggingCategory::setFilterRules("kavel*=true");
  }
  ~KavelLines() {
    qInstallMessageHandler(previous_);
    QLoggingCategory::setFilterRules(QString());
  }
  KavelLines(const KavelLines&) = delete;
  KavelLines& operator=(const KavelLines&) = delete;

  QStringList lines() const {
    const QMutexLocker lock(&mutex());
    return collected();
  }
  // The lines that hold text.
  QStringList containing(const QString& text) const { return lines().filter(text); }

 private:
  static QMutex& mutex() {
    static QMutex m;
    return m;
  }
  static QStringList& collected() {
    static QStringList list;
    return list;
  }
  static void record(QtMsgType, const QMessageLogContext& context, const QString& text) {
    if (qstrcmp(context.category, "kavel") != 0) return;
    const QMutexLocker lock(&mutex());
    collected() << text;
  }

  QtMessageHandler previous_ = nullptr;
};
