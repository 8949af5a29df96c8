#pragma once

#include "api/outside/OutsideAccount.h"
#include "foundation/analytics/AnalyticsEnums.h"
#include "import/chooser/sources/ChooserSource.h"

#include <QString>

#include <functional>

namespace Quorbel::Controls {

// A source on an outside service the user signs in to (Facebook, Instagram,
// Dropbox, OneDrive): the sign-in before the first listing, the sign-in
// again when the service refuses the token, and the hand-over of a
// downloaded picture.
class OutsideSource : public ChooserSource {
public:
    // Signs in again and, with the new token, lists the service's top, as a
    // new visit does.
    QCoro::Task<void> TokenRefused() override;

protected:
    OutsideSource(ChoosePicControlNew& chooser, OutsideAccount account) : ChooserSource(chooser), m_account(account) {}

    // Lists the service's top, signing in when no token is stored.
    virtual QCoro::Task<void> ListTop() = 0;
    // Opens the page view under the header, then lists the top.
    QCoro::Task<void> Open(QString header);
    // Signs in to the service when needed, then lists with the token; a
    // sign-in that ends without one takes the indicator down and leaves the
    // grid empty under the error bar, which says why and whose Retry signs
    // in again.
    QCoro::Task<void> LoadSource(std::function<void(const QString& token)> list);
    // A downloaded picture: handed over, or added to the collage drawn from
    // the preview at that address, as a private copy, under the name the
    // service gives it (none: numbered); none says that nothing came.
    QCoro::Task<void> TakeNetworkPicture(std::optional<IO::WFile> file, QUrl preview, CancellationToken cancel,
                                         ChoosePicOrigin origin, QString name = {});
    static QString SomethingWrongText();

    const OutsideAccount m_account;

private:
    // The service's token, signing in when none is stored; none when there
    // is none after, the indicator down and the refusal shown ("Something
    // went wrong." for Instagram, the network error for the others).
    QCoro::Task<std::optional<QString>> SignInToSource();
};

} // namespace Quorbel::Controls
