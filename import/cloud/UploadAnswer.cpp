/*
 * Turns the service's answer to an upload into an UploadEnd and then acts on the page that sent
 * it. A refused token is dealt with first, then a stored picture, and what is left is a failure
 * shown to the user. FinishCloudSaveAsync runs this reading to its end before it looks at the
 * page.
 */
#include "import/cloud/UploadAnswer.h"

#include "api/outside/IOutsideTokens.h"
#include "import/network/CloudPageRules.h"
#include "import/network/CloudAccounts.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"
#include "shell/popups/ShowMessage.h"

namespace Quorbel::Import {

QCoro::Task<UploadEnd> AnswerUploadAsync(HttpAnswer answer, OutsideAccount account)
{
    UploadEnd end;
    if (IsTokenRefused(answer.StatusCode)) {
        auto renewing = RenewedToken(account);
        end.Token = co_await renewing;
        co_return end;
    }
    const std::optional<QString> failure = CloudPageRules::UploadFailureText(answer);
    if (!failure) {
        end.Stored = true;
        co_return end;
    }
    ShowMessage::ShowErrorMessage(*failure);
    // A success status whose answer still reports a failure leaves the stored token in place.
    const std::shared_ptr<IOutsideTokens> accounts = answer.IsSuccessStatusCode() ? nullptr : CloudAccounts();
    if (accounts) {
        auto forgetting = accounts->RemoveTokenAsync(account);
        co_await forgetting;
    }
    co_return end;
}

QCoro::Task<> FinishCloudSaveAsync(HttpAnswer answer, OutsideAccount account, QPointer<BasePage> page,
                                   std::function<void(const QString&)> keepToken)
{
    auto answering = AnswerUploadAsync(std::move(answer), account);
    const UploadEnd end = co_await answering;
    // The awaited sign-in or token removal can outlast the page, which the QPointer then reports
    // as null.
    if (!page)
        co_return;
    if (end.Stored) {
        page->GetNavigationHelper()->GoBack();
        ShowMessage::ShowPopup(CloudPageRules::PostSuccessText());
    } else if (end.Token) {
        keepToken(*end.Token);
    }
}

} // namespace Quorbel::Import
