#include "platform/desktop/ProcessRunner.h"

#include "platform/desktop/FileModes.h"

#include <QProcess>
#include <QStandardPaths>

#include <QCoro/QCoroProcess>

namespace Quorbel::Platform {

QString ProcessRunner::FindProgram(const QString& name) const
{
    return QStandardPaths::findExecutable(name);
}

QCoro::Task<ProcessResult> ProcessRunner::Run(QString program, QStringList arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    // The desktop's tools write the user's own settings, as the user would.
    process.setChildProcessModifier(&FileModes::RestoreUserUmaskInChild);
    ProcessResult result;
    result.Started = co_await qCoro(process).start();
    if (!result.Started)
        co_return result;
    const bool finished = co_await qCoro(process).waitForFinished(TimeoutMs);
    if (!finished) {
        process.kill();
        process.waitForFinished(1000);
        result.StandardError = QByteArrayLiteral("timed out");
        co_return result;
    }
    result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.StandardError = process.readAllStandardError();
    co_return result;
}

} // namespace Quorbel::Platform
