#include "api/outside/KeyringOutsideTokens.h"
#include "api/secrets/IKeyring.h"
#include "api/secrets/KeyringException.h"
#include "controls/network/NetworkErrorControl.h"
#include "core/async/Delay.h"
#include "import/tests/support/ChooserCloudFixture.h"
#include "import/tests/support/MessagesShown.h"

#include <gtest/gtest.h>

namespace Quorbel::Controls {
namespace {

using namespace Testing;

// The desktop's keyring without a secret service: every call fails once the
// session bus has answered, a turn of the event loop after it was made.
class NoSecretService final : public IKeyring {
public:
    QCoro::Task<std::optional<QString>> ReadAsync(QString) override
    {
        co_await Delay(std::chrono::milliseconds(1));
        throw KeyringException("no secret service");
    }
    QCoro::Task<void> WriteAsync(QString, QString) override
    {
        co_await Delay(std::chrono::milliseconds(1));
        throw KeyringException("no secret service");
    }
    QCoro::Task<void> DeleteAsync(QString) override
    {
        co_await Delay(std::chrono::milliseconds(1));
        throw KeyringException("no secret service");
    }
};

// The chooser's cloud sources over the program's own token store, on a
// desktop without a secret service.
class ChooserNoSecretServiceTest : public ChooserCloudFixture {
protected:
    ChooserNoSecretServiceTest() : ChooserCloudFixture(QStringLiteral("unused"))
    {
        Import::InstallCloudAccounts(std::make_shared<KeyringOutsideTokens>(std::make_shared<NoSecretService>()));
    }

    QStringList Shown() const { return MessagesShown(*launched.app->Window()); }
    void Dismiss() { DismissMessages(*launched.app->Window()); }
};

TEST_F(ChooserNoSecretServiceTest, EachCloudSourceSaysWhyItCannotSignInAndTheChooserStaysOpen)
{
    // Facebook first: its visit once left the chooser broken for the next
    // source.
    const std::pair<QString, QString> sources[] = {{QStringLiteral("Facebook"), QStringLiteral("Facebook")},
                                                   {QStringLiteral("Dropbox"), QStringLiteral("Dropbox")},
                                                   {QStringLiteral("One Drive"), QStringLiteral("OneDrive")},
                                                   {QStringLiteral("Instagram"), QStringLiteral("Instagram")},
                                                   {QStringLiteral("Dropbox"), QStringLiteral("Dropbox")}};
    const auto chooser = MakeChooser();
    for (const auto& [source, service] : sources) {
        SCOPED_TRACE(source.toStdString());
        const QString expected = QStringLiteral("Cannot sign in to %1: this desktop has no secret service (keyring) "
                                                "to keep the sign-in. Start one, then try again.")
                                     .arg(service);
        OpenSource(*chooser, source);
        ASSERT_TRUE(PumpUntil([&] { return !Shown().isEmpty(); }));
        // Nothing more comes: no second message, no late step of the source.
        PumpUntil([] { return false; }, std::chrono::milliseconds(100));
        EXPECT_EQ(Shown(), QStringList{expected});
        EXPECT_FALSE(chooser->LoadControl->isVisible());
        EXPECT_TRUE(chooser->PageView->isVisible());
        // The message goes by itself; the bar over the empty grid keeps
        // saying why.
        EXPECT_TRUE(chooser->ListingError->isVisibleTo(chooser.get()));
        EXPECT_EQ(chooser->ListingError->NoNetworkTextBlock->text(), expected);
        Dismiss();
    }
    EXPECT_EQ(closes, 0) << "the chooser stays open";
    // Its source list still opens for another choice.
    OpenSourceList(*chooser);
}

} // namespace
} // namespace Quorbel::Controls
