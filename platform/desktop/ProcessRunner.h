#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

namespace Quorbel::Platform {

// How one run of a desktop tool ended.
struct ProcessResult {
    bool Started = false;
    int ExitCode = -1;
    QByteArray StandardError;

    bool Succeeded() const { return Started && ExitCode == 0; }
};

// Runs the desktop's own command-line tools. Programs are started directly
// with a fixed argument list (never through a shell), so a path is always
// one argument, whatever it holds. Tests put a recording runner in its place.
class IProcessRunner {
public:
    virtual ~IProcessRunner() = default;
    // The full path of a program on PATH, or empty when there is none.
    virtual QString FindProgram(const QString& name) const = 0;
    virtual QCoro::Task<ProcessResult> Run(QString program, QStringList arguments) = 0;
};

// The real runner: QProcess, waiting at most TimeoutMs for the tool.
class ProcessRunner final : public IProcessRunner {
public:
    static constexpr int TimeoutMs = 15'000;

    QString FindProgram(const QString& name) const override;
    QCoro::Task<ProcessResult> Run(QString program, QStringList arguments) override;
};

} // namespace Quorbel::Platform
