#include "shell/reports/ShellReporting.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "foundation/reports/CrashlyticsManager.h"

#include "foundation/analytics/AnalyticsLogger.h"

#include "core/async/OperationCanceledException.h"
#include "core/async/FireAndForget.h"
#include "core/diagnostics/NavigationFailedException.h"
#include "core/net/WebException.h"
#include "shell/window/SuspensionManagerException.h"

#include <QRegularExpression>
#include <QtGlobal>

#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <memory>
#include <typeinfo>

namespace {
Q_LOGGING_CATEGORY(lcShellReportingCaught, "quorbel.shell.reports")
} // namespace

namespace Quorbel {

namespace {

CrashlyticsManager* terminateManager = nullptr;

QString Demangled(const std::type_info* type)
{
    if (!type)
        return QStringLiteral("unknown");
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                           &std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : type->name());
}

QString CurrentStack()
{
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    const std::unique_ptr<char*, decltype(&std::free)> symbols(::backtrace_symbols(frames, count), &std::free);
    if (!symbols)
        return QString();
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QString::fromLocal8Bit(symbols.get()[i]);
    return lines.join(QLatin1Char('\n'));
}

[[noreturn]] void OnTerminate()
{
    if (terminateManager) {
        try {
            ExceptionData data = ShellReporting::Describe(std::current_exception());
            if (data.exception.isNull())
                data.exception = QStringLiteral("std::terminate");
            data.stacktrace = CurrentStack();
            terminateManager->CacheCrashlityics(data);
        } catch (...) {
            qCInfo(lcShellReportingCaught) << "OnTerminate carried on after"
                                           << Quorbel::Diagnostics::ExceptionText(std::current_exception());
        }
    }
    std::abort();
}

} // namespace

ShellReporting::ShellReporting(CrashlyticsManager& manager) : m_manager(manager) {}

void ShellReporting::AddToPageStack(const QString& pageName) { m_manager.AddToPageStack(pageName); }

void ShellReporting::AppOpenWith()
{
    FireAndForget(AnalyticsLogger::Instance().AppOpenWith());
}

void ShellReporting::OnUnhandledFailure(std::exception_ptr failure) { App_UnhandledException(std::move(failure)); }

ExceptionData ShellReporting::Describe(std::exception_ptr failure)
{
    ExceptionData data;
    if (!failure)
        return data;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        data.exception = Demangled(abi::__cxa_current_exception_type());
        data.message = QString::fromUtf8(e.what());
    } catch (...) {
        data.exception = Demangled(abi::__cxa_current_exception_type());
        data.message = QString();
    }
    // C++ failures carry no stack of their own.
    return data;
}

bool ShellReporting::IsHandledKind(std::exception_ptr failure, const QString& message)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (const Net::WebException&) {
        return true;
    } catch (const NavigationFailedException&) {
        return true;
    } catch (const SuspensionManagerException&) {
        return true;
    } catch (...) {
        qCInfo(lcShellReportingCaught) << "ShellReporting::IsHandledKind carried on after"
                                       << Quorbel::Diagnostics::ExceptionText(std::current_exception());
    }
    // Binding failures are matched as a word ("bind", "binding", "bindings"),
    // so that a message that only contains the letters ("combined") is not
    // taken for one and kept quiet.
    static const QRegularExpression ignored(
        QStringLiteral(R"(\bbind|suspensionmanager faile|funcconverter)"), QRegularExpression::CaseInsensitiveOption);
    return ignored.match(message).hasMatch();
}

bool ShellReporting::App_UnhandledException(std::exception_ptr failure)
{
    ExceptionData data = Describe(failure);
    const bool handled = IsHandledKind(failure, data.message);
    data.is_handled = handled;
    if (handled) {
        qWarning("quorbel: failure handled and reported: %s", qUtf8Printable(data.message));
        m_manager.SendCrashlityics(data);
    } else {
        qWarning("quorbel: unhandled failure kept for the next start: %s", qUtf8Printable(data.message));
        m_manager.CacheCrashlityics(data);
    }
    return handled;
}

void ShellReporting::InstallTerminateHandler(CrashlyticsManager& manager)
{
    terminateManager = &manager;
    std::set_terminate(&OnTerminate);
}

} // namespace Quorbel
