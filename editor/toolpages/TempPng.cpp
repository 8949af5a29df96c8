#include "editor/toolpages/TempPng.h"

#include "core/files/TempStream.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include <stdexcept>

namespace Quorbel::Editor {

IO::WFile SaveToTempPng(const QImage& image, int quality)
{
    IO::WFile file = IO::TempStream::GenerateTempFile();
    const QString path = file.FileFullPath();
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
    return file;
}

} // namespace Quorbel::Editor
