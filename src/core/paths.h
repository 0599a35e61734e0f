#pragma once
// Every path the program builds, in one place. The data folder lives under the user's data
// home ($XDG_DATA_HOME, or ~/.local/share); tests hand in their own root.

#include <QString>

class Paths {
 public:
  // dataHome: the folder that holds the maker folder (normally $XDG_DATA_HOME); pictures: the
  // user's own pictures folder (normally XDG's, ~/Pictures), empty for none.
  explicit Paths(QString dataHome, QString pictures = {});
  static Paths fromEnvironment();

  QString makerFolder() const;  // .../quorvex
  QString dataFolder() const;   // .../quorvex/kavel
  QString cdRoot() const;       // .../quorvex/kavel/CD_ROM
  QString cdSettings() const;
  QString cdBackup() const;
  QString defaultSettings() const;
  // Stands for the program's folder when the program is installed for everyone.
  QString userProgramFolder() const;
  // Where the user keeps pictures: what a first start shows when nothing else has any.
  QString picturesFolder() const { return pictures_; }

  QString inData(const QString& name) const;  // dataFolder()/name
  QString slidePicture() const { return inData("basemainpicture.bmp"); }
  QString slidePage() const { return inData("basemain.html"); }
  QString blankPage() const { return inData("null.html"); }
  QString dirInUse() const { return inData("DirInUse.txt"); }
  QString reminderFlag() const { return inData("reminder.txt"); }
  // The transition preview: the start page and picture, and the page that brings in the end
  // picture with the effect being previewed.
  QString basePreviewPicture() const { return inData("basepreviewpicture.bmp"); }
  QString basePreviewPage() const { return inData("basepreview.html"); }
  QString tempPreviewPicture() const { return inData("temppreviewpicture.bmp"); }
  QString tempPreviewPage() const { return inData("temppreview.html"); }

  // Folders beside the program.
  static QString programSettings(const QString& programFolder);
  static QString programBackup(const QString& programFolder);
  static QString join(const QString& folder, const QString& name);
  // "file://" + absolute path, as the page view is pointed at pages.
  static QString fileAddress(const QString& path);

 private:
  QString dataHome_;
  QString pictures_;
};
