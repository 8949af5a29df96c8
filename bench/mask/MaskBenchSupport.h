#pragma once

// What the mask benches share: the event loop run until a condition holds,
// and the 4000 × 3000 photo they open, written once under QUORBEL_HOME.
#include "bench/drawing/BenchPhoto.h"

#include "core/files/WFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <functional>

namespace Quorbel::Bench {

inline bool PumpUntil(const std::function<bool()>& done, int ms = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

inline const IO::WFile& TwelveMegapixelPhoto()
{
    static const IO::WFile file = [] {
        IO::WFile written(QStringLiteral("Temp/photo12mp.png"));
        QDir().mkpath(QDir::cleanPath(written.FileFullPath() + QStringLiteral("/..")));
        LumetraC::Bench::Photo({4000, 3000}).save(written.FileFullPath(), "PNG");
        return written;
    }();
    return file;
}

} // namespace Quorbel::Bench
