#include "app/commandline.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include "core/layout.h"

namespace {

const QString kDescription = QStringLiteral(
    "Shows the pictures of a folder one at a time over the whole screen.\n"
    "Without a path it shows the folder its settings name. A folder or picture given here is\n"
    "shown for this run only and is not remembered.\n"
    "Keys: Right/Left step, S starts and stops the slide show, F1 help, Esc ends.");

CommandLineAnswer refuse(const QString& why) {
  CommandLineAnswer answer;
  answer.exitStatus = 2;
  answer.err = layout::kProgramName + ": " + why + "\n";
  return answer;
}

CommandLineAnswer finish(const QString& text) {
  CommandLineAnswer answer;
  answer.exitStatus = 0;
  answer.out = text;
  return answer;
}

}  // namespace

CommandLineAnswer readCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(kDescription);
  // Our own help option: Qt's adds --help-all, which lists Qt options this program refuses.
  const QCommandLineOption help({"h", "help"}, "Shows this help and exits.");
  const QCommandLineOption version({"v", "version"}, "Shows the version and exits.");
  parser.addOption(help);
  parser.addOption(version);
  parser.addPositionalArgument("path", "A folder to show, or a picture to start at.",
                               "[FOLDER | PICTURE]");

  if (!parser.parse(arguments)) return refuse(parser.errorText());
  if (parser.isSet(help)) return finish(parser.helpText());
  if (parser.isSet(version))
    return finish(layout::kProgramName + " " + layout::kProgramVersion + "\n");

  const QStringList paths = parser.positionalArguments();
  if (paths.size() > 1)
    return refuse("give one folder or picture, not " + QString::number(paths.size()));
  CommandLineAnswer answer;
  if (paths.isEmpty()) return answer;
  const QFileInfo given(paths.first());
  if (paths.first().isEmpty() || !given.exists())
    return refuse("no such folder or picture: " + paths.first());
  answer.open.path = QDir::cleanPath(given.absoluteFilePath());
  answer.open.isFolder = given.isDir();
  return answer;
}
