// A library of 50,000 pictures in 500 folders (empty files: the walk reads names, not
// pictures): walking it whole, reading its first folder, and the memory the list takes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>

#include "files/filenames.h"
#include "files/picturetree.h"

namespace {

QString library() {
  static QTemporaryDir root;
  static bool made = false;
  const QString top = root.path() + "/library";
  if (made) return top;
  const QByteArray base = encodedPath(top);
  ::mkdir(base.constData(), 0755);
  for (int f = 0; f < 500; ++f) {
    const QByteArray folder = base + "/" + QByteArray::number(2000 + f / 12) + "-" +
                              QByteArray::number(f % 12 + 1).rightJustified(2, '0');
    ::mkdir(folder.constData(), 0755);
    for (int i = 0; i < 100; ++i) {
      const QByteArray name = folder + "/IMG_" + QByteArray::number(f * 100 + i) + ".JPG";
      const int fd = ::open(name.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
      if (fd >= 0) ::close(fd);
    }
  }
  made = true;
  return top;
}

void BM_ListPictureTree50k(benchmark::State& state) {
  const QString top = library();
  size_t listed = 0;
  for (auto _ : state) listed = size_t(listPictureTree(top, QString()).size());
  state.counters["pictures"] = double(listed);
}
BENCHMARK(BM_ListPictureTree50k)->Unit(benchmark::kMillisecond);

// What the show waits for before its first picture: the top folder and the first that holds
// pictures.
void BM_FirstFolderOfTree50k(benchmark::State& state) {
  const QString top = library();
  for (auto _ : state)
    walkPictureTree(top, QString(),
                    [](const PictureTreeFolder& folder) { return folder.pictures.isEmpty(); });
}
BENCHMARK(BM_FirstFolderOfTree50k)->Unit(benchmark::kMicrosecond);

// The heap the list holds once walked: the names and the list around them.
void BM_MemoryOfTreeList50k(benchmark::State& state) {
  const QString top = library();
  double bytes = 0;
  for (auto _ : state) {
    const size_t before = mallinfo2().uordblks;
    QStringList list = listPictureTree(top, QString());
    bytes = double(mallinfo2().uordblks - before);
    benchmark::DoNotOptimize(list);
  }
  state.counters["list_MB"] = bytes / (1024.0 * 1024.0);
  state.counters["bytes_per_picture"] = bytes / 50000.0;
}
BENCHMARK(BM_MemoryOfTreeList50k)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
