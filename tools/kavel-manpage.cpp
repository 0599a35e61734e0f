// Makes the man page from its template and the texts --help prints (app/usage.h), so the two
// always agree.
//   kavel-manpage TEMPLATE OUTPUT
#include <QFile>
#include <cstdio>

#include "app/usage.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: kavel-manpage TEMPLATE OUTPUT\n", stderr);
    return 2;
  }
  QFile in(QString::fromLocal8Bit(argv[1]));
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "kavel-manpage: cannot read %s\n", argv[1]);
    return 1;
  }
  const QByteArray page = usage::manPage(QString::fromUtf8(in.readAll())).toUtf8();
  QFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(page) != page.size()) {
    std::fprintf(stderr, "kavel-manpage: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
