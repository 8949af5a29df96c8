/*
 * Turns a command line into a start request, and a request into compact JSON and back.
 * FromArguments makes paths absolute before anything is sent, because the receiver has no
 * knowledge of the sender's working folder. FromWire checks the shape, the kind and the argument,
 * and yields nothing if one of them does not fit.
 */
#include "shell/window/ActivationRequest.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace Quorbel {

namespace {

// These names are the wire values; ToWire writes them and FromWire compares against them, so both
// sides follow a change made here.
QString KindName(ActivationKind kind)
{
    switch (kind) {
    case ActivationKind::File:
        return QStringLiteral("file");
    case ActivationKind::Protocol:
        return QStringLiteral("protocol");
    case ActivationKind::Share:
        return QStringLiteral("share");
    case ActivationKind::Launch:
        break;
    }
    return QStringLiteral("launch");
}

} // namespace

ActivationRequest ActivationRequest::FromArguments(const QStringList& arguments, const QString& workingFolder)
{
    // With working folder "/home/user", "pics/../a.png" becomes "/home/user/a.png". An absolute
    // path ignores the folder, and a file URL is turned into a plain path first.
    const auto localPath = [&workingFolder](QString path) {
        if (path.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
            path = QUrl(path).toLocalFile();
        return QDir::cleanPath(QDir(workingFolder).absoluteFilePath(path));
    };
    // The first usable argument decides: "-x a.png b.png" opens a.png and ignores the rest.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Without a non-empty argument after it, "--share" falls through and is skipped like other
        // options.
        if (argument == QLatin1String("--share") && i + 1 < arguments.size() && !arguments.at(i + 1).isEmpty())
            return {ActivationKind::Share, localPath(arguments.at(i + 1))};
        if (argument.isEmpty() || argument.startsWith(u'-'))
            continue;
        // Must come before the file case, which would turn the link into a path under the working
        // folder.
        if (argument.startsWith(QLatin1String("quorbel:"), Qt::CaseInsensitive))
            return {ActivationKind::Protocol, argument};
        return {ActivationKind::File, localPath(argument)};
    }
    return {};
}

QByteArray ActivationRequest::ToWire() const
{
    const QJsonObject object{{QStringLiteral("kind"), KindName(Kind)}, {QStringLiteral("argument"), Argument}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<ActivationRequest> ActivationRequest::FromWire(const QByteArray& message)
{
    // Malformed JSON gives a null document, which fails the object test below.
    const QJsonDocument document = QJsonDocument::fromJson(message);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QString kind = object.value(QStringLiteral("kind")).toString();
    const QJsonValue argument = object.value(QStringLiteral("argument"));
    // Required for a launch too, where ToWire writes an empty string.
    if (!argument.isString())
        return std::nullopt;
    // A new kind must be listed here as well as in KindName, or its messages are rejected. A
    // missing kind reads as an empty string and matches none.
    for (const ActivationKind candidate :
         {ActivationKind::Launch, ActivationKind::File, ActivationKind::Protocol, ActivationKind::Share}) {
        if (KindName(candidate) != kind)
            continue;
        ActivationRequest request{candidate, argument.toString()};
        // A file request must name an absolute path; a link must be one of ours.
        if ((candidate == ActivationKind::File || candidate == ActivationKind::Share)
            && !QDir::isAbsolutePath(request.Argument))
            return std::nullopt;
        if (candidate == ActivationKind::Protocol
            && !request.Argument.startsWith(QLatin1String("quorbel:"), Qt::CaseInsensitive))
            return std::nullopt;
        return request;
    }
    return std::nullopt;
}

} // namespace Quorbel
