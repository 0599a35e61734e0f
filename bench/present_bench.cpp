// Presenting a picture on the slide: load, compose, write the bitmap and the page, navigate;
// and the composer as a command, side by side with vipsthumbnail on the same photo.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <map>
#include <memory>

#include "app/program.h"
#include "app/startup.h"
#include "photos.h"
#include "slide/slide.h"
#include "support/scriptedplatform.h"

namespace {

QTemporaryDir& benchFolder() {
  static QTemporaryDir folder;
  return folder;
}

QString photo(int w, int h, bool progressive) {
  return makeBenchPhoto(benchFolder().path(), w, h, progressive);
}

// One started program per screen size, over an empty folder.
struct Presenter {
  ScriptedPlatform platform;
  std::unique_ptr<Program> program;
  explicit Presenter(int screenWidth) {
    const QString root = benchFolder().path() + QString("/screen%1").arg(screenWidth);
    QDir().mkpath(root + "/home");
    QDir().mkpath(root + "/program");
    // A user who switched the reminder off: start-up does not wait for it.
    const Paths paths(root + "/home");
    QDir().mkpath(paths.dataFolder());
    (void)QFile(paths.reminderFlag()).open(QIODevice::WriteOnly);
    platform.screen = screenWidth == 1024 ? QSize(1024, 768) : QSize(800, 600);
    program = std::make_unique<Program>(platform, Paths(root + "/home"), root + "/program");
    program->startup->LoadMainWindow();
  }
};

Presenter& presenter(int screenWidth) {
  static std::map<int, std::unique_ptr<Presenter>> presenters;
  auto& p = presenters[screenWidth];
  if (!p) p = std::make_unique<Presenter>(screenWidth);
  return *p;
}

// Args: photo width, photo height, progressive (0/1), screen width (800 or 1024).
void BM_PresentPicture(benchmark::State& state) {
  const QString path = photo(int(state.range(0)), int(state.range(1)), state.range(2) != 0);
  Program& program = *presenter(int(state.range(3))).program;
  program.state.CurrentPicturePath = path;
  program.state.UseTransition = false;
  for (auto _ : state) program.slide->PresentPicture();
}
BENCHMARK(BM_PresentPicture)
    ->ArgNames({"photoW", "photoH", "progressive", "screenW"})
    ->ArgsProduct({{2560}, {1600}, {0, 1}, {800, 1024}})
    ->ArgsProduct({{5120}, {2880}, {0, 1}, {800, 1024}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Whole processes, as a user would time them. Arg: progressive (0/1).
void runCommand(benchmark::State& state, const QString& command) {
  const QByteArray line = command.toLocal8Bit();
  for (auto _ : state)
    if (std::system(line.constData()) != 0) state.SkipWithError("command failed");
}

void BM_ComposeCommand_kavel(benchmark::State& state) {
  const QString in = photo(5120, 2880, state.range(0) != 0);
  const QString tool = QCoreApplication::applicationDirPath() + "/kavel-compose";
  runCommand(state, QString("'%1' '%2' 1024x768 '%3/out.bmp'").arg(tool, in, benchFolder().path()));
}
void BM_ComposeCommand_vipsthumbnail(benchmark::State& state) {
  const QString in = photo(5120, 2880, state.range(0) != 0);
  runCommand(state,
             QString("vipsthumbnail -s 997x747 '%1' -o '%2/tn.jpg'").arg(in, benchFolder().path()));
}
BENCHMARK(BM_ComposeCommand_kavel)
    ->ArgName("progressive")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ComposeCommand_vipsthumbnail)
    ->ArgName("progressive")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
