/*
 * Gives the listing sources their default answer to a refused token, which is to do nothing, and
 * their shared download and message steps. Fetch lets failures through to the caller, which passes
 * them to TellPickFailure; TellNothingCame covers a download that ended with neither a failure nor
 * a file.
 */
#include "import/chooser/sources/ChooserSource.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "api/answers/FailureText.h"
#include "core/async/OperationCanceledException.h"
#include "core/net/ImageDownloader.h"
#include "shell/popups/ShowMessage.h"

namespace {
Q_LOGGING_CATEGORY(lcChooserSourceCaught, "quorbel.import.chooser.sources")
} // namespace

namespace Quorbel::Controls {

QCoro::Task<void> ChooserSource::TokenRefused()
{
    co_return;
}

QCoro::Task<std::optional<IO::WFile>> ChooserSource::Fetch(QUrl address, CancellationToken cancel)
{
    co_return co_await ImageCache::ImageDownloader::PrefetchImageAsync(address, cancel);
}

void ChooserSource::TellPickFailure(const std::exception_ptr& failure)
{
    // An exception_ptr shows its type only when rethrown, so it must not be null here. A
    // cancellation returns without a message; other failures are logged and go on to the message
    // below.
    try {
        std::rethrow_exception(failure);
    } catch (const OperationCanceledException&) {
        return;
    } catch (...) {
        qCInfo(lcChooserSourceCaught) << "ChooserSource::TellPickFailure carried on after"
                                      << Quorbel::Diagnostics::ExceptionText(std::current_exception());
    }
    ShowMessage::ShowErrorMessage(FailureText::Of(failure));
}

void ChooserSource::TellNothingCame()
{
    ShowMessage::ShowErrorMessage(FailureText::Unreadable());
}

} // namespace Quorbel::Controls
