// Turns one picture file for good by a quarter, as a click in the index's rotate mode does, and
// prints how it ended: for measuring a turn's time and memory as a process of its own (the
// benchmarks and the memory tests run it), and for trying a turn on a file by hand.
//
//   kavel-turn [--anticlockwise] [--quality N] [--progressive] FILE
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "files/filenames.h"
#include "rotation/pictureturn.h"

namespace {

const char* outcomeName(TurnOutcome outcome) {
  switch (outcome) {
    case TurnOutcome::Turned:
      return "turned";
    case TurnOutcome::ReadOnly:
      return "read-only";
    case TurnOutcome::Unreadable:
      return "unreadable";
    case TurnOutcome::Damaged:
      return "damaged";
    case TurnOutcome::Animated:
      return "animated";
    case TurnOutcome::NotTurnable:
      return "not-turnable";
    case TurnOutcome::TooLarge:
      return "too-large";
    case TurnOutcome::CannotCreate:
      return "cannot-create";
    case TurnOutcome::WriteFailed:
      return "write-failed";
    case TurnOutcome::NameTaken:
      return "name-taken";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  TurnRequest request;
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg(argv[i]);
    if (arg == "--anticlockwise")
      request.clockwise = false;
    else if (arg == "--progressive")
      request.progressive = true;
    else if (arg == "--quality" && i + 1 < argc)
      request.quality = QByteArray(argv[++i]).toInt();
    else
      request.path = decodedFileName(arg);  // the name's own bytes
  }
  if (request.path.isEmpty()) {
    std::fprintf(stderr,
                 "usage: kavel-turn [--anticlockwise] [--quality N] [--progressive] FILE\n");
    return 2;
  }
  const TurnResult result = turnPicture(request);
  std::printf(
      "%s%s\n", outcomeName(result.outcome),
      result.outcome == TurnOutcome::Turned ? (result.lossless ? " lossless" : " re-encoded") : "");
  return result.outcome == TurnOutcome::Turned ? 0 : 1;
}
