#include "texts/CulturePicker.h"

#include "texts/AppResources.h"
#include "texts/ICultureSetting.h"
#include "texts/tests/TextTestSupport.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

class StoredCulture : public ICultureSetting {
public:
    explicit StoredCulture(std::optional<QString> value)
        : m_value(std::move(value))
    {
    }
    std::optional<QString> CultureString() const override { return m_value; }

private:
    std::optional<QString> m_value;
};

// Runs a test body under a default locale and puts the previous one back.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(m_previous); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    const QLocale m_previous;
};

TEST(CulturePickerTest, TheStoredChoiceComesBeforeTheSystemLanguages)
{
    struct Case {
        std::optional<QString> stored;
        QStringList system;
        QString picked;
    };
    const Case cases[] = {
        {std::nullopt, {"de-Latn-DE", "de-DE", "de"}, "de-Latn-DE"},
        {std::nullopt, {"en-US", "de-DE"}, "en-US"},
        {std::nullopt, {}, ""},
        {"fr", {"de-DE"}, "fr"},
        {"", {"de-DE"}, ""}, // a stored empty choice means English
        {"pt-BR", {}, "pt-BR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(no setting)").toStdString() + " / " + c.system.join(',').toStdString());
        EXPECT_EQ(CulturePicker::PickCulture(c.stored, c.system), c.picked);
    }
}

TEST(CulturePickerTest, TextsFollowTheGermanSystemLocale)
{
    QUORBEL_REQUIRE_LANGUAGE("de");
    const Testing::CultureRestorer restore;
    const LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    CulturePicker::ApplyCulture(StoredCulture(std::nullopt));
    EXPECT_EQ(AppResources::error_message_network(), AppResources::Instance().Strings_de->Find("error_message_network"));
    EXPECT_NE(AppResources::error_message_network(), AppResources::Instance().Strings.Find("error_message_network"));
}

TEST(CulturePickerTest, TheStoredFrenchWinsOverAnyLocale)
{
    QUORBEL_REQUIRE_LANGUAGE("fr");
    const Testing::CultureRestorer restore;
    const auto french = AppResources::Instance().Strings_fr->Find("error_message_network");
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Japanese, QLocale::Japan),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(locale.name().toStdString());
        const LocaleScope scope(locale);
        EXPECT_EQ(CulturePicker::ApplyCulture(StoredCulture(QString("fr"))), "fr");
        EXPECT_EQ(AppResources::error_message_network(), french);
    }
}

} // namespace
} // namespace Quorbel
