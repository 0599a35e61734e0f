// Opening a large folder in the folder chooser: reading it (on the chooser's reading thread)
// and the whole way from the request until both lists show it, which adds the filling of the
// lists on the interface thread.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include "dialogs/folderchooser.h"
#include "files/filelist.h"
#include "files/folderreader.h"

namespace {

// A folder of count empty picture files and a few subfolders, made once per count.
QString largeFolder(int count) {
  static QTemporaryDir root;
  const QString folder = root.path() + QString("/files%1").arg(count);
  if (QDir(folder).exists()) return folder;
  QDir().mkpath(folder);
  for (int i = 0; i < 10; ++i) QDir(folder).mkdir(QString("sub%1").arg(i));
  for (int i = 0; i < count; ++i) {
    QFile file(folder + QString("/IMG_%1.jpg").arg(i, 5, 10, QChar('0')));
    (void)file.open(QIODevice::WriteOnly);
  }
  return folder;
}

void BM_ReadFolderContents(benchmark::State& state) {
  const QString folder = largeFolder(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(readFolderContents(folder, kPictureListPattern));
}
BENCHMARK(BM_ReadFolderContents)->Arg(10000)->Unit(benchmark::kMillisecond);

// From showFolder until listsFilled. Less the reading above, what remains is the time the
// interface thread spends filling the lists.
void BM_ChooserShowsFolder(benchmark::State& state) {
  const QString folder = largeFolder(int(state.range(0)));
  FolderChooser chooser;
  chooser.show();
  for (auto _ : state) {
    QEventLoop loop;
    QObject::connect(&chooser, &FolderChooser::listsFilled, &loop, &QEventLoop::quit);
    chooser.showFolder(folder, kPictureListPattern);
    loop.exec();
  }
}
BENCHMARK(BM_ChooserShowsFolder)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
