#include "editor/toolpages/TempPng.h"
#include "editor/toolpages/BandedPng.h"

#include "core/files/TempStream.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

namespace Quorbel::Editor {

IO::WFile SaveToTempPng(const QImage& image)
{
    const QByteArray png = BandedPng::Encode(image);
    IO::WFile file = IO::TempStream::GenerateTempFile();
    const QString path = file.FileFullPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error(out.errorString().toStdString());
    if (out.write(png) != png.size() || !out.commit())
        throw std::runtime_error(out.errorString().toStdString());
    return file;
}

} // namespace Quorbel::Editor
