// The admission rules of OperationQueue, driven by scripts.
//
// A script is a list of steps separated by spaces:
//   +A1   add operation A1 of kind 'A' (the first letter); its work waits until
//         the script ends it and ends cancelled as soon as its token is
//   +~A1  the same, but the work ignores its token (it runs on until ended)
//   .A1   end A1's work with a value      !A1  end it with a failure
//   xA1   cancel the token that A1 was added with
//   P     PauseAsync(false)   PX  PauseAsync(true)   T  TerminateAsync   S  Start
//   ?     log the status: #W waiting, #R running, #P paused, #S stopped
// The log records, in order: "A1>" when A1's work starts (">*" when its token
// is cancelled already), "A1~" when its token is cancelled while it runs,
// "A1=ok", "A1=can" or "A1=fail" when the task its caller got ends, and the
// same endings for the tasks of P, PX and T.
#include "core/async/CancellationToken.h"
#include "core/async/OperationCanceledException.h"
#include "core/async/TaskCompletionSource.h"
#include "core/queues/OperationQueue.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Quorbel;
using Quorbel::Operation::OperationQueue;
using Quorbel::Operation::OperationQueueStatus;

namespace {

using Queue = OperationQueue<char>;

// The state of one scripted operation. The running work and its cancellation callback refer to it
// by address, so it lives behind a unique_ptr in m_ops and must stay until the work has ended. The
// script cancels through caller and ends the work through control.
struct Op {
    QString name;
    bool stubborn = false;
    CancellationTokenSource caller;
    TaskCompletionSource<void> control;
};

QCoro::Task<QString> Work(Op& op, CancellationToken token, QStringList& log)
{
    // Logged before the throw below, so that work started with a cancelled token still shows its
    // start: "A1>* A1=can".
    log << op.name + (token.IsCancellationRequested() ? ">*" : ">");
    if (!op.stubborn)
        token.ThrowIfCancellationRequested();
    const auto registration = token.Register([&op, &log] {
        // The mark goes first: TrySetCanceled may resume the work at once, and "A1=can" would then
        // stand before "A1~". Stubborn work leaves the mark and keeps waiting for control.
        log << op.name + "~";
        if (!op.stubborn)
            op.control.TrySetCanceled();
    });
    co_await op.control.Task();
    co_return op.name;
}

// Owns the task and turns its ending into a log entry without passing an exception on. The value
// is dropped, so one template serves both the void tasks of PauseAsync and the QString ones of
// Work. The cancellation handler must come before the catch-all, or cancelled operations would be
// logged as failed.
template<typename T>
QCoro::Task<void> Watch(QCoro::Task<T> task, QString name, QStringList& log)
{
    try {
        co_await task;
        log << name + "=ok";
    } catch (const OperationCanceledException&) {
        log << name + "=can";
    } catch (...) {
        log << name + "=fail";
    }
}

class ScenarioRun {
public:
    explicit ScenarioRun(const std::function<void(Queue&)>& rules)
    {
        if (rules)
            rules(m_queue);
    }

    ~ScenarioRun()
    {
        // Let every operation end before the log and the operations go.
        m_queue.Start();
        // Controls of operations still queued are set too, so these pass straight through once an
        // earlier end admits them. Without the Start above, a paused or stopped queue would hold
        // them back and their watches would not end.
        for (auto& [name, op] : m_ops)
            op->control.TrySetResult();
        Testing::PumpUntil([this] {
            for (const auto& watch : m_watches) {
                if (!watch.isReady())
                    return false;
            }
            return true;
        });
    }

    std::string Run(const QString& script)
    {
        for (const QString& step : script.split(u' ', Qt::SkipEmptyParts))
            Step(step);
        // A copy of the log as the script leaves it. What the destructor sets going ends later and
        // is not compared, which is why "+A1 +B1 +A2" can expect three starts and no endings.
        return m_log.join(u' ').toStdString();
    }

private:
    void Step(const QString& step)
    {
        if (step.startsWith(u'+')) {
            const bool stubborn = step.at(1) == u'~';
            const QString name = step.mid(stubborn ? 2 : 1);
            auto& op = m_ops[name];
            // A name may be added once in a script, as a second Op under it would destroy the one
            // that running work still refers to.
            op = std::make_unique<Op>();
            op->name = name;
            op->stubborn = stubborn;
            Op* const added = op.get();
            QStringList* const log = &m_log;
            // The caller's token goes to AddAsync, while Work receives the token the queue passes
            // in, which also reacts to the queue's own cancellations. The lambda may be called
            // after this step has returned, so it captures the two pointers by value.
            m_watches.push_back(Watch(m_queue.AddAsync(name.at(0).toLatin1(), added->caller.Token(),
                                                       [added, log](CancellationToken token) { return Work(*added, token, *log); }),
                                      name, m_log));
        } else if (step.startsWith(u'.')) {
            // at() throws on a name that was not added, so a mistyped script fails the test
            // instead of passing unnoticed.
            m_ops.at(step.mid(1))->control.TrySetResult();
        } else if (step.startsWith(u'!')) {
            m_ops.at(step.mid(1))->control.TrySetException(std::make_exception_ptr(std::runtime_error("broken")));
        } else if (step.startsWith(u'x')) {
            m_ops.at(step.mid(1))->caller.Cancel();
        } else if (step == u"P" || step == u"PX") {
            m_watches.push_back(Watch(m_queue.PauseAsync(step == u"PX"), step, m_log));
        } else if (step == u"T") {
            m_watches.push_back(Watch(m_queue.TerminateAsync(), step, m_log));
        } else if (step == u"S") {
            m_queue.Start();
        } else if (step == u"?") {
            static const std::map<OperationQueueStatus, QString> names{{OperationQueueStatus::Waiting, "#W"},
                                                                        {OperationQueueStatus::Runing, "#R"},
                                                                        {OperationQueueStatus::Paused, "#P"},
                                                                        {OperationQueueStatus::Stopped, "#S"}};
            m_log << names.at(m_queue.Status());
        } else {
            throw std::invalid_argument("unknown step " + step.toStdString());
        }
    }

    Queue m_queue;
    QStringList m_log;
    std::map<QString, std::unique_ptr<Op>> m_ops;
    std::vector<QCoro::Task<void>> m_watches;
};

struct Scenario {
    const char* name;
    std::function<void(Queue&)> rules;
    const char* script;
    const char* log;
};

// An entry without rules runs on the defaults, which admit one operation at a time. The
// descriptions must differ, as they become the test names.
const Scenario Scenarios[] = {
    {"default rules run one at a time in order, whatever the kind", nullptr,
     "? +A1 ? +B1 +A2 .A1 .B1 .A2 ?", "#W A1> #R A1=ok B1> B1=ok A2> A2=ok #W"},
    {"a failure reaches its caller and the queue goes on", nullptr, "+A1 +A2 !A1 .A2",
     "A1> A1=fail A2> A2=ok"},
    {"Concurrency 0 or negative is no limit",
     [](Queue& q) {
         q.GetRule('A').Concurrency = 0;
         q.GetRule('B').Concurrency = -1;
     },
     "+A1 +B1 +A2", "A1> B1> A2>"},
    {"Concurrency 3 with an empty Concurrent counts every running operation",
     [](Queue& q) {
         // A1, B1 and A2 make three, so A3 waits although just two of kind 'A' run; .B1 brings the
         // count down to two and lets it in.
         q.GetRule('A').Concurrency = 3;
         q.GetRule('B').Concurrency = 3;
     },
     "+A1 +B1 +A2 +A3 .B1", "A1> B1> A2> B1=ok A3>"},
    {"Concurrent limits the count to the kinds it lists",
     [](Queue& q) {
         q.GetRule('A').Concurrency = 3;
         // B1 does not count here: A1, A2 and A3 fill the limit and A4 waits, while B2 still
         // passes it.
         q.GetRule('A').Concurrent = {'A'};
         q.GetRule('B').Concurrency = 0;
     },
     "+A1 +B1 +A2 +A3 +A4 +B2 .A1", "A1> B1> A2> A3> B2> A1=ok A4>"},
    {"Await holds back while an awaited kind runs",
     [](Queue& q) {
         q.GetRule('A').Concurrency = 0;
         // A waiting A1 does not block the queue: B2 is admitted past it and then holds it back as
         // well, until both have ended.
         q.GetRule('A').Await = {'B'};
         q.GetRule('B').Concurrency = 0;
     },
     "+B1 +A1 +B2 .B1 .B2", "B1> B2> B1=ok B2=ok A1>"},
    {"Await holds back while an awaited kind waits ahead",
     [](Queue& q) {
         q.GetRule('A').Concurrency = 0;
         q.GetRule('A').Await = {'B'};
         // Keeps B1 waiting while C1 runs. A1 has no limit of its own, but B1 stands ahead of it,
         // so it starts after B1 has run.
         q.GetRule('B').Concurrent = {'C'};
     },
     "+C1 +B1 +A1 .C1 .B1", "C1> C1=ok B1> B1=ok A1>"},
    {"Await ignores the awaited kinds queued after the operation",
     [](Queue& q) {
         q.GetRule('A').Concurrency = 0;
         // The pause in the script queues both before Start looks at them: A1 stands first, so the
         // B1 behind it does not hold it back.
         q.GetRule('A').Await = {'B'};
         q.GetRule('B').Concurrency = 0;
     },
     "P +A1 +B1 S", "P=ok A1> B1>"},
    {"CancelRuning waits for the cancelled operation to end",
     [](Queue& q) { q.GetRule('A').CancelRuning = {'A'}; }, "+~A1 +A2 .A1 .A2",
     "A1> A1~ A1=ok A2> A2=ok"},
    {"CancelRuning of a cooperative operation starts the new one as it ends",
     [](Queue& q) { q.GetRule('A').CancelRuning = {'A'}; }, "+A1 +A2", "A1> A1~ A1=can A2>"},
    {"without AwaiteCancellation the new operation starts at once",
     [](Queue& q) {
         auto& rule = q.GetRule('A');
         rule.CancelRuning = {'A'};
         rule.AwaiteCancellation = false;
         // A1 ignores its cancellation and still runs, so under the default limit of one A2 would
         // have to wait for it even without AwaiteCancellation.
         rule.Concurrency = 0;
     },
     "+~A1 +A2 .A1", "A1> A1~ A2> A1=ok"},
    {"CancelWaiting cancels only operations queued earlier, which then run with a cancelled token",
     [](Queue& q) { q.GetRule('A').CancelWaiting = {'A'}; }, "+~B1 +A1 +A2 .B1 .A2",
     "B1> B1=ok A1>* A1=can A2> A2=ok"},
    {"FastCancellation ends a cancelled waiting operation at once, never starting it",
     [](Queue& q) {
         q.GetRule('A').CancelWaiting = {'A'};
         // The arrival of A2 cancels the waiting A1. In the entry above, A1 still starts with a
         // cancelled token after B1's end; here it ends before that and leaves no start in the
         // log.
         q.GetRule('A').FastCancellation = true;
     },
     "+~B1 +A1 +A2 .B1", "B1> A1=can B1=ok A2>"},
    {"FastCancellation ends at its start an operation whose caller cancelled",
     [](Queue& q) { q.GetRule('A').FastCancellation = true; }, "+~B1 +A1 xA1 .B1", "B1> B1=ok A1=can"},
    {"without FastCancellation a caller's cancel leaves the operation queued",
     nullptr, "+~B1 +A1 xA1 .B1", "B1> B1=ok A1>* A1=can"},
    {"cancelling a running operation's caller token cancels its work", nullptr, "+A1 xA1", "A1> A1~ A1=can"},
    {"pause holds new operations back until Start, and ends when the running ones end",
     nullptr, "+A1 P ? +B1 .A1 ? S ?", "A1> #P A1=ok P=ok #P B1> #R"},
    {"a second pause returns at once and cancels nothing", nullptr, "+~A1 P PX .A1",
     "A1> PX=ok A1=ok P=ok"},
    {"pause with cancellation cancels the running operations", nullptr, "+A1 +B1 PX ? S",
     "A1> A1~ A1=can PX=can #P B1>"},
    {"terminate stops, cancels the running and the waiting, and Start runs what stayed",
     [](Queue& q) { q.GetRule('C').FastCancellation = true; }, "+~A1 +B1 +C1 T ? .A1 S",
     "A1> A1~ C1=can #S A1=ok T=ok B1>* B1=can"},
    {"terminate of a paused queue still cancels everything", nullptr, "+~A1 +B1 P T .A1 S",
     "A1> A1~ A1=ok P=ok T=ok B1>* B1=can"},
    {"pause and terminate with nothing running end at once", nullptr, "P T S +A1", "P=ok T=ok A1>"},
};

class OperationQueueScenario : public testing::TestWithParam<Scenario> {};

TEST_P(OperationQueueScenario, LogMatches)
{
    const Scenario& scenario = GetParam();
    ScenarioRun run(scenario.rules);
    EXPECT_EQ(run.Run(scenario.script), scenario.log) << scenario.script;
}

// Turns a description into letters and digits, a form GoogleTest accepts as a test name. Other
// characters go and the letter after them is raised: "Concurrency 0 or negative is no limit"
// becomes Concurrency0OrNegativeIsNoLimit.
std::string ScenarioName(const testing::TestParamInfo<Scenario>& info)
{
    std::string name;
    bool upper = true;
    for (const char c : std::string(info.param.name)) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Rules, OperationQueueScenario, testing::ValuesIn(Scenarios), ScenarioName);

} // namespace
