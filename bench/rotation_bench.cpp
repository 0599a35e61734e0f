// Turning a 48-megapixel photo for good, each way as a process of its own (kavel-turn, or
// jpegtran for comparison), so that the peak memory is the turn's alone: without loss (its
// blocks moved), re-encoded at a chosen quality, and jpegtran's lossless turn of the same file.
// Time is the wall clock of the whole process; peak memory its maximum resident size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "photos.h"

namespace {

QTemporaryDir& benchFolder() {
  static QTemporaryDir folder;
  return folder;
}

QString photo48() {
  return makeBenchPhoto(benchFolder().path(), 8000, 6000, false);
}

// Runs the program with its arguments, the output thrown away; the child's peak resident
// size in kilobytes, or -1 when it failed.
long runMeasured(const QByteArray& program, const QList<QByteArray>& arguments) {
  const pid_t child = fork();
  if (child == 0) {
    std::vector<char*> argv{const_cast<char*>(program.constData())};
    for (const QByteArray& a : arguments) argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    if (!freopen("/dev/null", "w", stdout)) _exit(127);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return -1;
  return usage.ru_maxrss;
}

QByteArray turnTool() {
  return QFile::encodeName(QCoreApplication::applicationDirPath() + "/kavel-turn");
}

// The photo copied afresh, so every run turns the same file the same way.
QByteArray freshCopy() {
  const QString copy = benchFolder().path() + "/turned.jpg";
  QFile::remove(copy);
  QFile::copy(photo48(), copy);
  return QFile::encodeName(copy);
}

void measure(benchmark::State& state, const QByteArray& program,
             const std::function<QList<QByteArray>(const QByteArray&)>& arguments) {
  long peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QByteArray file = freshCopy();
    state.ResumeTiming();
    const long kilobytes = runMeasured(program, arguments(file));
    if (kilobytes < 0) {
      state.SkipWithError("the turn failed");
      return;
    }
    peak = std::max(peak, kilobytes);
  }
  state.counters["peak_MB"] = double(peak) / 1024;
}

// Arg: 0 in one scan, 1 progressive.
void BM_LosslessTurn48(benchmark::State& state) {
  const bool progressive = state.range(0) != 0;
  measure(state, turnTool(), [&](const QByteArray& file) {
    return progressive ? QList<QByteArray>{"--progressive", file} : QList<QByteArray>{file};
  });
}
BENCHMARK(BM_LosslessTurn48)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_ReencodeTurn48(benchmark::State& state) {
  measure(state, turnTool(), [](const QByteArray& file) {
    return QList<QByteArray>{"--quality", "100", file};
  });
}
BENCHMARK(BM_ReencodeTurn48)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_JpegtranTurn48(benchmark::State& state) {
  const QByteArray out = QFile::encodeName(benchFolder().path() + "/jpegtran.jpg");
  measure(state, "jpegtran", [&](const QByteArray& file) {
    return QList<QByteArray>{"-rotate", "90", "-copy", "all", "-outfile", out, file};
  });
}
BENCHMARK(BM_JpegtranTurn48)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
