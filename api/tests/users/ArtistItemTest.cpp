#include "api/records/community/CardItem.h"
#include "api/records/community/Photo.h"
#include "api/records/community/ArtistItem.h"
#include "texts/TextDirection.h"

#include <gtest/gtest.h>

using namespace Quorbel;
using Platform::Visibility;

namespace {

TEST(ArtistItemTest, ReadsItsPhotosAndComesFromACardSharingTheList)
{
    const auto artist = nlohmann::json{{"id", "u1"}, {"username", "ann"}, {"photos", {{{"id", "p1"}}, {{"id", "p2"}}}}}
                            .get<ArtistItem>();
    ASSERT_TRUE(artist.Photos);
    ASSERT_EQ(artist.Photos->size(), 2);
    EXPECT_EQ(artist.Photos->at(1)->mainId(), "p2");
    EXPECT_EQ(artist.CountIsZeroVisibility(), Visibility::Visible);
    EXPECT_EQ(nlohmann::json(artist)["photos"].size(), 2u);
    EXPECT_EQ(ArtistItem().CountIsZeroVisibility(), Visibility::Collapsed);

    CardItem card;
    card.id = "u2";
    card.name = "Bo";
    card.username = "bo";
    card.photo = "https://cdn.test/bo.jpg";
    card.followers_count = 12;
    card.photos_count = 4;
    card.is_verified = true;
    card.is_follow = false;
    card.photos = artist.Photos;
    const ArtistItem fromCard(card);
    EXPECT_EQ(fromCard.id(), "u2");
    EXPECT_EQ(fromCard.name(), "Bo");
    EXPECT_EQ(fromCard.usernameShowXAml(), TextDirection::Isolated(u"@bo"));
    EXPECT_EQ(fromCard.photo(), "https://cdn.test/bo.jpg?c120x120");
    EXPECT_EQ(fromCard.followers_count, 12);
    EXPECT_EQ(fromCard.Photos_count(), 4);
    EXPECT_EQ(fromCard.is_verified(), true);
    EXPECT_EQ(fromCard.Is_follow(), false);
    EXPECT_EQ(fromCard.Photos, card.photos);
}

} // namespace
