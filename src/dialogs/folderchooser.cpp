#include "dialogs/folderchooser.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QWindow>
#include <cmath>

#include "core/layout.h"
#include "core/twips.h"
#include "core/virtualkeys.h"
#include "dialogs/dialogfonts.h"
#include "files/filenames.h"
#include "files/folders.h"
#include "look/artwork.h"
#include "look/designscale.h"
#include "picture/pictureloader.h"

namespace {

const QString kCaption = QStringLiteral(" Choose a Folder");
const QString kReading = QStringLiteral("Reading...");
const QString kUnreadable = QStringLiteral("(cannot be read)");

// The controls' places in twips: left, top, width, height.
constexpr QRect kInstructionBox{120, 120, 4815, 255};
constexpr QRect kDriveBox{120, 360, 2295, 315};
constexpr QRect kFolderBox{120, 840, 2295, 2115};
constexpr QRect kFileBox{2520, 360, 2415, 2625};
constexpr QRect kSelectBox{240, 3120, 975, 375};
constexpr QRect kCancelBox{1320, 3120, 735, 375};
constexpr QRect kSeePicsBox{2520, 3120, 1095, 255};
constexpr QRect kSeeAllBox{3720, 3120, 1215, 255};
constexpr QRect kPreviewBox{720, 3720, 3705, 2775};

void place(QWidget* control, const QRect& twips) {
  control->setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
}

Art driveArt(VolumeKind kind) {
  switch (kind) {
    case VolumeKind::Home:
      return Art::DriveHome;
    case VolumeKind::Removable:
      return Art::DriveRemovable;
    case VolumeKind::Optical:
      return Art::DriveOptical;
    case VolumeKind::Network:
      return Art::DriveNetwork;
    case VolumeKind::HardDisk:
      break;
  }
  return Art::DriveHardDisk;
}

// A grey line that says what the list is waiting for; it cannot be chosen.
void markAsNote(QListWidgetItem* item) {
  item->setFlags(Qt::NoItemFlags);
}

}  // namespace

FolderChooser::FolderChooser(QWidget* owner) : DialogWindow(owner, layout::kFolderChooserSize) {
  setWindowTitle(kCaption);
  setFont(designFont(8.25));
  buildControls();
  connectControls();
  setVolumeSource(mountedUserVolumes);
  create();  // the window exists from now on, so that its keys can be watched
  windowHandle()->installEventFilter(this);
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &FolderChooser::noteFocusWindow);
}

void FolderChooser::buildControls() {
  instructionLabel = new QLabel("To preview pictures, click on the filenames below:", this);
  instructionLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  place(instructionLabel, kInstructionBox);
  shrinkFontToFit(instructionLabel,
                  [](const QWidget* w) { return labelTextFits(static_cast<const QLabel*>(w)); });

  driveList = new DriveList(this);
  place(driveList, kDriveBox);
  driveList->resize(driveList->width(),
                    std::max(driveList->height(), driveList->sizeHint().height()));

  folderList = new QTreeWidget(this);
  folderList->setHeaderHidden(true);
  folderList->setRootIsDecorated(false);
  folderList->setItemsExpandable(false);
  folderList->setExpandsOnDoubleClick(false);
  folderList->setIndentation(int(std::lround(10 * designScale())));
  // The drive and folder pictures at the design scale, beside text at the design scale.
  const int icon = int(std::lround(16 * designScale()));
  driveList->setIconSize(QSize(icon, icon));
  folderList->setIconSize(QSize(icon, icon));
  // Every folder shown is open or can be opened with a double click: no expand arrows.
  folderList->setStyleSheet("QTreeView::branch { image: none; border-image: none; }");
  place(folderList, kFolderBox);

  fileList = new QListWidget(this);
  fileList->setUniformItemSizes(true);  // a folder of thousands of files lays out at once
  place(fileList, kFileBox);

  previewImage = new QLabel(this);
  previewImage->setAlignment(Qt::AlignCenter);  // fitted into its box, its proportions kept
  place(previewImage, kPreviewBox);
  buildButtons();
}

void FolderChooser::buildButtons() {
  selectButton = new QPushButton("Select Dir", this);
  place(selectButton, kSelectBox);
  cancelButton = new QPushButton("Cancel", this);
  place(cancelButton, kCancelBox);
  seePicsOption = new QRadioButton("See Pics", this);
  seePicsOption->setChecked(true);
  place(seePicsOption, kSeePicsBox);
  seeAllFilesOption = new QRadioButton("See All Files", this);
  place(seeAllFilesOption, kSeeAllBox);
  for (QWidget* w : std::initializer_list<QWidget*>{selectButton, cancelButton, seePicsOption,
                                                    seeAllFilesOption})
    shrinkFontToFit(w, buttonTextFits);
}

void FolderChooser::connectControls() {
  connect(driveList, &DriveList::aboutToDrop, this, &FolderChooser::readVolumes);
  connect(driveList, &QComboBox::activated, this,
          [this](int index) { emit driveChosen(driveList->itemData(index).toString()); });
  connect(folderList, &QTreeWidget::itemDoubleClicked, this, &FolderChooser::openItem);
  connect(fileList, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
    if (item->flags() & Qt::ItemIsSelectable) emit filePressed(item->data(Qt::UserRole).toString());
  });
  connect(seePicsOption, &QRadioButton::clicked, this, &FolderChooser::seePicsClicked);
  connect(seeAllFilesOption, &QRadioButton::clicked, this, &FolderChooser::seeAllFilesClicked);
  connect(selectButton, &QPushButton::clicked, this, &FolderChooser::selectReleased);
  connect(cancelButton, &QPushButton::clicked, this, &FolderChooser::cancelReleased);
  connect(&reader_, &FolderReader::contentsRead, this, &FolderChooser::takeContents);
  connect(&previewReader_, &PictureReader::pictureRead, this, &FolderChooser::takePreview);
  // A photo's own preview serves when it is large enough.
  previewReader_.setDecoder(
      [](const QString& path, QSize target) { return loadPicturePreview(path, target); });
}

void FolderChooser::setVolumeSource(std::function<std::vector<Volume>()> source) {
  volumeSource_ = std::move(source);
  readVolumes();
}

void FolderChooser::readVolumes() {
  setVolumes(volumeSource_ ? volumeSource_() : std::vector<Volume>{});
}

void FolderChooser::setVolumes(std::vector<Volume> volumes) {
  volumes_ = std::move(volumes);
  driveList->clear();
  for (const Volume& v : volumes_) {
    driveList->addItem(artworkIcon(driveArt(v.kind)), displayPath(v.label), v.root);
    // A tool tip that looks like markup is shown as markup: the path goes in escaped.
    driveList->setItemData(
        driveList->count() - 1,
        "<p style='white-space:pre'>" + displayPath(v.root).toHtmlEscaped() + "</p>",
        Qt::ToolTipRole);
  }
  if (!folder_.isEmpty()) showDriveOf(folder_);
}

QString FolderChooser::chosenDrive() const {
  return driveList->currentData().toString();
}

void FolderChooser::showDriveOf(const QString& folder) {
  driveList->setCurrentIndex(volumeOf(volumes_, folder));
}

void FolderChooser::showFolder(const QString& folder, const QString& pattern) {
  folder_ = folder;
  pattern_ = pattern;
  showDriveOf(folder);
  fillFolderList(folder, {}, kReading);
  fillFileList({}, kReading);
  selectButton->setEnabled(false);
  reader_.read(folder, pattern);
}

void FolderChooser::takeContents(const FolderContents& contents) {
  folder_ = contents.folder;
  showDriveOf(folder_);
  fillFolderList(folder_, contents.subfolders, contents.readable ? QString() : kUnreadable);
  fillFileList(contents.files, QString());
  selectButton->setEnabled(true);
  emit listsFilled();
}

// The folders from the drive's root down to the open one, each inside the one before, then
// the open folder's subfolders.
void FolderChooser::fillFolderList(const QString& folder, const QStringList& subfolders,
                                   const QString& note) {
  const QIcon open = artworkIcon(Art::FolderOpen);
  const QIcon closed = artworkIcon(Art::FolderClosed);
  folderList->clear();
  const QStringList chain = folderChain(chosenDrive(), folder);
  QTreeWidgetItem* parent = nullptr;
  for (const QString& path : chain) {
    const QString name = displayPath(parent ? path.section('/', -1) : path);
    auto* item =
        parent ? new QTreeWidgetItem(parent, {name}) : new QTreeWidgetItem(folderList, {name});
    item->setIcon(0, open);
    item->setData(0, Qt::UserRole, path);
    parent = item;
  }
  for (const QString& name : subfolders) {
    auto* item = new QTreeWidgetItem(parent, {displayPath(name)});
    item->setIcon(0, closed);
    item->setData(0, Qt::UserRole, childFolder(folder, name));
  }
  if (!note.isEmpty()) (new QTreeWidgetItem(parent, {note}))->setFlags(Qt::NoItemFlags);
  folderList->expandAll();
  folderList->setCurrentItem(parent);
  folderList->scrollToItem(parent);
}

void FolderChooser::fillFileList(const QStringList& names, const QString& note) {
  fileList->clear();
  for (const QString& name : names) {
    auto* item = new QListWidgetItem(displayPath(name), fileList);
    item->setData(Qt::UserRole, name);  // the name whole, for opening
  }
  if (!note.isEmpty()) markAsNote(new QListWidgetItem(note, fileList));
}

void FolderChooser::openItem(QTreeWidgetItem* item) {
  const QString path = item->data(0, Qt::UserRole).toString();
  if (!path.isEmpty()) emit folderOpened(path);
}

QStringList FolderChooser::fileNames() const {
  QStringList names;
  for (int i = 0; i < fileList->count(); ++i)
    if (fileList->item(i)->flags() & Qt::ItemIsSelectable)
      names << fileList->item(i)->data(Qt::UserRole).toString();
  return names;
}

QStringList FolderChooser::folderListPaths() const {
  QStringList paths;
  for (QTreeWidgetItemIterator it(folderList); *it; ++it) {
    const QString path = (*it)->data(0, Qt::UserRole).toString();
    if (!path.isEmpty()) paths << path;
  }
  return paths;
}

void FolderChooser::clearPreview() {
  previewReader_.cancel();
  previewImage->clear();
}

// The picture may lie on a slow share: it is decoded on a thread, and the dialog goes on.
void FolderChooser::showPreview(const QString& path) {
  previewReader_.read(path, previewImage->size() * previewImage->devicePixelRatioF());
}

void FolderChooser::setPreviewDecoder(PictureReader::Decoder decoder) {
  previewReader_.setDecoder(std::move(decoder));
}

void FolderChooser::takePreview(const QString& path, const QImage& picture) {
  if (!picture.isNull()) {
    // As large as the box allows with the picture's own proportions: a portrait picture is
    // not squashed into the landscape box. Drawn at the screen's own pixels.
    const qreal ratio = previewImage->devicePixelRatioF();
    QImage fitted =
        picture.scaled(previewImage->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(ratio);
    previewImage->setPixmap(QPixmap::fromImage(fitted));
  }
  emit previewRead(path, !picture.isNull());
}

// The keys reach the window before any of its controls.
bool FolderChooser::eventFilter(QObject* watched, QEvent* event) {
  if (watched != windowHandle() || event->type() != QEvent::KeyPress)
    return DialogWindow::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  emit keyDown(virtualKeyFromQt(key));
  if (key == Qt::Key_Escape) return true;
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (enter && folderList->hasFocus() && folderList->currentItem()) {
    openItem(folderList->currentItem());
    return true;
  }
  return false;
}

void FolderChooser::showEvent(QShowEvent* event) {
  freshActivation_ = true;
  DialogWindow::showEvent(event);
}

// Another window of the program took the focus: coming back counts as a new activation.
// Pop-ups (the drive list's, tool tips) belong to the dialog and do not count.
void FolderChooser::noteFocusWindow(QWindow* window) {
  if (!window || window == windowHandle()) return;
  if (window->type() == Qt::Popup || window->type() == Qt::ToolTip) return;
  freshActivation_ = true;
}

void FolderChooser::changeEvent(QEvent* event) {
  DialogWindow::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !freshActivation_) return;
  freshActivation_ = false;
  emit activated();
}
