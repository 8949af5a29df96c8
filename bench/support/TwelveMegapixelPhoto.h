#pragma once

#include "core/files/WFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

namespace Quorbel::Bench {

// A 12-megapixel PNG (the photo at `photo` enlarged to 4000 x 3000) under the
// bench's QUORBEL_HOME, written once per program.
inline const IO::WFile& TwelveMegapixelPhoto(const char* photo)
{
    static const IO::WFile file = [photo] {
        IO::WFile f(QStringLiteral("Pictures/bench.png"));
        QDir().mkpath(QFileInfo(f.FileFullPath()).absolutePath());
        QImage(QString::fromUtf8(photo))
            .scaled(4000, 3000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .save(f.FileFullPath(), "PNG");
        return f;
    }();
    return file;
}

} // namespace Quorbel::Bench
