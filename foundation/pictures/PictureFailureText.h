#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>

#include <exception>

namespace Quorbel {

// Why a picture file did not open, in the user's language, the same on every
// road that opens one (the command line, the chooser, a share, the editor):
// the decoder's fault (empty, no picture, a format without a reader, too
// large and its size, damaged, no memory), a file that is gone, a folder, a
// device or a pipe, a file too large to read (and its size), a file that may
// not be read. Anything else is the general "Something went wrong" text.
class PictureFailureText final {
public:
    PictureFailureText() = delete;

    // The reason for the picture at path (named by its file name).
    static QString For(const std::exception& error, const QString& path);
    // The note shown when a JPEG whose data stops early was opened as far as
    // it goes. It names no file: the editor may be showing a copy of it.
    static QString CutShortNote();
    // The note shown when a photo larger than the editing limit opens: the
    // size it has and the size it is edited and saved at.
    static QString ReducedForEditingNote(QSize original, QSize edited);

    // The reason when path names nothing a picture could be read from
    // (nothing there, a folder, a device or a pipe, a file larger than
    // ImageDecoder::MaxFileSize); empty for a file that may be. Asks the file
    // system alone and opens nothing, so a way in can say it at once.
    static QString ProblemOnDisk(const QString& path);
    // Reads the file at path and decodes it small on the thread pool: its
    // text when it would not open, empty when it would (a cut-short JPEG
    // opens as far as it goes). A way in checks with it before it hands a
    // file on (as a copy, whose name would mean nothing to the user), so that
    // what cannot open is said where the user chose it.
    static QCoro::Task<QString> ProblemOf(QString path);
};

} // namespace Quorbel
