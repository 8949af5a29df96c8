#include "api/records/community/CardData.h"
#include "api/records/community/CardItem.h"
#include "api/records/community/Photo.h"
#include "api/records/community/StasheryItem.h"
#include "api/records/community/TagItem.h"
#include "api/users/SimpleUser.h"
#include "social/hashtags/HashtagPhotoGrid.h"
#include "social/hashtags/TagListView.h"
#include "social/photos/PhotoTileList.h"
#include "social/profile/ProfileListDelegate.h"
#include "social/search/SearchCardList.h"
#include "texts/tests/support/InkColumns.h"

#include <QImage>
#include <QListView>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

namespace Quorbel {
namespace {

constexpr int ItemRole = Qt::UserRole + 1;

// A list of one family of rows, holding one item, shown in a direction.
struct Shown {
    std::unique_ptr<QAbstractItemView> view;
    QStandardItemModel* model = nullptr;
    QModelIndex Row() const { return model->index(0, 0); }
};

// What a zone shows where the view says it lies, in the viewport's picture.
using Look = std::function<bool(const QImage&, const QRect&, Qt::LayoutDirection)>;

// A part of the row: where the view places it, what is painted there, and
// whether a press there does what the part does (no test when empty).
struct Zone {
    const char* name;
    QRect rect;
    Look look;
    std::function<bool(Shown&, QPoint)> press;
};

struct Family {
    const char* name;
    std::function<void(Shown&)> make;
    std::function<QList<Zone>(Shown&)> zones;
};

// The columns of a box whose pixels stand out from the box's own corner.
std::pair<int, int> InkColumns(const QImage& image, const QRect& box)
{
    return Testing::InkColumns(image, box, Testing::StandsOutFrom(qGray(image.pixel(box.topLeft()))));
}

// Text or a picture begins near the zone's start edge (the right one right to
// left), or ends near its end edge.
Look Starts(int within)
{
    return [within](const QImage& image, const QRect& zone, Qt::LayoutDirection direction) {
        const auto [first, last] = InkColumns(image, zone);
        return first >= 0
               && (direction == Qt::RightToLeft ? zone.right() - last : first - zone.left()) <= within;
    };
}

Look Ends(int within)
{
    return [within](const QImage& image, const QRect& zone, Qt::LayoutDirection direction) {
        const auto [first, last] = InkColumns(image, zone);
        return first >= 0
               && (direction == Qt::RightToLeft ? first - zone.left() : zone.right() - last) <= within;
    };
}

// Something is drawn in the zone.
Look Drawn()
{
    return [](const QImage& image, const QRect& zone, Qt::LayoutDirection) { return InkColumns(image, zone).first >= 0; };
}

// Some pixel of the zone has the colour, as a text in it does.
Look Holds(QColor colour)
{
    return [colour](const QImage& image, const QRect& zone, Qt::LayoutDirection) {
        for (int x = zone.left(); x <= zone.right(); ++x)
            for (int y = zone.top(); y <= zone.bottom(); ++y) {
                const QColor pixel = image.pixelColor(x, y);
                if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                        + std::abs(pixel.blue() - colour.blue())
                    < 60)
                    return true;
            }
        return false;
    };
}

// The zone is filled with a colour: read at its left end, inside the round
// of a pill and clear of the text in its middle.
Look Filled(QColor colour)
{
    return [colour](const QImage& image, const QRect& zone, Qt::LayoutDirection) {
        return image.pixelColor(zone.left() + std::min(zone.width(), zone.height()) / 2, zone.center().y()) == colour;
    };
}

std::shared_ptr<SimpleUser> User(const QString& name)
{
    auto user = std::make_shared<SimpleUser>();
    user->set_id(QStringLiteral("u-") + name);
    user->set_username(name);
    return user;
}

std::shared_ptr<Photo> NewPhoto(int id)
{
    auto photo = std::make_shared<Photo>();
    photo->set_id(QString::number(id));
    photo->set_user(User(QStringLiteral("bea")));
    photo->set_likes_count(5);
    photo->set_comments_count(2);
    return photo;
}

Records::SharedList<Photo> Photos(int count)
{
    auto photos = std::make_shared<QList<std::shared_ptr<Photo>>>();
    for (int i = 0; i < count; ++i)
        photos->append(NewPhoto(100 + i));
    return photos;
}

// A press that raises the view's signal, once.
template<typename View, typename... Args>
std::function<bool(Shown&, QPoint)> Raising(void (View::*signal)(Args...))
{
    return [signal](Shown& shown, QPoint at) {
        auto* const view = static_cast<View*>(shown.view.get());
        int raised = 0;
        const QMetaObject::Connection counting = QObject::connect(view, signal, view, [&raised] { ++raised; });
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QObject::disconnect(counting);
        return raised == 1;
    };
}

const QColor Grey(60, 60, 60);

const Family Families[] = {
    {"the tag list's row",
     [](Shown& shown) {
         auto* const list = new TagListView;
         list->SetLayout(TagLayout::ForWidth(700));
         auto tag = std::make_shared<TagItem>();
         tag->tag = QStringLiteral("summer");
         tag->set_PhotosCount(12);
         tag->set_Photos(Photos(2));
         shown.view.reset(list);
         shown.model->item(0)->setData(QVariant::fromValue(tag), ItemRole);
     },
     [](Shown& shown) {
         auto* const list = static_cast<TagListView*>(shown.view.get());
         const QRect title = list->TitleRect(shown.Row());
         return QList<Zone>{
             {"the tag", title, Starts(8), Raising(&TagListView::TagClicked)},
             {"the count", title, Ends(8), {}},
             {"the first photo", list->PhotoRect(shown.Row(), 0), Filled(Grey), Raising(&TagListView::PhotoClicked)},
             {"the last square", list->PhotoRect(shown.Row(), list->Layout().Columns - 1), Filled(Grey), {}},
         };
     }},
    {"the hashtag page's popular photo",
     [](Shown& shown) {
         auto* const grid = new HashtagPhotoGrid(HashtagPhotoGrid::Kind::Popular);
         grid->SetItemSize(160);
         grid->SetRemixVisible(true);
         shown.view.reset(grid);
         shown.model->item(0)->setData(QVariant::fromValue(NewPhoto(7)), ItemRole);
     },
     [](Shown& shown) {
         auto* const grid = static_cast<HashtagPhotoGrid*>(shown.view.get());
         return QList<Zone>{
             {"the owner's name", grid->OwnerRect(shown.Row()), Starts(12), Raising(&HashtagPhotoGrid::OwnerClicked)},
             {"Remix it", grid->RemixRect(shown.Row()), Filled(QColor(0xC2, 0x09, 0x8B)),
              Raising(&HashtagPhotoGrid::RemixClicked)},
         };
     }},
    {"the feed's photo tile",
     [](Shown& shown) {
         auto* const tiles = new PhotoTileList(true);
         tiles->SetTileSize(QSizeF(320, 240), 7);
         tiles->SetFollowLook([](const Photo&) { return PhotoTileList::FollowLook::Follow; });
         shown.view.reset(tiles);
         auto photo = NewPhoto(7);
         photo->set_mainUser(photo->user());
         shown.model->item(0)->setData(QVariant::fromValue(photo), ItemRole);
     },
     [](Shown& shown) {
         auto* const tiles = static_cast<PhotoTileList*>(shown.view.get());
         const auto zone = [tiles, &shown](const char* name, PhotoTileList::Zone part, Look look) {
             return Zone{name, tiles->ZoneRect(shown.Row(), part), std::move(look),
                         [part](Shown& shown, QPoint at) {
                             return static_cast<PhotoTileList*>(shown.view.get())->ZoneAt(shown.Row(), at) == part;
                         }};
         };
         return QList<Zone>{
             zone("the owner", PhotoTileList::Zone::Owner, Starts(12)),
             zone("the likes", PhotoTileList::Zone::Like, Drawn()),
             zone("the comments", PhotoTileList::Zone::Comment, Drawn()),
             zone("the more button", PhotoTileList::Zone::More, Drawn()),
             zone("the follow button", PhotoTileList::Zone::Follow, Filled(QColor(0x1E, 0x90, 0xFF))),
             zone("the picture", PhotoTileList::Zone::Picture, Filled(Grey)),
         };
     }},
    {"the profile's collection",
     [](Shown& shown) {
         auto* const list = new QListView;
         list->setItemDelegate(new ProfileListDelegate(list, [] { return ProfileItemSizes{200, 600, 100}; }));
         auto collection = std::make_shared<StasheryItem>();
         collection->set_title(QStringLiteral("Trips"));
         collection->set_photos_count(7);
         collection->set_photos(Photos(3));
         shown.view.reset(list);
         shown.model->item(0)->setData(QVariant::fromValue(collection), ItemRole);
     },
     [](Shown& shown) {
         // The delegate has no parts to ask: the strip's first square lies
         // 11 pixels in from the row's start edge.
         const QRect row = shown.view->visualRect(shown.Row());
         const int side = ProfileListDelegate::CollectionHeight - 2 - 40;
         const int left = shown.view->isRightToLeft() ? row.right() - 11 - side + 1 : row.left() + 11;
         return QList<Zone>{
             {"the title", QRect(row.left(), row.top() + 4, row.width(), 24), Starts(14), {}},
             {"the first photo", QRect(left, row.top() + 33, side, side), Filled(QColor(70, 70, 70)), {}},
         };
     }},
    {"the search's photo card",
     [](Shown& shown) {
         auto* const cards = new SearchCardList;
         cards->SetCardSize(400, 100);
         auto card = std::make_shared<CardData>();
         card->type = QStringLiteral("photo_card");
         card->title = QStringLiteral("Sea");
         card->data = std::make_shared<QList<std::shared_ptr<CardItem>>>();
         for (int i = 0; i < 3; ++i)
             card->data->append(std::make_shared<CardItem>());
         shown.view.reset(cards);
         shown.model->item(0)->setData(QVariant::fromValue(card), ItemRole);
     },
     [](Shown& shown) {
         auto* const cards = static_cast<SearchCardList*>(shown.view.get());
         const auto hit = [](SearchCardList::Zone part, int position) {
             return [part, position](Shown& shown, QPoint at) {
                 const SearchCardList::Hit found =
                     static_cast<SearchCardList*>(shown.view.get())->HitAt(shown.Row(), at);
                 return found.zone == part && found.position == position;
             };
         };
         const QRect title = cards->ZoneRect(shown.Row(), SearchCardList::Zone::Title);
         return QList<Zone>{
             {"the title", title, Starts(10), hit(SearchCardList::Zone::Title, -1)},
             {"See All", cards->ZoneRect(shown.Row(), SearchCardList::Zone::SeeAll), Holds(QColor(0xC2, 0x09, 0x8B)),
              hit(SearchCardList::Zone::SeeAll, 0)},
             {"the first photo", cards->ZoneRect(shown.Row(), SearchCardList::Zone::Photo, 0), Filled(Grey),
              hit(SearchCardList::Zone::Photo, 0)},
         };
     }},
};

// How far a part lies from the row's start edge: its left from the row's
// left, or its right from the row's right, right to left.
int FromStart(const QRect& row, const QRect& part, Qt::LayoutDirection direction)
{
    return direction == Qt::RightToLeft ? row.right() - part.right() : part.left() - row.left();
}

// With the program's own icons, which the footers draw.
class MirroredRowsTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override { qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS); }
    void TearDown() override { qunsetenv("QUORBEL_ASSETS"); }
};

// Each row is mirrored whole: every part lies as far from the row's start in
// either direction, is painted where the view says it lies, reads from its
// own start, and a press there finds it.
TEST_P(MirroredRowsTest, EveryPartLiesAndIsPaintedFromTheRowsStart)
{
    const Family& family = Families[GetParam()];
    SCOPED_TRACE(family.name);
    std::map<std::string, int> leftToRight;
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        QStandardItemModel model;
        model.appendRow(new QStandardItem);
        Shown shown;
        shown.model = &model;
        family.make(shown);
        // The program's dark colours: its rows draw light text.
        QPalette dark = shown.view->palette();
        dark.setColor(QPalette::Base, QColor(20, 20, 20));
        dark.setColor(QPalette::Text, Qt::white);
        shown.view->setPalette(dark);
        shown.view->setLayoutDirection(direction);
        shown.view->setModel(&model);
        shown.view->resize(720, 400);
        shown.view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.view.get()));
        const QRect row = shown.view->visualRect(shown.Row());
        ASSERT_TRUE(shown.view->viewport()->rect().contains(row));
        const QImage painted = shown.view->viewport()->grab().toImage();
        for (Zone& zone : family.zones(shown)) {
            SCOPED_TRACE(zone.name);
            ASSERT_FALSE(zone.rect.isEmpty());
            const int fromStart = FromStart(row, zone.rect, direction);
            if (direction == Qt::LeftToRight) {
                leftToRight[zone.name] = fromStart;
            } else {
                EXPECT_EQ(fromStart, leftToRight[zone.name]) << "as far from the row's start as left to right";
            }
            EXPECT_TRUE(zone.look(painted, zone.rect, direction)) << "painted where the view places it";
            if (zone.press) {
                EXPECT_TRUE(zone.press(shown, zone.rect.center())) << "a press there finds it";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, MirroredRowsTest, testing::Range(0, static_cast<int>(std::size(Families))));

} // namespace
} // namespace Quorbel
