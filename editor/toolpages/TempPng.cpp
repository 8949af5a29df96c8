#include "editor/toolpages/TempPng.h"

#include "core/files/RunOnPool.h"
#include "core/files/TempStream.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include <stdexcept>

namespace Quorbel::Editor {
namespace {

// The PNG writer's quality, which picks the deflate level; 80 encodes a
// photo in about two thirds of the default's time for a quarter more bytes.
constexpr int QuickPngQuality = 80;

void WritePng(const QString& path, const QImage& image, int quality)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error(out.errorString().toStdString());
    QImageWriter writer(&out, "png");
    writer.setQuality(quality);
    if (!writer.write(image))
        throw std::runtime_error(writer.errorString().toStdString());
    if (!out.commit())
        throw std::runtime_error(out.errorString().toStdString());
}

} // namespace

IO::WFile SaveToTempPng(const QImage& image)
{
    IO::WFile file = IO::TempStream::GenerateTempFile();
    WritePng(file.FileFullPath(), image, -1);
    return file;
}

QCoro::Task<IO::WFile> SaveToTempPngAsync(QImage image)
{
    IO::WFile file = IO::TempStream::GenerateTempFile();
    const QString path = file.FileFullPath();
    auto writing = IO::Detail::RunOnPoolAsync(
        [path, image = std::move(image)] { WritePng(path, image, QuickPngQuality); });
    co_await writing;
    co_return file;
}

} // namespace Quorbel::Editor
