#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace Quorbel {

// Where the web client tells the user what happened: its failures and its
// notices. The client draws nothing itself: the window's message queue
// presents them (it installs itself at start), unless another sink is
// installed (the tests record the texts). Without a presenter the texts go to
// the log. UI thread only.
class ActionMessages {
public:
    using Sink = std::function<void(const QString& text)>;

    // A failure; an empty text says "A network error occurred".
    static void Show(const QString& text);
    // A notice that is no failure, shown as it stands.
    static void ShowNotice(const QString& text);
    // The localized "A network error occurred".
    static void ShowNetworkError();
    // What FailureText says of a failure thrown while sending or reading.
    static void ShowFailure(const std::exception_ptr& failure);
    // Failures go to this sink instead of the presenter; nullptr goes back.
    static void SetSink(Sink sink);
    // How the window shows failures and notices.
    static void SetPresenter(Sink failures, Sink notices);
};

} // namespace Quorbel
