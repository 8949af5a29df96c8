#pragma once

#include <QString>

#include <stdexcept>

namespace Quorbel::IO {

// A storage operation failed. Path is the file or folder on disk it concerned.
class IOException : public std::runtime_error {
public:
    IOException(const QString& message, QString path)
        : std::runtime_error(message.toStdString()), m_path(std::move(path))
    {
    }

    const QString& Path() const { return m_path; }

private:
    QString m_path;
};

// The file or folder does not exist.
class FileNotFoundException : public IOException {
public:
    explicit FileNotFoundException(const QString& path)
        : IOException(QStringLiteral("File not found: %1").arg(path), path)
    {
    }
};

// A file was asked for where a folder is.
class NotAFileException : public IOException {
public:
    explicit NotAFileException(const QString& path)
        : IOException(QStringLiteral("%1 is a folder, not a file").arg(path), path)
    {
    }
};

class DirectoryNotFoundException : public IOException {
public:
    explicit DirectoryNotFoundException(const QString& path)
        : IOException(QStringLiteral("Folder not found: %1").arg(path), path)
    {
    }
};

// The operation would replace a file or folder that must not be replaced.
class ItemAlreadyExistsException : public IOException {
public:
    explicit ItemAlreadyExistsException(const QString& path)
        : IOException(QStringLiteral("Already exists: %1").arg(path), path)
    {
    }
};

// The system or the storage folder refuses the access (permissions, the
// read-only package folder).
class UnauthorizedAccessException : public IOException {
public:
    UnauthorizedAccessException(const QString& reason, const QString& path)
        : IOException(QStringLiteral("Access denied to %1: %2").arg(path, reason), path)
    {
    }
};

} // namespace Quorbel::IO
