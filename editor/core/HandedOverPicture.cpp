/*
 * Passes one decoded picture between pages through a single slot that Hold fills and Take empties,
 * under one mutex. An entry is matched by path, then by the size and modification time noted when
 * it was held.
 */
#include "editor/core/HandedOverPicture.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace Quorbel::Editor {
namespace {

struct Held {
    QString path;
    // What the file looked like when it was held: a file written over since
    // holds another picture.
    qint64 size = -1;
    QDateTime modified;
    QImage picture;
};

QMutex& Lock()
{
    static QMutex lock;
    return lock;
}

std::optional<Held>& Slot()
{
    static std::optional<Held> slot;
    return slot;
}

} // namespace

void HandedOverPicture::Hold(const IO::WFile& file, QImage picture)
{
    const QString path = file.FileFullPath();
    const QFileInfo info(path);
    const QMutexLocker locker(&Lock());
    // A missing file or a null picture also drops the earlier entry, so no older picture lingers
    // in the slot.
    if (!info.isFile() || picture.isNull()) {
        Slot().reset();
        return;
    }
    Slot() = Held{path, info.size(), info.lastModified(), std::move(picture)};
}

std::optional<QImage> HandedOverPicture::Take(const IO::WFile& file)
{
    const QString path = file.FileFullPath();
    const QMutexLocker locker(&Lock());
    std::optional<Held>& slot = Slot();
    if (!slot || slot->path != path)
        return std::nullopt;
    // The slot is emptied before the file is checked, so a picture whose file has changed is
    // freed, not kept.
    Held held = std::move(*slot);
    slot.reset();
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != held.size || info.lastModified() != held.modified)
        return std::nullopt;
    return std::move(held.picture);
}

bool HandedOverPicture::Holds(const QString& path)
{
    const QMutexLocker locker(&Lock());
    // Compares the path alone, so Take can still answer nothing after this answered true.
    return Slot() && Slot()->path == path;
}

} // namespace Quorbel::Editor
