// The texts a user reads on the community's pages, in every language the
// table has, in the real pages against the fake service at the smallest window.
#include "texts/tests/support/ScreenTexts.h"

#include "foundation/settings/LocalCultureSetting.h"
#include "shell/window/LanguageLook.h"
#include "social/tests/HomeTabPagesFixture.h"
#include "texts/TextTableData.h"
#include "texts/tests/TextTestSupport.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using namespace Testing;

class ScreenTextsTest : public HomeTabPagesFixture {
protected:
    // A text made of what the service sent (names, tags, titles) and of
    // numbers and signs.
    bool FromService(const QString& text) const { return ScreenTexts::MadeOf(text, service.ServedTexts() + typed); }

    // The home page of a plain launch, the program taking the language from the setting.
    HomePage* LaunchHomeIn(const LocalCultureSetting& setting)
    {
        app = std::make_unique<App>(&setting);
        HomeSetup::Connect(*app);
        HomeSetup::Launch(*app, {ActivationKind::Launch, {}});
        PumpUntil([] { return Root() && Root()->Content(); });
        auto* const home = qobject_cast<HomePage*>(Root()->Content());
        PumpUntil([home] { return home && home->IsActivated(); });
        return home;
    }

    // What the test typed, as a user would: shown back as it was typed.
    QSet<QString> typed{QStringLiteral("sky")};

    static void Settle() { PumpUntil([] { return false; }, std::chrono::milliseconds(300)); }
};

TEST_F(ScreenTextsTest, EveryTextOnTheCommunitysPagesIsInTheLanguageAndFitsTheSmallestWindow)
{
    const QSet<QString> fixed =
        ScreenTexts::ReadFixedTexts(QDir(QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR)).filePath("texts/FixedTexts.txt"));
    ASSERT_FALSE(fixed.isEmpty());
    const CultureRestorer restorer;
    const LocalCultureSetting culture;
    QStringList findings;
    for (const TextTableData::Language& language : TextTableData::Translations()) {
        const QString code = QString::fromStdU16String(std::u16string(language.code));
        // Chosen as the user chooses it: the program applies it, and its direction, at start.
        LocalCultureSetting::SetCultureString(code);
        ScreenTexts screen(code, fixed, [this](const QString& text) { return FromService(text); });
        // One program at a time: the last language's ends first.
        app.reset();
        HomePage* const home = LaunchHomeIn(culture);
        ASSERT_TRUE(home) << code.toStdString();
        home->window()->resize(960, 640);
        for (const HomePageTab tab : {HomePageTab::Explore, HomePageTab::MyNetwork}) {
            QTest::mouseClick(home->TabButton(tab), Qt::LeftButton);
            PumpUntil([&] { return home->SectionFrame(tab)->Content() != nullptr; });
            Settle();
            screen.Read(*home->window(), tab == HomePageTab::Explore ? QStringLiteral("explore") : QStringLiteral("feed"));
        }
        QTest::mouseClick(home->TabButton(HomePageTab::Explore), Qt::LeftButton);
        if (auto* const explore = qobject_cast<ActionableExplorePage*>(home->SectionFrame(HomePageTab::Explore)->Content())) {
            QTest::mouseClick(explore->SearchBorder, Qt::LeftButton);
            SearchResultsPage* search = nullptr;
            PumpUntil([&] { return (search = qobject_cast<SearchResultsPage*>(Root()->Content())) != nullptr; });
            if (search) {
                Settle();
                screen.Read(*search->window(), QStringLiteral("search"));
                QTest::keyClicks(search->SearchTextBox, QStringLiteral("sky"));
                QTest::keyClick(search->SearchTextBox, Qt::Key_Return);
                Settle();
                screen.Read(*search->window(), QStringLiteral("search results"));
            }
        }
        findings << screen.Findings();
    }
    app.reset();
    LocalCultureSetting::SetCultureString(std::nullopt);
    LanguageLook::Apply(QString());
    EXPECT_TRUE(findings.isEmpty()) << findings.size() << " findings:\n" << findings.join(u'\n').toStdString();
}

} // namespace
} // namespace Quorbel
