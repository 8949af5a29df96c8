/*
 * Follows failures of tasks nobody awaits: they go to the unhandled-failure handler, or to the log
 * as a warning when no handler is set or when one fails during a report. Small coroutines supply
 * the failures, and a Qt message handler collects the warnings.
 */
#include "core/async/Delay.h"
#include "core/async/FireAndForget.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "core/tests/async/ReportedFailures.h"

#include "platform/ui/UnhandledFailure.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Quorbel;
using Quorbel::Testing::ReportedFailures;
using namespace std::chrono_literals;
using Quorbel::Testing::PumpUntil;

namespace {

// The co_return is never reached, but it makes this a coroutine, so the exception ends up in the
// task instead of leaving the call.
QCoro::Task<void> FailAtOnce() { throw std::runtime_error("at once"); co_return; }

QCoro::Task<int> FailLater(int& steps)
{
    co_await Delay(5ms);
    ++steps;
    throw std::logic_error("later");
}

QCoro::Task<int> Succeed(int& steps)
{
    co_await Delay(5ms);
    ++steps;
    co_return 1;
}

// Target of CollectWarnings, which is installed as a plain function pointer and so cannot capture
// a list. Null means warnings are dropped.
QStringList* warnings = nullptr;

void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (warnings && type == QtWarningMsg)
        *warnings << message;
}

} // namespace

TEST(FireAndForget, FailuresOfForgottenTasksReachTheHandler)
{
    ReportedFailures reported;
    int steps = 0;
    FireAndForget(FailAtOnce());
    EXPECT_EQ(reported.messages, QStringList{"at once"});

    // The caller goes on at the first suspension; the failure comes later.
    FireAndForget(FailLater(steps));
    FireAndForget(Succeed(steps));
    EXPECT_EQ(steps, 0);
    // FailLater counts its step before it throws, but both happen in one resumption, so the report
    // has been made by the time the loop sees 2.
    ASSERT_TRUE(PumpUntil([&] { return steps == 2; }));
    EXPECT_EQ(reported.messages, (QStringList{"at once", "later"}));
}

TEST(FireAndForget, WithoutAHandlerTheFailureIsLogged)
{
    QStringList seen;
    warnings = &seen;
    const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
    FireAndForget(FailAtOnce());
    // Restored before the assertions, because a failing ASSERT returns at once and would leave the
    // handler pointing at the local list.
    qInstallMessageHandler(previous);
    warnings = nullptr;
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen.first().contains(QStringLiteral("at once"))) << seen.first().toStdString();
}

TEST(FireAndForget, AFailureWhileOneIsReportedIsOnlyLogged)
{
    // A report that is sent without being awaited and fails at once must not
    // report itself again and again.
    QStringList seen;
    warnings = &seen;
    const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
    int reports = 0;
    Platform::UnhandledFailure::SetHandler([&reports](std::exception_ptr) {
        ++reports;
        // Fails inside the running report. This inner failure must become the one logged warning,
        // while reports stays at 1.
        FireAndForget(FailAtOnce());
    });
    FireAndForget(FailAtOnce());
    Platform::UnhandledFailure::SetHandler({});
    qInstallMessageHandler(previous);
    warnings = nullptr;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(seen.size(), 1);
}
