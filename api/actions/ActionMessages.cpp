#include "api/actions/ActionMessages.h"

#include "api/answers/FailureText.h"

#include <QDebug>

namespace Quorbel {
namespace {

struct Sinks {
    ActionMessages::Sink test;
    ActionMessages::Sink failures;
    ActionMessages::Sink notices;
};

Sinks& TheSinks()
{
    static Sinks sinks;
    return sinks;
}

void Present(const ActionMessages::Sink& presenter, const QString& text)
{
    if (presenter)
        presenter(text);
    else
        qWarning().noquote() << "quorbel: no window to show the message:" << text;
}

} // namespace

void ActionMessages::Show(const QString& text)
{
    if (const auto& sink = TheSinks().test)
        sink(text);
    else
        Present(TheSinks().failures, text.isEmpty() ? FailureText::NetworkError() : text);
}

void ActionMessages::ShowNotice(const QString& text) { Present(TheSinks().notices, text); }

void ActionMessages::ShowNetworkError() { Show(FailureText::NetworkError()); }

void ActionMessages::ShowFailure(const std::exception_ptr& failure) { Show(FailureText::Of(failure)); }

void ActionMessages::SetSink(Sink sink) { TheSinks().test = std::move(sink); }

void ActionMessages::SetPresenter(Sink failures, Sink notices)
{
    TheSinks().failures = std::move(failures);
    TheSinks().notices = std::move(notices);
}

} // namespace Quorbel
