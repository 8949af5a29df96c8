/*
 * Helpers with which file tests prepare files, read them back and list what is left below a
 * folder. They use plain QFile and QDir calls on absolute paths, and Local and Temporary build
 * such paths from the storage folders.
 */
#pragma once

#include "core/files/StorageFolders.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace Quorbel::Testing {

// Writes a file below a storage folder, creating its folders.
inline void PutFile(const QString& absolutePath, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(absolutePath).absolutePath());
    QFile file(absolutePath);
    // WriteOnly empties a file that already exists. A short write throws as well, so it is not
    // mistaken for a prepared file.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot write test file");
}

inline QByteArray ReadFile(const QString& absolutePath)
{
    QFile file(absolutePath);
    // A file that cannot be opened reads as empty, so a caller cannot tell it from an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Every file below folder, relative to it, sorted.
inline QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    // QDirIterator promises no order, and tests compare this list with a fixed one.
    files.sort();
    return files;
}

inline QString Local(const QString& relative) { return IO::StorageFolders::LocalFolder().Path() + u'/' + relative; }
inline QString Temporary(const QString& relative)
{
    return IO::StorageFolders::TemporaryFolder().Path() + u'/' + relative;
}

// Bytes 0, 1, …, 250, 0, 1, … so that a shifted or cut copy shows.
inline QByteArray Pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // 251 does not divide the usual block sizes: byte 256 has the value 5, so a copy shifted by
    // 256 bytes differs.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

} // namespace Quorbel::Testing
