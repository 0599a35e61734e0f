#include <gtest/gtest.h>

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include "picture/pictureloader.h"
#include "support/fixtures.h"
#include "writers/bmpwriter.h"

namespace {

// Collects the lines of the kavel category while it lives, and puts the rules back after.
class KavelLines {
 public:
  KavelLines() : previous_(qInstallMessageHandler(&record)) { lines().clear(); }
  ~KavelLines() {
    qInstallMessageHandler(previous_);
    QLoggingCategory::setFilterRules(QString());
  }
  static QStringList& lines() {
    static QStringList list;
    return list;
  }

 private:
  static void record(QtMsgType, const QMessageLogContext& context, const QString& text) {
    if (qstrcmp(context.category, "kavel") == 0) lines() << text;
  }
  QtMessageHandler previous_;
};

}  // namespace

TEST(KavelLog, SilentUnlessTurnedOnAndThenNamesWhatFailed) {
  QTemporaryDir dir;
  const QString missing = dir.path() + "/missing.jpg";
  // A path under a regular file cannot be written, even by root.
  fixtures::writeAll(dir.path() + "/plain", "x");
  QFile unwritable(dir.path() + "/plain/slide.bmp");
  const QImage picture = fixtures::flatPicture({8, 8}, Qt::red);
  KavelLines log;

  if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) {  // the developer's rules come first
    EXPECT_TRUE(loadPicture(missing).isNull());
    EXPECT_FALSE(writeBmp(unwritable, picture));
    EXPECT_TRUE(KavelLines::lines().isEmpty()) << KavelLines::lines().join('\n').toStdString();
  }

  QLoggingCategory::setFilterRules("kavel*=true");
  KavelLines::lines().clear();
  EXPECT_TRUE(loadPicture(missing).isNull());
  EXPECT_FALSE(writeBmp(unwritable, picture));
  ASSERT_EQ(KavelLines::lines().size(), 2);
  EXPECT_TRUE(KavelLines::lines()[0].contains("missing.jpg"));
  EXPECT_TRUE(KavelLines::lines()[1].contains("slide.bmp"));
}
