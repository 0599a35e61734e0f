#pragma once
// Every file the program writes is whole or not at all: it is written under a temporary name
// beside its place, every write and the final flush are checked, and only then does it take
// the place of the old file. On any failure (a full disk, a folder that cannot be written)
// the old file stays as it was and the failure is logged.
//
// The folders written are the program's own, but a user (or anyone who can write there) may
// have put a link at a name: the new file replaces the link itself, and nothing is ever
// written through it to the file it names. Nor through a link in the place of the folder
// itself (ownfolders.h): the file is then not written.

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <functional>

// Writes the content into the device; false when a write fell short.
using ContentWriter = std::function<bool(QIODevice&)>;

// Durable files reach the disk before they take the old file's place, so that a crash leaves
// the old or the new one. Scratch files (the slide's page and bitmap, rewritten at every step
// and at every start) are still whole or not written, but are left to the system to store.
enum class WriteMode { Durable, Scratch };

bool writeWhole(const QString& path, const ContentWriter& write,
                WriteMode mode = WriteMode::Durable);
bool writeWhole(const QString& path, QByteArrayView bytes, WriteMode mode = WriteMode::Durable);

// How a whole-file write ended.
enum class WholeFileOutcome {
  Written,
  CannotCreate,  // no file could be made beside it: nothing was written
  WriteFailed,   // the writing or the final rename failed: everything is as it was
  NameTaken,     // the name had to be free and was not: that file was left as it was
};

// What a write in the user's own folders (a turned picture) also asks.
struct WholeFileRules {
  // The file whose permissions and owner the new one takes; empty: the file it replaces.
  QString attributesOf;
  // The name must be free: the complete file takes it only if no file has it by then, however
  // late that file appeared, and otherwise goes.
  bool mustBeNew = false;
  // A link at the name is written through, to the file it names (a picture the user linked),
  // instead of being replaced by the new file.
  bool throughLink = false;
  // The folder is the user's (a picture's), and a link to it is followed; otherwise it is one
  // of the program's own, and a link in its place is not.
  bool usersFolder = false;
};

// The one writer behind writeWhole: after the final rename of a durable file, the folder is
// synced too, so the new name survives a crash as well as the bytes.
WholeFileOutcome writeWholeFile(const QString& path, const ContentWriter& write,
                                const WholeFileRules& rules, WriteMode mode = WriteMode::Durable);

// The name of the temporary writeWholeFile makes beside the file of that name (bytes): a dot,
// the file's name, the program's mark ".kavel-tmp-" and a number, in 13 digits of lower-case
// base 36. So that it fits in the 255 bytes a name may have, a long name is cut (between two
// characters) in the temporary's name, never in the file's.
QByteArray wholeFileTemporaryName(QByteArrayView fileName, quint64 number);
inline constexpr qsizetype kLongestFileName = 255;

// Whether a file name (its bytes) is one of those temporaries: hidden, and ending in the mark
// and the 13 digits. Only a write cut short (a crash, a power cut) leaves one behind. Names
// that earlier versions gave their temporaries (without the mark) are not taken for ours:
// they are too like names the user's own programs give.
bool isWholeFileTemporary(QByteArrayView name);

// Removes the file at path (its byte name), the removal synced to disk with its folder.
bool removeFileDurably(const QString& path);

// One write whose whole length was taken.
bool writeAll(QIODevice& device, QByteArrayView bytes);

// Copies the regular file source over target, whole or not at all. A source larger than
// maxBytes is not copied.
bool copyWhole(const QString& source, const QString& target, qint64 maxBytes,
               WriteMode mode = WriteMode::Durable);
