/*
 * Makes, writes, reads and hashes the picture files the import tests work on. Failures to encode,
 * write or open are thrown as exceptions, so a broken setup ends the test there instead of passing
 * on empty bytes.
 */
#include "import/tests/support/PictureFiles.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <stdexcept>

#ifndef QUORBEL_IMPORTEXPORT_TEST_DATA
#error "QUORBEL_IMPORTEXPORT_TEST_DATA must name import/tests/data"
#endif

namespace Quorbel::Testing {

QByteArray TestDataBytes(const QString& name)
{
    // The macro must be a string literal, since it is joined with the slash at compile time.
    return ReadFile(QStringLiteral(QUORBEL_IMPORTEXPORT_TEST_DATA "/") + name);
}

QByteArray MakePicture(QSize size, const char* format, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        throw std::runtime_error("cannot encode the test picture");
    return bytes;
}

QString WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Opening for writing empties an existing file, so a path can be used again. A short write
    // counts as a failure; the file is closed on return, before the caller opens it.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error(("cannot write " + path).toStdString());
    return path;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path).toStdString());
    return file.readAll();
}

QByteArray FileHash(const QString& path)
{
    return QCryptographicHash::hash(ReadFile(path), QCryptographicHash::Sha256);
}

} // namespace Quorbel::Testing
