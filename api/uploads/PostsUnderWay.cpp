#include "api/uploads/PostsUnderWay.h"

#include "api/files/JsonFilePath.h"
#include "api/requests/BaseRequestController.h"
#include "core/files/StorageFolders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <exception>

namespace Quorbel {

namespace {

const QString IdKey = QStringLiteral("id");
const QString CaptionKey = QStringLiteral("caption");
const QString TargetKey = QStringLiteral("target");

} // namespace

QString PostsUnderWay::FilePath()
{
    return QDir(IO::StorageFolders::LocalFolder().Path()).filePath(QStringLiteral("PostsUnderWay.json"));
}

QList<PostsUnderWay::Post> PostsUnderWay::Recorded()
{
    QList<Post> posts;
    const std::optional<QByteArray> bytes = JsonFilePath::ReadAll(FilePath());
    if (!bytes)
        return posts;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes);
    for (const QJsonValue& value : document.array()) {
        const QJsonObject entry = value.toObject();
        if (entry.value(IdKey).toString().isEmpty())
            continue;
        posts.append({entry.value(IdKey).toString(), entry.value(CaptionKey).toString(),
                      entry.value(TargetKey).toString()});
    }
    return posts;
}

bool PostsUnderWay::Write(const QList<Post>& posts)
{
    if (posts.isEmpty())
        return !QFile::exists(FilePath()) || QFile::remove(FilePath());
    QJsonArray entries;
    for (const Post& post : posts)
        entries.append(QJsonObject{{IdKey, post.Id}, {CaptionKey, post.Caption}, {TargetKey, post.Target}});
    return JsonFilePath::WriteAll(FilePath(), QJsonDocument(entries).toJson(QJsonDocument::Compact));
}

QString PostsUnderWay::Begin(const QString& caption, const QString& target)
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QList<Post> posts = Recorded();
    posts.append({id, caption, target});
    Write(posts);
    return id;
}

void PostsUnderWay::End(const QString& id)
{
    QList<Post> posts = Recorded();
    if (posts.removeIf([&id](const Post& post) { return post.Id == id; }) > 0)
        Write(posts);
}

QCoro::Task<HttpAnswer> PostsUnderWay::Send(BaseRequestController& request, QString caption, QString target,
                                             CancellationToken token)
{
    const QString id = Begin(caption, target);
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

QList<PostsUnderWay::Post> PostsUnderWay::TakeLeftOver()
{
    const QList<Post> posts = Recorded();
    if (!posts.isEmpty())
        Write({});
    return posts;
}

} // namespace Quorbel
