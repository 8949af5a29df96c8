#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Quorbel {

// The disk side of JsonFileManager, apart from the JSON.
class JsonFilePath {
public:
    // The absolute path of a path relative to the local folder whose folders
    // may be separated by "\" or "/". Nothing for an empty path, an absolute
    // one, or one with a "." or ".." segment (it could leave the folder).
    static std::optional<QString> Resolve(const QString& relativePath);

    // The whole file; nothing when it cannot be read.
    static std::optional<QByteArray> ReadAll(const QString& path);
    // Replaces the file with bytes, creating its folders: the new content
    // goes to a temporary sibling that is renamed over the file, so a failed
    // write leaves the old file whole. False on any failure.
    static bool WriteAll(const QString& path, const QByteArray& bytes);
};

} // namespace Quorbel
