/*
 * Each option, key and mouse action is held once, in a table, and rendered two ways:
 * helpDescription wraps the tables as plain text for --help, and manPage splices them as roff into
 * a man page template at its placeholder lines. wrapped and helpTable serve the plain text;
 * optionNames, roffTable and roffOptions serve the man page, and roffText escapes every piece of
 * table text that goes into it.
 */
#include "app/usage.h"

namespace {

// Each entry is its names, a value name and its text; an empty value name makes roffOptions print
// the option with no italic argument.
const UsageOption kOptions[] = {
    {{"h", "help"}, {}, "Shows this help and exits."},
    {{"v", "version"}, {}, "Shows the version and exits."},
    {{"r", "recursive"}, {}, "Shows the pictures of the folder's subfolders too, for this run."},
    {{"shuffle"},
     {},
     "Shows the pictures in a random order, each once before any repeats, for this run."},
    {{"screen"},
     "N",
     "Opens on monitor N (0 the first, as xrandr --listmonitors numbers them) instead of the "
     "one under the mouse pointer."},
    {{"root"}, {}, "Runs the slide show in the root window (a screen saver)."},
    {{"window-id"}, "ID", "Runs the slide show in the window with this id (decimal or 0x hex)."},
};

const UsageLine kKeys[] = {
    {"Right, Down, Space, PageDown", "Next picture."},
    {"Left, Up, BackSpace, PageUp", "Previous picture."},
    {"S",
     "Starts the slide show; S again stops it, and so does any other key but Enter, C, I and Z. "
     "During the show the pointer hides after two seconds without a move; an animated picture "
     "plays, and the show lets it play once before it moves on."},
    {"Enter", "Hides or shows the picture's path under the slide."},
    {"I", "Shows or hides the line of when, with what and where the photo was taken."},
    {"Z",
     "The loupe: the picture at its own pixels around the pointer; Z again, Escape or a step "
     "goes back."},
    {"F1", "Opens or closes the help panel."},
    {"Home", "Shows the thumbnail index."},
    {"C", "Parks the mouse pointer in the bottom-right corner."},
    {"Escape, End, Q", "Quits, applying the settings-on-exit choice."},
    {"In the thumbnail index",
     "PageUp, PageDown or the wheel turn the pages, Home and End go to the first and last "
     "page, Escape or Q quits."},
};

const UsageLine kMouse[] = {
    {"Right button, wheel down", "Next picture."},
    {"Left button, wheel up", "Previous picture."},
    {"Left edge",
     "The options panel: the start-up folder, stretching, when effects are used, the settings "
     "on exit, and storing the settings as the global default."},
    {"Right edge",
     "The transitions and timing panel: the effects to pick from (a click on a number previews "
     "it), how many seconds a picture stays and how long an effect lasts."},
    {"Bottom edge",
     "The help panel: the keys, the surround and border colours, and the folder chooser "
     "(\"Click HERE to load other pictures\")."},
    {"Top edge",
     "The thumbnail index: sixteen pictures to a page; a click on one shows it. A tick under "
     "the page turns a clicked picture a quarter for good."},
};

// Words wrapped at width characters, every line after the first indented by indent spaces.
QString wrapped(const QString& text, int width, int indent) {
  // Greedy fill: a word joins the current line unless the line already has text and the word with
  // its space would pass width. For example, with width 10 and indent 2, "aaa bbb ccc" gives "aaa
  // bbb\n  ccc\n", because "aaa bbb ccc" would be 11 wide.
  QString out, line;
  for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
    if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
      out += line + '\n';
      line = QString(indent, ' ');
    }
    // No space goes before the text's first word or after the indent, since neither line holds a
    // word yet.
    if (!line.trimmed().isEmpty()) line += ' ';
    line += word;
  }
  // The last line is always closed with a line break, so an empty text gives just "\n".
  return out + line + '\n';
}

QString helpTable(const QString& title, std::span<const UsageLine> lines) {
  QString out = title + ":\n";
  // Each row is wrapped at 94 columns with its continuation lines indented four spaces, so a long
  // description hangs under its terms.
  for (const UsageLine& line : lines) out += wrapped("  " + line.terms + ": " + line.what, 94, 4);
  return out;
}

QString optionNames(const UsageOption& option) {
  QStringList names;
  // {"h", "help"} gives "-h, --help", and {"screen"} gives "--screen".
  for (const QString& name : option.names) names << (name.size() == 1 ? "-" : "--") + name;
  return names.join(", ");
}

// A .TP entry per line, its terms in bold.
QString roffTable(std::span<const UsageLine> lines) {
  QString out;
  for (const UsageLine& line : lines) {
    QStringList terms;
    // The terms are escaped one by one and joined again, each keeping its comma; .TP starts a
    // tagged paragraph whose tag is the bold .B line and whose body is the next line.
    for (const QString& term : line.terms.split(", ")) terms << usage::roffText(term);
    out += ".TP\n.B " + terms.join(", ") + "\n" + usage::roffText(line.what) + "\n";
  }
  return out;
}

QString roffOptions() {
  QString out;
  for (const UsageOption& option : kOptions) {
    out += ".TP\n.B " + usage::roffText(optionNames(option));
    // The value name follows the bold names in italics: \fI switches to italic and \fR switches
    // back.
    if (!option.valueName.isEmpty()) out += " \\fI" + usage::roffText(option.valueName) + "\\fR";
    out += "\n" + usage::roffText(option.what) + "\n";
  }
  return out;
}

}  // namespace

namespace usage {

QString pictureKinds() {
  return QStringLiteral("BMP, JPEG, GIF, PNG, WebP, TIFF, HEIC/HEIF, AVIF and JPEG XL");
}

std::span<const UsageOption> options() {
  return kOptions;
}
std::span<const UsageLine> keys() {
  return kKeys;
}
std::span<const UsageLine> mouseAndEdges() {
  return kMouse;
}

// The prose paragraphs and both tables are wrapped at the same 94 columns. The final chopped(1)
// drops the line break that wrapped ends its last paragraph with, so the description ends on text.
QString helpDescription() {
  return wrapped("Shows the pictures of a folder one at a time over the whole screen: " +
                     pictureKinds() +
                     " files, each read as its content says. Without a path it shows the "
                     "folder its settings name. A folder or picture given here is shown for "
                     "this run only and is not remembered.",
                 94, 0) +
         "\n" + helpTable("Keys", keys()) + helpTable("Mouse and screen edges", mouseAndEdges()) +
         "  Moving back to the middle closes the panels.\n\n" +
         wrapped(
             "Colours: each picture's colour profile is applied, into the screen's on X11 "
             "(the root window's _ICC_PROFILE property) or sRGB; HDR pictures are "
             "tone-mapped.",
             94, 0) +
         "\n" +
         wrapped(
             "As a screen saver (X11 only) the slide show runs in the root window or in "
             "the window a screen saver gives (--window-id, or the XSCREENSAVER_WINDOW "
             "variable), with the timing and effects of the settings, until it is sent "
             "SIGTERM or SIGINT or the window goes away.",
             94, 0)
             .chopped(1);
}

QString manPage(const QString& templateText) {
  QString out;
  // Only a whole line equal to a placeholder is replaced; a placeholder inside other text is
  // copied as it stands.
  for (const QString& line : templateText.split('\n')) {
    if (line == "@KINDS@")
      out += roffText(pictureKinds()) + "\n";
    else if (line == "@OPTIONS@")
      out += roffOptions();
    else if (line == "@KEYS@")
      out += roffTable(keys());
    else if (line == "@MOUSE@")
      out += roffTable(mouseAndEdges());
    else
      out += line + "\n";
  }
  return out.chopped(1);  // the template's own last line break
}

QString roffText(const QString& text) {
  QString out = text;
  // Backslashes are escaped before hyphens, because the other order would turn each "\-" just made
  // into "\e-".
  out.replace('\\', "\\e");
  out.replace('-', "\\-");
  // A line that starts with a dot or a quote would be read as a request.
  if (out.startsWith('.') || out.startsWith('\'')) out.prepend("\\&");
  return out;
}

}  // namespace usage
