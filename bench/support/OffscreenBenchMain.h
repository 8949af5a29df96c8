#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace Quorbel::Bench {

// The main of a page bench: offscreen unless told otherwise, the assets of
// the source tree, QUORBEL_HOME in a temporary folder; `ready` (when given)
// checks what the benches need once the application exists; `finish` (when
// given) lets go of what they ran against while the application still exists,
// since widgets and sockets outliving it crash the program on its way out.
inline int RunOffscreenBenchmarks(int argc, char** argv, const char* assets, const std::function<bool()>& ready = {},
                                  const std::function<void()>& finish = {})
{
    setenv("QUORBEL_ASSETS", assets, 1);
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "no temporary folder for QUORBEL_HOME\n");
        return 1;
    }
    setenv("QUORBEL_HOME", home.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    struct Finish {
        const std::function<void()>& run;
        ~Finish()
        {
            if (run)
                run();
        }
    } const finishing{finish};
    if (ready && !ready())
        return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace Quorbel::Bench
