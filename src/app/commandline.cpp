/*
 * Turns the argument list and an environment snapshot into one answer. That answer is either an
 * exit status with text to print, or the folder or picture to open with its options, monitor
 * number and screen saver target. readCommandLine checks, in order, the parse, help and version,
 * the screen number, the window id or root mode, Wayland and finally the path. It returns at the
 * first refusal. fromSystem reads the environment separately, so readCommandLine itself only sees
 * the values it is given.
 */
#include "app/commandline.h"

#include <QCommandLineParser>

#include "app/usage.h"
#include "core/layout.h"
#include "desktop/foreignwindow.h"
#include "files/filenames.h"
#include "files/filesystem.h"

namespace {

// Exit status 2, with the reason on the error text, prefixed by the program's name.
CommandLineAnswer refuse(const QString& why) {
  CommandLineAnswer answer;
  answer.exitStatus = 2;
  answer.err = layout::kProgramName + ": " + why + "\n";
  return answer;
}

// Exit status 0, with the text for standard output; used for help and version.
CommandLineAnswer finish(const QString& text) {
  CommandLineAnswer answer;
  answer.exitStatus = 0;
  answer.out = text;
  return answer;
}

}  // namespace

CommandLineEnvironment CommandLineEnvironment::fromSystem() {
  CommandLineEnvironment environment;
  environment.saverWindow = qEnvironmentVariable("XSCREENSAVER_WINDOW");
  // Either a Wayland display or a session type of wayland counts as a Wayland session.
  environment.wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                        qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland";
  return environment;
}

CommandLineAnswer readCommandLine(const QStringList& arguments,
                                  const CommandLineEnvironment& environment) {
  QCommandLineParser parser;
  parser.setApplicationDescription(usage::helpDescription());
  // Screen savers spell options with one dash or two ("-root", "--window-id").
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // Our own help option: Qt's adds --help-all, which lists Qt options this program refuses.
  for (const UsageOption& option : usage::options())
    parser.addOption(QCommandLineOption(option.names, option.what, option.valueName));
  parser.addPositionalArgument("path", "A folder to show, or a picture to start at.",
                               "[FOLDER | PICTURE]");

  // Parse errors such as an unknown option are refused before help is looked at, so "--help
  // --bogus" exits with status 2.
  if (!parser.parse(arguments)) return refuse(parser.errorText());
  if (parser.isSet("help")) return finish(parser.helpText());
  if (parser.isSet("version"))
    return finish(layout::kProgramName + " " + layout::kProgramVersion + "\n");

  CommandLineAnswer answer;
  answer.open.includeSubfolders = parser.isSet("recursive");
  answer.open.shuffle = parser.isSet("shuffle");
  if (parser.isSet("screen")) {
    bool number = false;
    const int n = parser.value("screen").toInt(&number);
    // "--screen 2" gives 2, while "--screen -1" or "--screen two" are refused.
    if (!number || n < 0) return refuse("not a monitor number: " + parser.value("screen"));
    answer.screen = n;
  }
  // An explicit window id wins over XSCREENSAVER_WINDOW, which wins over --root. Root mode sets a
  // target with no id.
  if (parser.isSet("window-id")) {
    const auto id = parseWindowId(parser.value("window-id"));
    if (!id) return refuse("not a window id: " + parser.value("window-id"));
    answer.saver = SaverTarget{id};
  } else if (!environment.saverWindow.isEmpty()) {
    const auto id = parseWindowId(environment.saverWindow);
    if (!id) return refuse("XSCREENSAVER_WINDOW is not a window id: " + environment.saverWindow);
    answer.saver = SaverTarget{id};
  } else if (parser.isSet("root")) {
    answer.saver = SaverTarget{};
  }
  if (answer.saver && environment.wayland)
    return refuse("the screen saver mode needs an X11 session; this one is Wayland");

  const QStringList paths = parser.positionalArguments();
  if (paths.size() > 1)
    return refuse("give one folder or picture, not " + QString::number(paths.size()));
  // With no path, the answer carries only the options read so far, and open.path stays empty.
  if (paths.isEmpty()) return answer;
  const QString given = paths.first();
  // An empty argument is refused as well as one that does not exist, and the message shows the
  // path in display form.
  if (given.isEmpty() || !pathExists(given))
    return refuse("no such folder or picture: " + displayPath(given));
  // The path is made absolute first, so the folder test and later users do not depend on the
  // current directory.
  answer.open.path = absolutePath(given);
  answer.open.isFolder = isFolder(answer.open.path);
  return answer;
}
