#include "app/commandline.h"

#include <QCommandLineParser>

#include "core/layout.h"
#include "platform/filenames.h"
#include "platform/filesystem.h"
#include "platform/foreignwindow.h"

namespace {

const QString kDescription = QStringLiteral(
    "Shows the pictures of a folder one at a time over the whole screen.\n"
    "Without a path it shows the folder its settings name. A folder or picture given here is\n"
    "shown for this run only and is not remembered.\n"
    "\n"
    "Keys: Right, Down, Space or PageDown: next picture; Left, Up, BackSpace or PageUp: previous;\n"
    "  S: starts or stops the slide show (other keys but Enter, C, I and Z stop it too); Enter:\n"
    "  shows or hides the picture's path; I: shows or hides the line of when, with what and\n"
    "  where the photo was taken; Z: the loupe, the picture at its own pixels around the\n"
    "  pointer (Z again, Esc or a step: back); F1: help panel; Home: thumbnail index; C: parks\n"
    "  the mouse pointer in the corner; Esc, End or Q: quits.\n"
    "During the slide show the pointer hides after two seconds without a move. An animated\n"
    "GIF or WebP plays, and the show lets it play once before it moves on.\n"
    "Mouse: right button or wheel down: next picture; left button or wheel up: previous.\n"
    "Screen edges: left: options; right: transitions and timing; bottom: help; top: the\n"
    "  thumbnail index. Moving back to the middle closes the panels.\n"
    "\n"
    "As a screen saver (X11 only) the slide show runs in the root window or in the window a\n"
    "screen saver gives (--window-id, or the XSCREENSAVER_WINDOW variable), with the timing and\n"
    "effects of the settings, until it is sent SIGTERM or SIGINT or the window goes away.");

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

CommandLineEnvironment CommandLineEnvironment::fromSystem() {
  CommandLineEnvironment environment;
  environment.saverWindow = qEnvironmentVariable("XSCREENSAVER_WINDOW");
  environment.wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                        qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland";
  return environment;
}

CommandLineAnswer readCommandLine(const QStringList& arguments,
                                  const CommandLineEnvironment& environment) {
  QCommandLineParser parser;
  parser.setApplicationDescription(kDescription);
  // Screen savers spell options with one dash or two ("-root", "--window-id").
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // Our own help option: Qt's adds --help-all, which lists Qt options this program refuses.
  const QCommandLineOption help({"h", "help"}, "Shows this help and exits.");
  const QCommandLineOption version({"v", "version"}, "Shows the version and exits.");
  const QCommandLineOption root("root", "Runs the slide show in the root window (a screen saver).");
  const QCommandLineOption windowId(
      "window-id", "Runs the slide show in the window with this id (decimal or 0x hex).", "ID");
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(root);
  parser.addOption(windowId);
  parser.addPositionalArgument("path", "A folder to show, or a picture to start at.",
                               "[FOLDER | PICTURE]");

  if (!parser.parse(arguments)) return refuse(parser.errorText());
  if (parser.isSet(help)) return finish(parser.helpText());
  if (parser.isSet(version))
    return finish(layout::kProgramName + " " + layout::kProgramVersion + "\n");

  CommandLineAnswer answer;
  if (parser.isSet(windowId)) {
    const auto id = parseWindowId(parser.value(windowId));
    if (!id) return refuse("not a window id: " + parser.value(windowId));
    answer.saver = SaverTarget{id};
  } else if (!environment.saverWindow.isEmpty()) {
    const auto id = parseWindowId(environment.saverWindow);
    if (!id) return refuse("XSCREENSAVER_WINDOW is not a window id: " + environment.saverWindow);
    answer.saver = SaverTarget{id};
  } else if (parser.isSet(root)) {
    answer.saver = SaverTarget{};
  }
  if (answer.saver && environment.wayland)
    return refuse("the screen saver mode needs an X11 session; this one is Wayland");

  const QStringList paths = parser.positionalArguments();
  if (paths.size() > 1)
    return refuse("give one folder or picture, not " + QString::number(paths.size()));
  if (paths.isEmpty()) return answer;
  const QString given = paths.first();
  if (given.isEmpty() || !pathExists(given))
    return refuse("no such folder or picture: " + displayPath(given));
  answer.open.path = absolutePath(given);
  answer.open.isFolder = isFolder(answer.open.path);
  return answer;
}
