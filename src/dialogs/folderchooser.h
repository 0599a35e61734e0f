#pragma once
// The folder chooser window: a drive list, a folder list, a file list with its two patterns,
// a preview, and "Select Dir" and "Cancel". The lists behave as the desktop's folder controls
// do: the folder list shows the open folder with the folders above it and the ones inside it,
// a double click opens a folder, and the file list lists the open folder. Folders are read
// and previews decoded off the interface thread; what the program does with the lists is
// FolderChoice's. Names that are not UTF-8 show with a replacement character; the lists and
// signals carry them whole (filenames.h).

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "dialogs/dialogwindow.h"
#include "dialogs/drivelist.h"
#include "files/folderreader.h"
#include "files/volumes.h"
#include "picture/picturereader.h"

class FolderChooser : public DialogWindow {
  Q_OBJECT
 public:
  explicit FolderChooser(QWidget* owner = nullptr);

  QLabel* instructionLabel;
  DriveList* driveList;
  QTreeWidget* folderList;
  QListWidget* fileList;
  QPushButton* selectButton;  // "Select Dir"
  QPushButton* cancelButton;
  QRadioButton* seePicsOption;
  QRadioButton* seeAllFilesOption;
  QLabel* previewImage;

  // Where the drives offered come from: the mount table, unless told otherwise. They are
  // read again each time the drive list drops down, so media mounted meanwhile show up.
  void setVolumeSource(std::function<std::vector<Volume>()> source);
  const std::vector<Volume>& volumes() const { return volumes_; }
  // The root of the drive chosen in the drive list; empty when none is.
  QString chosenDrive() const;

  // Opens folder in the folder list and lists its files matching pattern; the drive list
  // follows. The lists fill once the folder was read; a folder that is gone gives way to its
  // nearest existing parent.
  void showFolder(const QString& folder, const QString& pattern);
  QString openFolder() const { return folder_; }
  QString filePattern() const { return pattern_; }
  // True while the open folder is being read; "Select Dir" waits for it.
  bool reading() const { return reader_.pending(); }
  // The file names listed, and the folders shown in the folder list, top to bottom.
  QStringList fileNames() const;
  QStringList folderListPaths() const;

  // Empties the preview; a preview still being decoded will not show.
  void clearPreview();
  // Decodes the picture and shows it stretched to the preview once it is decoded, unless
  // another was asked for or the preview was cleared meanwhile. An unreadable picture leaves
  // the preview as it was.
  void showPreview(const QString& path);
  // True from showPreview until its picture arrived or was superseded.
  bool previewPending() const { return previewReader_.pending(); }
  // How previews are decoded: loadPicture unless told otherwise.
  void setPreviewDecoder(PictureReader::Decoder decoder);

 signals:
  // The dialog became the active window after being shown or after another window of the
  // program was active; switching to other programs and back does not count.
  void activated();
  // Every key pressed in the dialog, before its controls see it; Escape goes no further.
  void keyDown(int virtualKey);
  void driveChosen(const QString& root);
  void folderOpened(const QString& folder);
  void filePressed(const QString& name);
  void seePicsClicked();
  void seeAllFilesClicked();
  void selectReleased();
  void cancelReleased();
  // The lists show what was read of the open folder.
  void listsFilled();
  // The picture asked for last was decoded; shown is false when it could not be read.
  void previewRead(const QString& path, bool shown);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void readVolumes();
  void setVolumes(std::vector<Volume> volumes);
  void buildControls();
  void buildButtons();
  void connectControls();
  void showDriveOf(const QString& folder);
  void fillFolderList(const QString& folder, const QStringList& subfolders, const QString& note);
  void fillFileList(const QStringList& names, const QString& note);
  void takeContents(const FolderContents& contents);
  void takePreview(const QString& path, const QImage& picture);
  void openItem(QTreeWidgetItem* item);
  void noteFocusWindow(QWindow* window);

  FolderReader reader_;
  PictureReader previewReader_;
  std::function<std::vector<Volume>()> volumeSource_;
  std::vector<Volume> volumes_;
  QString folder_;
  QString pattern_;
  bool freshActivation_ = true;
};
