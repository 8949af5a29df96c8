// From starting the program to its first painted frame, measured over the
// whole process: loading, the single-instance check, the application model,
// the window and the home page. Each start gets a home folder of its own, so
// no state is restored and no other copy answers.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

void BM_ColdStartToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QUORBEL_HOME", home.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QUORBEL_PRINT_FIRST_FRAME", "1");
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        state.ResumeTiming();

        process.start(QString::fromUtf8(QUORBEL_EXECUTABLE), {});
        bool shown = false;
        while (!shown && process.waitForReadyRead(10000)) {
            while (process.canReadLine()) {
                if (process.readLine().startsWith("quorbel: first frame"))
                    shown = true;
            }
        }

        state.PauseTiming();
        process.terminate();
        process.waitForFinished(10000);
        if (!shown) {
            state.SkipWithError("the program showed no first frame");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
