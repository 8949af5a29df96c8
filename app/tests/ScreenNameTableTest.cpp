#include "ProgramPages.h"
#include "ScreenNameTable.h"

#include "api/client/Merovant.h"
#include "api/secrets/InMemoryKeyring.h"
#include "home/page/HomeSetup.h"
#include "platform/ui/PageRegistry.h"
#include "settingsarea/DebugSettingsPage.h"
#include "settingsarea/SettingsPage.h"
#include "texts/AppResources.h"
#include "texts/TextTableData.h"
#include "texts/tests/TextTestSupport.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

// A screen reader names a page by what a user calls it, in the user's
// language, wherever the page shows no title or subject of its own: a page
// the program registers without a name would be read as nothing.
TEST(ScreenNameTable, NamesEveryPageTheProgramRegistersInEveryLanguage)
{
    HomeSetup::RegisterPages();
    SettingsPage::RegisterPageType();
    DebugSettingsPage::RegisterPageType();
    Merovant::Instance();
    InstallProgramPages(Merovant::Create(std::make_shared<InMemoryKeyring>()));
    const QStringList pages = Platform::PageRegistry::RegisteredTypes();
    ASSERT_GT(pages.size(), 60);

    const Testing::CultureRestorer restorer;
    QStringList codes{QString()};
    for (const TextTableData::Language& language : TextTableData::Translations())
        codes << QString::fromStdU16String(std::u16string(language.code));
    for (const QString& code : codes) {
        AppResources::SetCulture(code);
        for (const QString& page : pages)
            EXPECT_FALSE(ScreenNameTable::Of(page).trimmed().isEmpty())
                << page.toStdString() << " has no name in '" << code.toStdString() << "'";
    }
}

} // namespace
} // namespace Quorbel
