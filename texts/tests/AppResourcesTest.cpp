// The text table as the program builds it: the registry, the text properties
// and the lookups by culture over all its languages.
#include "texts/AppResources.h"
#include "texts/LocalizedStrings.h"
#include "texts/TextTableData.h"
#include "texts/tests/TextTestSupport.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::RegisteredDictionary;

TEST(AppResourcesTest, RegistersEnglishAndEveryTranslation)
{
    const auto& registry = AppResources::PrimaryLoacalizedStrings();
    EXPECT_EQ(registry.value(QString()), &AppResources::Instance().Strings);
    EXPECT_EQ(registry.size(), 19);
    for (const QString code : {"ar", "bn", "de", "es", "fr", "hi", "hy", "in", "it", "ja", "ko", "pl", "pt", "ru", "th",
                               "tr", "vi", "zh"})
        EXPECT_TRUE(registry.contains(code)) << code.toStdString();
    EXPECT_FALSE(registry.contains("en"));
    EXPECT_FALSE(registry.contains("id"));
    EXPECT_EQ(&Quorbel::LocalizedResources::LocalizedStrings().LocalizedResources(), &AppResources::Instance());
}

TEST(AppResourcesTest, WithNoLanguageChosenEveryTextIsEnglish)
{
    ASSERT_EQ(AppResources::Culture(), QString());
    const LanguageDictionary& english = AppResources::Instance().Strings;
    EXPECT_EQ(AppResources::error_message_network(), english.Find("error_message_network"));
    EXPECT_EQ(AppResources::gen_lensFlare(), english.Find("gen_lensFlare"));
    EXPECT_EQ(AppResources::template_(), english.Find("template"));
    EXPECT_EQ(AppResources::tooltip_select_photo_source(), english.Find("tooltip_select_photo_source"));
    EXPECT_EQ(AppResources::empty_collections_message_owner(), english.Find("empty_collections_message_owner"));
    EXPECT_FALSE(AppResources::empty_collections_message_owner().contains(u'\\'));
    EXPECT_EQ(AppResources::GetString("gen_vote", AppResources::Culture()), english.Find("gen_vote"));
}

struct CultureCase {
    const char* tag;
    const char* code; // "" for English
};

void PrintTo(const CultureCase& c, std::ostream* out) { *out << c.tag; }

class CultureTagTest : public testing::TestWithParam<CultureCase> {};

TEST_P(CultureTagTest, ChoosesItsLanguage)
{
    const CultureCase c = GetParam();
    const LanguageDictionary* expected = RegisteredDictionary(QString::fromLatin1(c.code));
    ASSERT_NE(expected, nullptr) << c.tag << ": no " << c.code << " texts";
    const Testing::CultureRestorer restore;
    AppResources::SetCulture(QString::fromLatin1(c.tag));
    EXPECT_EQ(AppResources::Culture(), QString::fromLatin1(c.tag));
    EXPECT_EQ(AppResources::error_message_network(), expected->Find("error_message_network"));
    for (const QString key : {"error_message_network", "gen_cancel", "challenges_your_rank"}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(AppResources::GetString(key), expected->Find(key));
        EXPECT_EQ(AppResources::GetString(key, AppResources::Culture()), expected->Find(key));
    }
    // Asked by name with this culture while another one is active.
    AppResources::SetCulture("xx");
    EXPECT_EQ(AppResources::GetString("gen_cancel", QString::fromLatin1(c.tag)), expected->Find("gen_cancel"));
}

INSTANTIATE_TEST_SUITE_P(Tags, CultureTagTest,
                         testing::Values(CultureCase{"de-DE", "de"}, CultureCase{"pt-BR", "pt"},
                                         CultureCase{"zh-Hans-CN", "zh"}, CultureCase{"id-ID", "in"},
                                         CultureCase{"xx", ""}, CultureCase{"en-US", ""}),
                         [](const testing::TestParamInfo<CultureCase>& info) {
                             return QString::fromLatin1(info.param.tag).replace(u'-', u'_').toStdString();
                         });

TEST(AppResourcesTest, NamesThatAreNoKeysFallBackOrFindNothing)
{
    const LanguageDictionary& english = AppResources::Instance().Strings;
    EXPECT_EQ(AppResources::GetString("msg_fail_downloading"), english.Find("msg_download_failed"));
    EXPECT_EQ(AppResources::GetString("something_goes_wrong", AppResources::Culture()), english.Find("something_wrong"));
    EXPECT_EQ(AppResources::GetString("effect_twilight"), std::nullopt);
    EXPECT_EQ(AppResources::GetString("10"), std::nullopt);
    EXPECT_EQ(AppResources::GetString("gen_all"), std::nullopt);
    EXPECT_EQ(AppResources::GetString("gen_All", "XX"), english.Find("gen_All"));
    EXPECT_THROW(AppResources::GetString(QString()), std::invalid_argument);
}

TEST(AppResourcesTest, ATranslationAnswersItsOwnTextsAndAliases)
{
    QUORBEL_REQUIRE_LANGUAGE("de");
    const Testing::CultureRestorer restore;
    const LanguageDictionary& german = *AppResources::Instance().Strings_de;
    AppResources::SetCulture("de");
    EXPECT_EQ(AppResources::preview(), german.Find("preview"));
    EXPECT_EQ(AppResources::GetString("msg_fail_downloading"), german.Find("msg_download_failed"));
    EXPECT_EQ(AppResources::GetString("something_goes_wrong", "de-AT"), german.Find("something_wrong"));
    EXPECT_EQ(AppResources::GetString("gen_cancel", "en"), AppResources::Instance().Strings.Find("gen_cancel"));
}

} // namespace
} // namespace Quorbel
