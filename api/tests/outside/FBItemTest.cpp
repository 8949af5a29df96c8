#include "api/outside/FBAlbum.h"
#include "api/outside/FBItem.h"
#include "api/outside/FBPhoto.h"
#include "api/tests/support/FakeCommunityService.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "core/tests/support/PictureFixtures.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using namespace Testing;
using Platform::Visibility;

TEST(FBItem, AlbumConversionFallsBackToTheEmptyAlbumPictureAndLoadsOnlyTheItemsOwnCover)
{
    FakeCommunityService service;
    service.Route("GET", "/c.png", [](const FakeRequest&) {
        return FakeAnswer::Raw(PlainPng(QuadrantPicture(12, 9)), 200, "image/png");
    });
    const auto chain = std::make_shared<ImageCache::ImageDownloader>();
    struct Case {
        const char* name;
        std::optional<QUrl> cover;
        QUrl albumCover;
        std::optional<QSize> coverPic;
    } const cases[] = {
        {"cover", service.Url("/c.png"), service.Url("/c.png"), QSize(12, 9)},
        {"no cover", std::nullopt, QUrl("/Assets/empty-album.png"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FBItem item;
        item.Id = "a1";
        item.Name = "Trip";
        item.Count = 7;
        item.CoverPhotoId = "c";
        item.CoverPhotoUri = c.cover;
        const FBAlbum album(item);
        EXPECT_EQ(album.Id, "a1");
        EXPECT_EQ(album.Name, "Trip");
        EXPECT_EQ(album.Count, 7);
        EXPECT_EQ(album.CoverPhotoId, "c");
        EXPECT_EQ(album.CoverPhotoUri, c.albumCover);
        EXPECT_EQ(item.CoverPhotoUriString(), c.cover ? std::optional<QString>(c.cover->toString()) : std::nullopt);
        for (const auto& picture : {Settle(item.CoverPic(chain)).Value(), Settle(album.CoverPic(chain)).Value()}) {
            if (c.coverPic) {
                ASSERT_NE(picture, nullptr);
                EXPECT_EQ(picture->Picture().size(), *c.coverPic);
            } else {
                EXPECT_EQ(picture, nullptr);
            }
        }
    }
    // The stand-in address of an album without a cover is never fetched.
    EXPECT_EQ(service.Requests().size(), 1);
}

TEST(FBItem, NameVisibilityAndPhotoConversion)
{
    struct Case {
        QString name;
        Visibility visibility;
    } const cases[] = {{"", Visibility::Collapsed}, {QString(), Visibility::Collapsed}, {"x", Visibility::Visible}};
    for (const Case& c : cases) {
        FBItem item;
        item.Name = c.name;
        EXPECT_EQ(item.NameVisibility(), c.visibility) << c.name.toStdString();
    }
    FBItem item;
    item.Id = "p1";
    item.Description = "lake";
    item.ImageUri = QUrl("http://pics/p1.jpg");
    item.Image = QImage(2, 3, QImage::Format_ARGB32);
    const FBPhoto photo(item);
    EXPECT_EQ(photo.Id, "p1");
    EXPECT_EQ(photo.Description, "lake");
    EXPECT_EQ(photo.ImageUri, QUrl("http://pics/p1.jpg"));
    EXPECT_EQ(photo.Image.size(), QSize(2, 3));
}

} // namespace
} // namespace Quorbel
