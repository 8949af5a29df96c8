#pragma once

#include "api/signin/LoginStateEventArgs.h"
#include "core/async/CancellationToken.h"
#include "core/pipes/Pipe.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"

#include <QMap>
#include <QString>

#include <optional>

namespace Quorbel::Social {

class BusyRing;

// The page shown while a Facebook sign-in runs in the browser: only a busy
// ring. Leaving the page cancels the sign-in it stands for.
class FacebookLoginPage final : public BasePage {
    Q_OBJECT

public:
    static inline const char* PageType = "FacebookLoginPage";
    static void RegisterPageType();

    // What the sign-in asks for, as the outside sign-in passes it on.
    static const QMap<QString, QString>& Permissions();

    explicit FacebookLoginPage(QWidget* parent = nullptr);

    // Set by an opener that waits for the outcome; the page writes nothing.
    std::optional<IO::Pipe<LoginStateEventArgs>> LoginStatusPipe;
    // Cancelled when the page unloads.
    CancellationToken SignInToken() const { return facebookSignInTokenSource.Token(); }

    BusyRing* ProgressRing;

protected:
    void LoadState(LoadStateEventArgs& e) override;

private:
    void FacebookLoginPage_Unloaded();

    CancellationTokenSource facebookSignInTokenSource;
};

} // namespace Quorbel::Social
