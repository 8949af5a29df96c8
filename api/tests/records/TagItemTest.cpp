#include "api/records/community/HashtagItem.h"
#include "api/records/community/IHashtagHelper.h"
#include "api/records/community/Photo.h"
#include "api/records/community/TagData.h"
#include "api/records/community/TagItem.h"
#include "api/records/community/WFileTag.h"

#include "core/json/QtJson.h"
#include "foundation/helpers/ICommand.h"

#include "api/tests/records/EventLoopWait.h"
#include "texts/TextDirection.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <qcoro/qcorotimer.h>

namespace Quorbel {
namespace {

using Testing::WaitFor;
using Platform::Visibility;

// Accepts or refuses after a turn of the event loop, recording each call
// and counting the answers given.
class FakeHashtags : public IHashtagHelper {
public:
    bool accept = true;
    QStringList calls;
    int answered = 0;

    QCoro::Task<bool> FollowTag(QString tag) override { return Answer("follow " + tag); }
    QCoro::Task<bool> UnFollowTag(QString tag) override { return Answer("unfollow " + tag); }

private:
    QCoro::Task<bool> Answer(QString call)
    {
        calls.append(call);
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        ++answered;
        co_return accept;
    }
};

TEST(TagItem, FollowStateDrivesTheButtons)
{
    struct Case {
        std::optional<bool> follow;
        Visibility button;
        Visibility mark;
    };
    for (const Case& c : {Case{true, Visibility::Collapsed, Visibility::Visible},
                          Case{false, Visibility::Visible, Visibility::Collapsed},
                          Case{std::nullopt, Visibility::Visible, Visibility::Collapsed}}) {
        TagItem item;
        QStringList names;
        item.SubscribePropertyChanged([&names](const QString& name) { names.append(name); });
        item.set_Is_follow(c.follow);
        EXPECT_EQ(item.States().FollowVisibility(), c.button);
        EXPECT_EQ(item.States().FollowingVisibility(), c.mark);
        EXPECT_EQ(names, QStringList{"Is_follow"});
    }
}

TEST(TagItem, ShowsItsTagCountAndPhotos)
{
    const auto item = nlohmann::json::parse(R"({"tag":"sky","photos_count":1,"is_follow":true,"place":"3",
        "photos":[{"id":"a"},{"id":"b"}]})").get<TagItem>();
    EXPECT_EQ(item.tagShowXaml(), TextDirection::Isolated(u"#sky"));
    // One photo reads "1 photo", not "1 photos": the count is shown to the user and should read as a sentence.
    EXPECT_EQ(item.photosCountShowXaml(), TextDirection::Isolated(u"1 photo"));
    ASSERT_TRUE(item.Photos());
    EXPECT_EQ(item.Photos()->at(1)->FeaturedTag, "sky") << "photos are marked with the tag";
    EXPECT_EQ(item.CountIsZeroVisibility(), Visibility::Visible);
    EXPECT_EQ(item.Is_follow(), true);

    TagItem hashed;
    hashed.tag = "#sea";
    EXPECT_EQ(hashed.tagShowXaml(), TextDirection::Isolated(u"#sea"));
    QStringList names;
    hashed.SubscribePropertyChanged([&names](const QString& name) { names.append(name); });
    hashed.set_PhotosCount(0);
    EXPECT_EQ(hashed.photosCountShowXaml(), TextDirection::Isolated(u"0 photos"));
    auto empty = std::make_shared<QList<std::shared_ptr<Photo>>>();
    hashed.set_Photos(empty);
    EXPECT_EQ(names, QStringList{"photosCountShowXaml"}) << "setting the photos raises nothing of its own";
    EXPECT_EQ(hashed.CountIsZeroVisibility(), Visibility::Collapsed);
    EXPECT_EQ(hashed.Dependencies().PhotosDependency(), empty);
}

TEST(TagItem, FollowsThroughTheHelper)
{
    const auto helper = std::make_shared<FakeHashtags>();
    IHashtagHelper::SetCurrent(helper);
    TagItem item;
    item.tag = "sky";
    const auto command = item.FollowTagCommand();
    ASSERT_TRUE(command->CanExecute({}));
    command->Execute({});
    ASSERT_TRUE(WaitFor([&] { return item.Is_follow().has_value(); }));
    EXPECT_EQ(item.Is_follow(), true);

    helper->accept = false;
    item.UnFollowTagCommand()->Execute({});
    // Waiting for the answer, not for the call: a follow still waiting on
    // its answer when the test ends would stay suspended for good.
    ASSERT_TRUE(WaitFor([&] { return helper->answered == 2; }));
    EXPECT_EQ(item.Is_follow(), true) << "a refused unfollow changes nothing";
    EXPECT_EQ(helper->calls, (QStringList{"follow sky", "unfollow sky"}));

    {
        TagItem gone;
        gone.tag = "gone";
        helper->accept = true;
        gone.FollowTag();
    }
    EXPECT_EQ(helper->calls.size(), 3);
    ASSERT_TRUE(WaitFor([&] { return helper->answered == 3; })) << "the follow of a gone item still ends";
    IHashtagHelper::SetCurrent(nullptr);
}

TEST(TagData, ReadsTheHashtagPage)
{
    const auto page = nlohmann::json::parse(R"({"status":"success","is_follow":true,
        "metadata":{"next_page":"https://api.test/tags/sky?page=2"},"response":[{"id":"p1"}],
        "tag_data":{"tag":"sky","description":"","image_type":"Sticker","background_color":"112233",
          "text_color":"FFFFFF","show_follow_button":true,
          "action":{"tag_visibility":"invisible_later","deeplink":"x"},
          "tabs":[{"type":"recent"},{"type":"Popular"}],
          "card":{"type":"banner_card","data":[{"action":"quorbel://photos?id=1","image_url":"https://cdn.test/t.jpg",
            "type":"banner","photo":{"id":"ignored"}},{"image_url":"::"}]}}})").get<HashtagItem>();
    ASSERT_TRUE(page.tag_data && page.response() && page.metadata);
    EXPECT_EQ(page.metadata->next_page, "https://api.test/tags/sky?page=2");
    TagData& tag = *page.tag_data;
    EXPECT_TRUE(tag.isRecentTabVisible());
    EXPECT_FALSE(tag.isPopularTabVisible()) << "tab kinds are exact";
    EXPECT_EQ(tag.isDescVisible(), Visibility::Collapsed);
    EXPECT_EQ(tag.background_colorHex(), "#112233");
    EXPECT_EQ(tag.show_follow_buttonVisibility(), Visibility::Visible);
    EXPECT_FALSE(tag.IsStickerType());
    EXPECT_TRUE(tag.IsVisibleTag()) << "a longer word holding the text counts";
    EXPECT_FALSE(tag.IsHiddenTag());
    TagData plain;
    EXPECT_TRUE(plain.IsVisibleTag() && plain.IsHiddenTag()) << "no action settings";
    EXPECT_FALSE(plain.isRecentTabVisible());

    const auto banners = tag.BannersData();
    ASSERT_TRUE(banners);
    ASSERT_EQ(banners->size(), 2);
    EXPECT_EQ(banners->at(0)->image_url(), QUrl("https://cdn.test/t.jpg"));
    EXPECT_EQ(banners->at(0)->image_url_lowres(), QUrl("https://cdn.test/t.jpg"));
    EXPECT_EQ(banners->at(0)->action_url, "quorbel://photos?id=1");
    EXPECT_EQ(banners->at(1)->IndexOfPhoto, 1);
    EXPECT_TRUE(banners->at(1)->image_url().isEmpty());
    tag.card.reset();
    EXPECT_EQ(tag.BannersData(), banners) << "kept";

    QStringList names;
    tag.SubscribePropertyChanged([&names](const QString& name) { names.append(name); });
    tag.set_IsFollow(true);
    tag.set_IsFollow(true);
    EXPECT_EQ(names, (QStringList{"IsFollowVisible", "IsUnFollowVisible", "IsFollowVisible", "IsUnFollowVisible"}));
    EXPECT_EQ(tag.IsFollowVisible(), Visibility::Collapsed);
    EXPECT_EQ(tag.IsUnFollowVisible(), Visibility::Visible);

    const WFileTag file(true, tag.IsVisibleTag(), tag.IsHiddenTag(), "#sky", "rwk");
    EXPECT_TRUE(file.IsRecent && file.IsVisibleTag && !file.IsHiddenTag);
    EXPECT_EQ(file.Tag, "#sky");
    EXPECT_EQ(file.RwkParam, "rwk");
}

} // namespace
} // namespace Quorbel
