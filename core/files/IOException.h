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

// Something other than a file or a folder stands at the path: a device, a
// pipe, a socket. It is never opened: opening a pipe waits for a writer, and a
// device may never end.
class NotARegularFileException : public IOException {
public:
    explicit NotARegularFileException(const QString& path)
        : IOException(QStringLiteral("%1 is a device or a pipe, not a regular file").arg(path), path)
    {
    }
};

// The file is larger than the operation can take; Size() gives its bytes.
class FileTooLargeException : public IOException {
public:
    FileTooLargeException(const QString& path, qint64 size)
        : IOException(QStringLiteral("%1 is too large: %2 bytes").arg(path).arg(size), path), m_size(size)
    {
    }

    qint64 Size() const { return m_size; }

private:
    qint64 m_size;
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
