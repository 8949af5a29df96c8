#pragma once

#include "core/files/WFile.h"

#include <QString>

#include <QCoro/QCoroTask>

namespace Quorbel {
class Photo;
}

namespace Quorbel::Import {

// What every pick from a network source (community photos, cloud folders)
// goes through before the opener sees it.
namespace NetworkPick {

// Whether picking the photo credits its author: a tag "reworkable", or
// "#reworkable" in its title (which carries its hashtags) or its message, in
// any letter case. The chooser, the import pages and the share popup all ask
// this one question, so a photo never counts as editable in one place and
// not in another.
bool CreditsAuthor(const Photo& photo);
bool CreditsAuthor(const QStringList& tags, const QString& title, const QString& message);

// The origin list with "id," added at its end unless the id is already one
// of its entries: picking the same photo twice must not credit it twice.
QString WithOrigin(const QString& originSources, const QString& id);

// The name of the private copy of a downloaded file: its name without any
// ".chxx", followed by "temp_copy.chxx".
QString CopyNameFor(const IO::WFile& download);

// A private copy, in the temporary folder, of a file the image cache holds:
// the cache may evict its own file while the editor still reads it. The copy
// carries originSources; the cached download keeps its own, so a later pick
// of the same picture starts from the cache's list again.
QCoro::Task<IO::WFile> PrivateCopyAsync(IO::WFile download, QString originSources);

// The private copy of a community photo's download, crediting the photo
// when CreditsAuthor says so.
QCoro::Task<IO::WFile> PrivateCopyAsync(IO::WFile download, const Photo& photo);

} // namespace NetworkPick

} // namespace Quorbel::Import
