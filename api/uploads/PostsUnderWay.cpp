/*
 * Keeps a JSON list of uploads in progress, with a copy of each picture in a folder beside it.
 * Send wraps one upload: Begin appends an entry, the request travels, and End takes the entry and
 * its picture away whether an answer or an exception came back. Begin and End each read the whole
 * list, change it and write it back, so the file is the only state and nothing is held in memory
 * between calls.
 */
#include "api/uploads/PostsUnderWay.h"

#include "api/files/JsonFilePath.h"
#include "api/requests/BaseRequestController.h"
#include "api/users/IUserSession.h"
#include "api/users/User.h"
#include "core/files/StorageFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <QUuid>

#include <exception>

namespace Quorbel {

namespace {

// Write and Recorded share these keys. Renaming one loses that field from records already on disk,
// and renaming the id key drops their entries altogether.
const QString IdKey = QStringLiteral("id");
const QString CaptionKey = QStringLiteral("caption");
const QString TargetKey = QStringLiteral("target");
const QString UserKey = QStringLiteral("user");
const QString StartedKey = QStringLiteral("started");
const QString PictureKey = QStringLiteral("picture");

// Empty when there is no session or nobody is signed in; the post is recorded all the same.
QString SignedInUserId()
{
    const IUserSession* const session = IUserSession::Current();
    const std::shared_ptr<User> user = session ? session->SignedInUser() : nullptr;
    return user ? user->id() : QString();
}

// A copy of picture beside the record, named by the post; empty when it
// cannot be made (the post goes out all the same).
QString KeepPicture(const QString& id, const QString& picture)
{
    if (picture.isEmpty() || !QFileInfo(picture).isFile())
        return {};
    const QString folder = PostsUnderWay::PictureFolder();
    QDir().mkpath(folder);
    const QString suffix = QFileInfo(picture).suffix();
    // Only the last suffix is kept: "cat.final.png" becomes the id followed by ".png". QFile::copy
    // refuses to overwrite, which a fresh id for each post keeps from mattering.
    const QString kept = QDir(folder).filePath(suffix.isEmpty() ? id : id + u'.' + suffix);
    return QFile::copy(picture, kept) ? kept : QString();
}

} // namespace

QString PostsUnderWay::FilePath()
{
    return QDir(IO::StorageFolders::LocalFolder().Path()).filePath(QStringLiteral("PostsUnderWay.json"));
}

QString PostsUnderWay::PictureFolder()
{
    return QDir(IO::StorageFolders::LocalFolder().Path()).filePath(QStringLiteral("PostsUnderWay"));
}

QList<PostsUnderWay::Post> PostsUnderWay::Recorded()
{
    QList<Post> posts;
    const std::optional<QByteArray> bytes = JsonFilePath::ReadAll(FilePath());
    if (!bytes)
        return posts;
    // Malformed JSON gives a null document, whose array is empty, so the loop does not run.
    const QJsonDocument document = QJsonDocument::fromJson(*bytes);
    for (const QJsonValue& value : document.array()) {
        const QJsonObject entry = value.toObject();
        if (entry.value(IdKey).toString().isEmpty())
            continue;
        // A picture is only ever taken from the record's own folder.
        QString picture = entry.value(PictureKey).toString();
        // End deletes the file named here, so a path that points elsewhere is cleared, or an
        // edited record could remove a file of the user's. The entry itself stays.
        if (!picture.isEmpty() && QFileInfo(picture).absolutePath() != QFileInfo(PictureFolder()).absoluteFilePath())
            picture.clear();
        posts.append({entry.value(IdKey).toString(), entry.value(CaptionKey).toString(),
                      entry.value(TargetKey).toString(), entry.value(UserKey).toString(),
                      QDateTime::fromString(entry.value(StartedKey).toString(), Qt::ISODateWithMs), picture});
    }
    return posts;
}

bool PostsUnderWay::Write(const QList<Post>& posts)
{
    // No posts means no file, and a file already absent counts as success.
    if (posts.isEmpty())
        return !QFile::exists(FilePath()) || QFile::remove(FilePath());
    QJsonArray entries;
    for (const Post& post : posts)
        entries.append(QJsonObject{{IdKey, post.Id},
                                   {CaptionKey, post.Caption},
                                   {TargetKey, post.Target},
                                   {UserKey, post.UserId},
                                   {StartedKey, post.Started.toUTC().toString(Qt::ISODateWithMs)},
                                   {PictureKey, post.Picture}});
    return JsonFilePath::WriteAll(FilePath(), QJsonDocument(entries).toJson(QJsonDocument::Compact));
}

QString PostsUnderWay::Begin(const QString& caption, const QString& target, const QString& picture)
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QList<Post> posts = Recorded();
    // Milliseconds are what the record keeps.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch(), QTimeZone::utc());
    // The picture is copied before Write runs, so an entry on disk does not name a copy still to
    // be made.
    posts.append({id, caption, target, SignedInUserId(), now, KeepPicture(id, picture)});
    Write(posts);
    return id;
}

void PostsUnderWay::End(const QString& id)
{
    QList<Post> posts = Recorded();
    for (const Post& post : std::as_const(posts))
        if (post.Id == id && !post.Picture.isEmpty())
            QFile::remove(post.Picture);
    // An unknown id removes nothing, and the file is then not rewritten.
    if (posts.removeIf([&id](const Post& post) { return post.Id == id; }) > 0)
        Write(posts);
}

// The caption, target and token are taken by value, so they live in the coroutine while it is
// suspended; the request is only referred to.
QCoro::Task<HttpAnswer> PostsUnderWay::Send(BaseRequestController& request, QString caption, QString target,
                                             CancellationToken token)
{
    const QString picture = request.FileProperty && !request.FileProperty->isEmpty()
                                ? request.FileProperty->first().first.FileFullPath()
                                : QString();
    const QString id = Begin(caption, target, picture);
    // Holds whatever was thrown so that the entry can be cleared first and the same exception
    // passed on to the caller afterwards.
    std::exception_ptr failure;
    try {
        auto sending = request.DoRequestAsync(token);
        HttpAnswer answer = co_await sending;
        End(id);
        co_return answer;
    } catch (...) {
        failure = std::current_exception();
    }
    // A failure came back too: its caller tells the user what it was.
    End(id);
    std::rethrow_exception(failure);
}

} // namespace Quorbel
