/*
 * Decides whether a picked photo credits its author and makes the file copy that carries the
 * credit. The PrivateCopyAsync that takes a Photo joins the steps: it asks CreditsAuthor, extends
 * the origin list through WithOrigin and passes both file and list to the other overload, which
 * copies under the name from CopyNameFor.
 */
#include "import/network/NetworkPick.h"

#include "api/records/community/Photo.h"

#include <QStringList>

namespace Quorbel::Import::NetworkPick {

namespace {

const QString CreditTag = QStringLiteral("reworkable");
const QString CreditHashtag = QStringLiteral("#reworkable");
const QString CopySuffix = QStringLiteral("temp_copy.chxx");

} // namespace

bool CreditsAuthor(const QStringList& tags, const QString& title, const QString& message)
{
    // A tag has to match as a whole, while the hashtag may be part of a longer word: the tag
    // "reworkable2" does not count, but a title with "#reworkable2" does.
    for (const QString& tag : tags)
        if (tag.compare(CreditTag, Qt::CaseInsensitive) == 0)
            return true;
    return title.contains(CreditHashtag, Qt::CaseInsensitive) || message.contains(CreditHashtag, Qt::CaseInsensitive);
}

bool CreditsAuthor(const Photo& photo)
{
    return CreditsAuthor(photo.tags().value_or(QStringList()), photo.title(), {});
}

QString WithOrigin(const QString& originSources, const QString& id)
{
    // Whole entries are compared: "12,34," splits into 12 and 34, so the id 34 changes nothing,
    // while 3 gives "12,34,3,". A plain text search would have found the 3 inside 34.
    if (id.isEmpty() || originSources.split(QLatin1Char(','), Qt::SkipEmptyParts).contains(id))
        return originSources;
    return originSources + id + QLatin1Char(',');
}

QString CopyNameFor(const IO::WFile& download)
{
    QString name = download.FileName();
    name.remove(QStringLiteral(".chxx"));
    return name + CopySuffix;
}

// Both arguments are taken by value, so they live in the coroutine while the copying is awaited.
QCoro::Task<IO::WFile> PrivateCopyAsync(IO::WFile download, QString originSources)
{
    IO::WFile copy = co_await download.CopyFileAsync(CopyNameFor(download));
    copy.OriginSources = std::move(originSources);
    co_return copy;
}

QCoro::Task<IO::WFile> PrivateCopyAsync(IO::WFile download, const Photo& photo)
{
    QString origins = download.OriginSources;
    if (CreditsAuthor(photo))
        origins = WithOrigin(origins, photo.id());
    co_return co_await PrivateCopyAsync(std::move(download), std::move(origins));
}

} // namespace Quorbel::Import::NetworkPick
