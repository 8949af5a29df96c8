/*
 * Holds the sign-in and hand-over steps shared by sources on outside services. Open shows the page
 * and calls the subclass's ListTop, which is expected to call LoadSource with a function that
 * lists using the token. LoadSource gets the token through SignInToSource and turns a missing
 * token or an exception into the error bar. TokenRefused renews the token and goes through ListTop
 * again.
 */
#include "import/chooser/sources/OutsideSource.h"

#include "api/answers/FailureText.h"
#include "core/async/FireAndForget.h"
#include "core/net/ImageDownloader.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "import/chooser/ChoosePicControlNew.h"
#include "import/chooser/ChooserText.h"
#include "import/network/CloudAccounts.h"
#include "import/network/NetworkPick.h"
#include "shell/popups/ShowMessage.h"

#include <QLabel>
#include <QPointer>

namespace Quorbel::Controls {

QString OutsideSource::SomethingWrongText()
{
    return ChooserText("something_wrong", "Something went wrong.");
}

QCoro::Task<void> OutsideSource::Open(QString header)
{
    auto opening = m_chooser.OpenPageView(std::move(header));
    // When the page view reports false, nothing is listed and no sign-in starts.
    if (co_await opening)
        co_await ListTop();
}

QCoro::Task<std::optional<QString>> OutsideSource::SignInToSource()
{
    const QPointer<ChoosePicControlNew> self(&m_chooser);
    const std::optional<QString> token = co_await Import::SignedInToken(m_account);
    // A chooser that has gone gives the same empty result as a refused sign-in, so LoadSource
    // tests its own pointer before it reads the token.
    if (!self)
        co_return std::nullopt;
    // No token, and no failure for the mapping to name (a thrown one was
    // told where it was thrown): the sign-in was refused or kept nothing.
    if (!token) {
        m_chooser.LoadControl->setVisible(false);
        if (m_account == OutsideAccount::Instagram)
            ShowMessage::ShowErrorMessage(SomethingWrongText());
        else
            ShowMessage::ShowErrorMessage(FailureText::NetworkError());
    }
    co_return token;
}

// The function is taken by value because it must outlast the sign-in and is copied into the Retry
// action. It may therefore run more than once. An empty why at the end means that the listing was
// started.
QCoro::Task<void> OutsideSource::LoadSource(std::function<void(const QString&)> list)
{
    const QPointer<ChoosePicControlNew> self(&m_chooser);
    std::optional<QString> why;
    try {
        const std::optional<QString> token = co_await SignInToSource();
        if (!self)
            co_return;
        if (token)
            list(*token);
        else
            why = Import::NotSignedInText(m_account);
    } catch (...) {
        // The sign-in has told why; the bar keeps saying it.
        const std::exception_ptr failure = std::current_exception();
        // The account's own wording comes first; the general failure text is used when there is
        // none.
        const std::optional<QString> problem = Import::SignInProblemText(m_account, failure);
        why = problem ? *problem : FailureText::Of(failure);
    }
    if (self && why)
        m_chooser.ShowSignInFailure(*why, [this, list] { FireAndForget(LoadSource(list)); });
}

QCoro::Task<void> OutsideSource::TokenRefused()
{
    const QPointer<ChoosePicControlNew> self(&m_chooser);
    std::optional<QString> token;
    try {
        auto renewing = Import::RenewedToken(m_account);
        token = co_await renewing;
    } catch (...) {
        // Said where the sign-in failed; the listing keeps its error bar.
    }
    // The token is tested just for being there: ListTop asks for it again through its own sign-in
    // path.
    if (self && token)
        co_await ListTop();
}

QCoro::Task<void> OutsideSource::TakeNetworkPicture(std::optional<IO::WFile> file, QUrl preview,
                                                    CancellationToken cancel, ChoosePicOrigin origin, QString name)
{
    const QPointer<ChoosePicControlNew> self(&m_chooser);
    if (!file) {
        TellNothingCame();
        co_return;
    }
    // The copy, not the downloaded file, is what the opener or the collage receives, with the
    // file's origin passed along.
    IO::WFile copy = co_await Import::NetworkPick::PrivateCopyAsync(*file, file->OriginSources);
    if (!self)
        co_return;
    if (!m_chooser.IsMultiSelect()) {
        m_chooser.HandOver(copy);
    } else {
        const ImageCache::ImageDownloader::Bitmap canvas =
            co_await ImageCache::ImageDownloader::GetImageAsync(preview, cancel);
        if (!self)
            co_return;
        // Without its preview the picture stays out of the collage.
        if (canvas)
            co_await m_chooser.AddToCollage(std::move(copy), canvas->Picture(), name);
    }
    AnalyticsLogger::Instance().ChoosePhoto(origin);
}

} // namespace Quorbel::Controls
