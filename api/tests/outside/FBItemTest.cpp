#include "api/outside/FBAlbum.h"
#include "api/outside/FBItem.h"
#include "api/outside/FBPhoto.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Platform::Visibility;

TEST(FBItem, AlbumConversionFallsBackToTheEmptyAlbumPictureWithoutALoadedCover)
{
    struct Case {
        const char* name;
        std::optional<QUrl> cover;
        QUrl albumCover;
        std::optional<QUrl> coverPic;
    } const cases[] = {
        {"cover", QUrl("http://pics/c.jpg"), QUrl("http://pics/c.jpg"), QUrl("http://pics/c.jpg")},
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
        EXPECT_EQ(album.CoverPic, c.coverPic);
        EXPECT_EQ(item.CoverPhotoUriString(), c.cover ? std::optional<QString>(c.cover->toString()) : std::nullopt);
    }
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
