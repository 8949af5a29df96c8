#include "editor/toolpages/TempPng.h"

#include "core/files/RunOnPool.h"
#include "core/files/TempStream.h"
#include "platform/drawing/PngEncoder.h"
#include "core/files/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <stdexcept>

namespace Quorbel::Editor {
namespace {

// The drawing layer's encoder deflates in parallel: a large result is
// written in a fraction of the time Qt's PNG writer takes.
void WritePng(const QString& path, const QImage& image)
{
    const QByteArray png = LumetraC::PngEncoder::Encode(image);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (const IO::WriteOutcome written = IO::WholeFile::Write(path, png); !written.Ok())
        throw std::runtime_error(written.reason.toStdString());
}

} // namespace

IO::WFile SaveToTempPng(const QImage& image)
{
    IO::WFile file = IO::TempStream::GenerateTempFile();
    WritePng(file.FileFullPath(), image);
    return file;
}

QCoro::Task<IO::WFile> SaveToTempPngAsync(QImage image)
{
    IO::WFile file = IO::TempStream::GenerateTempFile();
    const QString path = file.FileFullPath();
    auto writing = IO::Detail::RunOnPoolAsync(
        [path, image = std::move(image)] { WritePng(path, image); });
    co_await writing;
    co_return file;
}

} // namespace Quorbel::Editor
