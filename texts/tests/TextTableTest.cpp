// Checks every language table that has landed against English and against the
// rules that translations must keep. A language without a file is skipped by
// the per-language rules and simply absent from the loops.
#include "texts/AppResources.h"
#include "texts/TextTableData.h"
#include "texts/tests/TextTestSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

namespace Quorbel {
namespace {

using Testing::RegisteredDictionary;

struct Table {
    QString code; // "" for English
    std::span<const std::u16string_view> texts;
};

std::vector<Table> AllTables()
{
    std::vector<Table> tables{{QString(), TextTableData::EnglishTexts()}};
    for (const TextTableData::Language& language : TextTableData::Translations())
        tables.push_back({RawText(language.code), language.texts});
    return tables;
}

QString KeyAt(std::size_t i) { return RawText(TextTableData::Keys()[i]); }

std::size_t PositionOf(const QString& key)
{
    const auto keys = TextTableData::Keys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (RawText(keys[i]) == key)
            return i;
    }
    throw std::logic_error("the table has no key " + key.toStdString());
}

QStringList Placeholders(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("%(?:[0-9]+\\$)?[sd]"));
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

TEST(TextTableTest, EveryLanguageHoldsTheEnglishKeysWithTheirPlaceholders)
{
    const auto keys = TextTableData::Keys();
    ASSERT_EQ(keys.size(), std::size_t{QUORBEL_TEXT_KEY_COUNT});
    const auto english = TextTableData::EnglishTexts();
    for (const Table& table : AllTables()) {
        SCOPED_TRACE("language '" + table.code.toStdString() + "'");
        ASSERT_EQ(table.texts.size(), keys.size());
        const LanguageDictionary* registered = RegisteredDictionary(table.code);
        ASSERT_NE(registered, nullptr);
        EXPECT_EQ(registered->Count(), qsizetype{QUORBEL_TEXT_KEY_COUNT});
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const QString key = KeyAt(i);
            const QString text = RawText(table.texts[i]);
            SCOPED_TRACE("line " + std::to_string(i + 1) + ", key " + key.toStdString());
            EXPECT_EQ(registered->Find(key), text);
            EXPECT_FALSE(text.isEmpty());
            EXPECT_EQ(text, text.trimmed()) << "leading or trailing space";
            EXPECT_EQ(Placeholders(text), Placeholders(RawText(english[i])));
            EXPECT_FALSE(text.contains(u'{') || text.contains(u'}')) << "a brace would break the composite formatting some callers apply";
            if (table.code.isEmpty()) {
                EXPECT_FALSE(text.contains(u'\'')) << "English writes the apostrophe as U+2019, like the rest of the table";
            }
            if (key == u"share_say_something_with") {
                EXPECT_EQ(text.count(u'\\'), 1) << "one backslash, directly before the @";
            } else {
                EXPECT_FALSE(text.contains(u'\\')) << "a backslash would be shown as it stands";
            }
        }
        EXPECT_TRUE(registered->Find("share_say_something_with").value_or(QString()).contains(u"\\@"));
        EXPECT_EQ(registered->Find("gen_lensflare"), std::nullopt);
    }
}

TEST(TextTableTest, TranslationsKeepTheTextsTheProgramReliesOn)
{
    // Names that read the same in every language (an author's and a camera's
    // names, an abbreviation, a hashtag, services as they name themselves),
    // and one whose end the program cuts off (the name of the magic effect is
    // its text less " 1").
    const QStringList sameEverywhere = {
        "effect_fattal1", "effect_fattal2", "effect_holgaart1", "effect_holgaart2", "effect_hdr1",
        "effect_hdr2", "gen_reworkable", "gen_facebook", "gen_flickr", "gen_google"};
    const std::map<QString, QStringList> sameExceptIn = {
        {"effect_orton", {"vi"}}, {"effect_lomo", {"vi"}}, {"effect_bw_orig", {"vi"}},
        {"effect_retro", {"hy"}}, {"effect_sunny", {"bn", "de", "hy", "vi"}}};
    const std::pair<const char*, const char*> sameAs[] = {
        {"tags", "social_top_tags"}, {"contests", "social_contests"},
        {"mynetwork", "social_my_network"}, {"users", "search_by_user"},
        {"blendmode_layer_color_burn", "effect_blendmode_colorburn"},
        {"blendmode_layer_soft_light", "effect_blendmode_softlight"},
        {"blendmode_layer_hard_light", "effect_blendmode_hardlight"},
        {"blendmode_layer_difference", "effect_blendmode_difference"}};
    const auto english = TextTableData::EnglishTexts();
    for (const Table& table : AllTables()) {
        SCOPED_TRACE("language '" + table.code.toStdString() + "'");
        const auto text = [&table](const QString& key) { return RawText(table.texts[PositionOf(key)]); };
        const auto englishText = [&english](const QString& key) { return RawText(english[PositionOf(key)]); };
        for (const QString& key : sameEverywhere)
            EXPECT_EQ(text(key), englishText(key)) << key.toStdString();
        for (const auto& [key, exceptions] : sameExceptIn) {
            if (!exceptions.contains(table.code)) {
                EXPECT_EQ(text(key), englishText(key)) << key.toStdString();
            }
        }
        for (const auto& [first, second] : sameAs)
            EXPECT_EQ(text(first), text(second)) << first << " and " << second;
        EXPECT_TRUE(text("effect_param_magic1").endsWith(u" 1"));
        EXPECT_TRUE(text("gen_follow_quorbel").contains(u"Quorbel"));
    }
}

TEST(TextTableTest, LanguagesKeepTheirFixedTexts)
{
    // Per language: keys whose text is the English one, and fixed texts.
    struct Rules {
        const char* code;
        QStringList english;
        std::vector<std::pair<const char*, const char*>> fixed;
    };
    const std::vector<Rules> languages = {
        {"ar", {}, {}},
        {"bn", {"onboarding_forgot_password", "square_fit", "onboarding_pass", "shop_downloaded_everything",
                "shop_get_now", "shop_no_packages_no_problem", "stashery_title"},
         {{"effect_sunny", "সূর্যালোকিত"}}},
        {"de", {"square_fit", "onboarding_pass", "gen_capitalized_stasheries", "stashery_title"},
         {{"preview", "Vorschau"}, {"effect_sunny", "Sonnig"}}},
        {"es", {"gen_capitalized_stasheries", "stashery_title"}, {}},
        {"fr", {"square_fit", "gen_capitalized_stasheries", "stashery_title"}, {}},
        {"hi", {}, {}},
        {"hy", {"pref_web_cache_title", "vignette", "are_you_sure_close", "trending_artists", "square_fit"},
         {{"effect_retro", "Ռետրո"}, {"effect_sunny", "Արևային"}}},
        {"in", {"onboarding_forgot_password", "square_fit", "onboarding_pass", "stashery_title"}, {}},
        {"it", {"onboarding_forgot_password", "action_download", "square_fit", "onboarding_pass",
                "gen_capitalized_stasheries", "stashery_title"}, {}},
        {"ja", {"gen_capitalized_stasheries", "stashery_title"}, {}},
        {"ko", {"onboarding_forgot_password", "onboarding_pass"}, {}},
        {"pl", {"btn_change_username", "square_fit", "stashery_title"}, {}},
        {"pt", {"si_export_type_share", "stashery_title"}, {}},
        {"ru", {},
         {{"gen_images", "Изображения"}, {"search_by_photos", "Фото"},
          {"pref_enable_remixes_notifications_title", "Ремиксы"}, {"gen_remixes", "РЕМИКСЫ"}}},
        {"th", {"onboarding_forgot_password", "square_fit", "onboarding_pass", "stashery_title"}, {}},
        {"tr", {"square_fit", "gen_capitalized_stasheries", "stashery_title"}, {}},
        {"vi", {"category_pattern", "image_read_only", "shop_add_ons"}, {{"effect_sunny", "Có nhiều nắng"}}},
        {"zh", {"gen_capitalized_stasheries"}, {}},
    };
    ASSERT_EQ(languages.size(), std::size_t{18});
    for (const Rules& rules : languages) {
        SCOPED_TRACE(rules.code);
        const LanguageDictionary* dictionary = RegisteredDictionary(QString::fromLatin1(rules.code));
        ASSERT_NE(dictionary, nullptr);
        for (const QString& key : rules.english)
            EXPECT_EQ(dictionary->Find(key), AppResources::Instance().Strings.Find(key)) << key.toStdString();
        for (const auto& [key, text] : rules.fixed)
            EXPECT_EQ(dictionary->Find(key), QString::fromUtf8(text)) << key;
    }
}

} // namespace
} // namespace Quorbel
