#include "settings/settingsnames.h"

const QStringList& settingsFileNames() {
  static const QStringList names{
      "timing.txt",
      "transitions.txt",
      "transoptions.txt",
      "exitoptions.txt",
      "startupfolder.txt",
      "nostretch.txt",
      "hidepicpath.txt",
      "surroundcolour.txt",
      "bordercolour.txt",
      // Which pictures and in what order
      "subfolders.txt",
      "shuffle.txt",
      "showinfo.txt",
  };
  return names;
}

// Exact names: the program writes them in lower case, and "Timing.txt" is another file here.
bool isSettingsFileName(const QString& name) {
  return settingsFileNames().contains(name);
}
