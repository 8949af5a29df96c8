/*
 * Checks the event that each logger call records, by name and by the exact JSON text of its data.
 * The fixture chains a logger to a real analytics manager and reads the result back from the event
 * list of the crash manager, so no server is needed to see an event. A table drives most of the
 * calls; separate tests cover the editor session and the joining of tags.
 */
#include "foundation/analytics/AnalyticsFileManager.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/AnalyticsSessionIds.h"

#include "core/tests/async/AsyncTestSupport.h"
#include "shell/window/AppModel.h"
#include "foundation/reports/CrashlyticsManager.h"

#include <QCoreApplication>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>

namespace Quorbel {
namespace {

// Gives each test a logger whose manager already has an open session. The session has to come
// first, because a manager without one records no events.
class AnalyticsLoggerTest : public testing::Test {
protected:
    void SetUp() override
    {
        AppModel::Init(qApp);
        int ended = 0;
        QObject::connect(&manager, &AnalyticsManager::SendCycleEnded, [&ended] { ++ended; });
        // Opening the session starts a send cycle of its own; the wait below lets a cycle end
        // before the test body records anything.
        manager.NewSession();
        ASSERT_TRUE(Testing::PumpUntil([&] { return ended >= 1; }));
    }
    void TearDown() override { AppModel::Shutdown(); }

    // The last event the manager recorded, as (name, data members in order).
    std::pair<std::string, std::string> Last() const
    {
        // ordered_json keeps members in the order they were written, while plain nlohmann::json
        // would sort them and hide a wrong order. dump() without an indent adds no blanks, which
        // is why the expected texts have none.
        const auto json = nlohmann::ordered_json::parse(crashes.eventsList().last().toStdString());
        return {json["event_type"].get<std::string>(), json["data"].dump()};
    }

    // The declaration order matters: the manager is built from the store and the crash manager,
    // and the logger from the manager. Members are built from top to bottom and destroyed in
    // reverse, so each one outlives its user.
    AnalyticsFileManager store;
    CrashlyticsManager crashes;
    AnalyticsManager manager{store, crashes};
    AnalyticsLogger logger{manager};
};

// Every row holds a call, the expected event name and the expected data. Comparing whole texts
// checks the order of the attributes, their JSON types and that absent ones are left out, all at
// once.
TEST_F(AnalyticsLoggerTest, EachOperationRecordsItsNameAndOrderedAttributes)
{
    // Nearly every field has a distinct short text, so a swapped pair shows up in the expected
    // data: "c" must come out as the category and "d" as the discover source.
    StickerAnayticsInfo sticker{"c", "t", "e", "multiply", "p", "d", "private", false};
    struct Case {
        std::function<void(AnalyticsLogger&)> call;
        const char* name;
        const char* data;
    } const cases[] = {
        {[](auto& l) { l.EditorDone(0, "done"); }, "editor_done", R"({"editor_session_length":0,"exit_action":"done"})"},
        {[](auto& l) { l.CutOutApply(true, "s", 40, false); }, "tool_cutout_apply",
         R"({"is_selection_changed":true,"editor_session_id":"s","hardness_value":40,"is_hardness_changed":false})"},
        {[](auto& l) { l.CutOutClose(QString()); }, "tool_cutout_close", "{}"},
        {[](auto& l) { l.EffectTry("Sepia", 600, 800, 12.5); }, "effect_try",
         R"({"effect_name":"Sepia","height":600,"width":800,"processing_time":12.5})"},
        {[](auto& l) { l.EffectApply("Sepia", 1, 2, 3, true, false, true); }, "effect_apply",
         R"({"effect_name":"Sepia","height":1,"width":2,"processing_time":3,"is_settings_changed":true,"explicit_apply":false,"apply_during_try":true})"},
        {[](auto& l) { l.MagicEffectApply("s", "m", "u", true); }, "edit_magic_apply",
         R"({"editor_session_id":"s","effect_name":"m","uid":"u","magic_online":true})"},
        {[](auto& l) { l.AutoEditApply(); }, "auto_edit_apply", "{}"},
        {[](auto& l) { l.EditStickerApply(std::nullopt); }, "edit_sticker_apply", "{}"},
        {[sticker](auto& l) { l.EditStickerApply(sticker); }, "edit_sticker_apply",
         R"({"category":"c","discover_source":"d","editor_sid":"e","shop_package_id":"p","sticker_type":"t","blending_mode":"multiply","my_sticker_privacvy_type":"private","3d_is_changed":false})"},
        {[sticker](auto& l) { l.EditStickerTry(sticker); }, "edit_sticker_try",
         R"({"category":"c","discover_source":"d","editor_sid":"e","shop_package_id":"p","sticker_type":"t","my_sticker_privacvy_type":"private"})"},
        {[](auto& l) {
             // The eight empty arguments leave no trace in the data, whereas the final false is
             // written: a missing value is omitted, a false one is not.
             l.EditTextApply("a", "b", "c", "d", "e", "f", {}, {}, {}, {}, {}, {}, {}, {}, false);
         },
         "edit_text_apply",
         R"({"editor_sid":"a","overlay_session_id":"b","uid":"c","category":"d","shop_package_id":"e","alignment":"f","text_wrapped":false})"},
        {[](auto& l) { l.TagFavorite("sky", false); }, "tag_unfavorite", R"({"tag_name":"sky"})"},
        {[](auto& l) { l.ChoosePicPhotoClick("pc", true, 0, PhotoClickSource::free_quorbel); },
         "photo_chooser_photo_click", R"({"pc_sid":"pc","quorbel_project":true,"position":1,"source":"free_quorbel"})"},
        {[](auto& l) { l.ChoosePhoto(ChoosePicOrigin::one_drive); }, "photo_choose", R"({"source":"one_drive"})"},
        {[](auto& l) { l.CardAction("tap", {}, "k", {}, "r", "s", "i", "t", "st"); }, "card_action",
         R"({"action":"tap","card_type":"k","render_type":"r","source":"s","id":"i","title_text":"t","subtitle_text":"st"})"},
        {[](auto& l) {
             // "TITLE" and "HEIGHT" are passed in but expected nowhere in the data, while the
             // width "640" is. The photo id is the text "77" here, unlike the number 77 that
             // UploadPhoto records in the next row.
             l.PhotoShare("s", "o", "d", true, "77", "p", false, true, "TITLE", false, 9, "jpg", "HEIGHT", "640",
                          true, false, "pkg");
         },
         "photo_upload",
         R"({"source":"s","origin":"o","destination":"d","reworkable":true,"photo_id":"77","parent_photo_id":"p","is_remix":false,"public_private_checked":true,"watermark":false,"total_editor_time":9,"format":"jpg","width":"640","sticker_enabled":true,"onboarding_flow":false,"source_app_package":"pkg"})"},
        {[](auto& l) { l.UploadPhoto("s", 77, true, "jpg", false, true); }, "quorbel_upload",
         R"({"source":"s","photo_id":77,"reworkable":true,"format":"jpg","is_private":false,"is_custom_sticker":true})"},
        {[](auto& l) { l.QuorbelSharePageOpen(false); }, "quorbel_share_page_open",
         R"({"onboarding_flow":false,"source_app_package":"com.quorbel.studio"})"},
        {[](auto& l) { l.AppClose(); }, "app_close", "{}"},
        {[](auto& l) { l.ShopPackageOpen("home", "9", QStringList{"a", "b"}, 1.99, "id", "n", "USD"); },
         "shop_package_open",
         R"({"source":"home","shop_sid":"9","package_category":"a,b","package_price":1.99,"package_id":"id","package_name":"n","package_currency":"USD"})"},
        {[](auto& l) { l.ShopPackageInstall("9", 0, "id", "USD", true); }, "shop_package_install",
         R"({"shop_sid":"9","package_price":0,"package_id":"id","is_free":true,"package_currency":"USD"})"},
        {[](auto& l) { l.ContestVote("c", "t", "5", "6"); }, "contest_vote",
         R"({"contest_name":"c","contest_type":"t","photo_id":"5","user_id":"6"})"},
        {[](auto& l) { l.FABItemClick("collage"); }, "create_item_click", R"({"item":"collage"})"},
        {[](auto& l) { l.TabbarClick("feed"); }, "tabbar_click", R"({"tab":"feed"})"},
        {[](auto& l) { l.Login("gate", "email"); }, "login", R"({"source":"gate","provider":"email"})"},
    };
    for (const auto& c : cases) {
        c.call(logger);
        // The event is read straight after the call, without running the event loop, so recording
        // has to reach the list before the call returns. A call that recorded nothing would leave
        // the event of the row before, whose name or data differs.
        const auto [name, data] = Last();
        EXPECT_EQ(name, c.name);
        // The name is printed with a mismatch because the line number is the same for all rows.
        EXPECT_EQ(data, c.data) << c.name;
    }
}

// Opening the editor must set the editor session id and send that same id as "uid". Opening an
// item is recorded only when at least one of its last two texts is given.
TEST_F(AnalyticsLoggerTest, EditorOpenStartsAnEditorSessionAndEmptySessionsRecordNothing)
{
    logger.EditorOpen("browser");
    const auto [name, data] = Last();
    EXPECT_EQ(name, "editor_open");
    // The id is created during the call, so the expected text can only be put together afterwards.
    EXPECT_EQ(data, R"({"source":"browser","uid":")" + AnalyticsSessionIds::editor_sid.toStdString() + "\"}");
    EXPECT_FALSE(AnalyticsSessionIds::editor_sid.isEmpty());

    // Size and last entry are both compared, since either alone could miss a new event: a list
    // that drops an entry on adding keeps its size, and a repeated event equals the last one.
    const qsizetype before = crashes.eventsList().size();
    const QString lastBefore = crashes.eventsList().last();
    logger.EditorItemOpen("s", "i", QStringLiteral(""), QStringLiteral(""));
    EXPECT_EQ(crashes.eventsList().last(), lastBefore);
    EXPECT_EQ(crashes.eventsList().size(), before);
    // One of the two texts is enough for the event to be recorded.
    logger.EditorItemOpen("s", "i", QStringLiteral("e"), QStringLiteral(""));
    EXPECT_EQ(Last().first, "edit_item_open");
}

TEST(AnalyticsLogger, TagsAsStringJoinsWithACommaAndBlank)
{
    EXPECT_EQ(AnalyticsLogger::TagsAsString({}), QStringLiteral(""));
    EXPECT_EQ(AnalyticsLogger::TagsAsString({"a"}), QStringLiteral("a"));
    EXPECT_EQ(AnalyticsLogger::TagsAsString({"a", "b", "c"}), QStringLiteral("a, b, c"));
    // QString compares a null text equal to an empty one, so EXPECT_EQ could not tell them apart;
    // isNull() checks that a single null tag stays null.
    EXPECT_TRUE(AnalyticsLogger::TagsAsString({QString()}).isNull());
}

} // namespace
} // namespace Quorbel
