// Makes the picture corpus that the program is tried on: kavel-corpus FOLDER [--normal] [--big]
// writes the hostile files (or, with --normal, ordinary photos; --big adds 48- and
// 100-megapixel ones) into FOLDER and prints one line per entry: what the program should
// make of it, its colour and its name in hex (names need not be valid UTF-8).
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "corpus/corpus.h"

namespace {

const char* expectWord(corpus::Expect e) {
  switch (e) {
    case corpus::Expect::Shows:
      return "shows";
    case corpus::Expect::Unreadable:
      return "unreadable";
    case corpus::Expect::Partial:
      return "partial";
    case corpus::Expect::Unlisted:
      return "unlisted";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  const bool normal = args.removeAll("--normal") > 0;
  const bool big = args.removeAll("--big") > 0;
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: kavel-corpus FOLDER [--normal] [--big]\n");
    return 2;
  }
  const QString folder = args.first();
  const QList<corpus::Entry> entries = normal ? corpus::makeNormal(folder, big, 60)
                                              : corpus::makeHostile(folder, folder + ".outside");
  for (const corpus::Entry& e : entries)
    std::printf("%s\t%06x\t%s\n", expectWord(e.expect), unsigned(e.colour & 0xFFFFFF),
                e.name.toHex().constData());
  return 0;
}
