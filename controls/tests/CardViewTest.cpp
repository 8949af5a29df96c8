/*
 * Tests a stack of up to three photo cards that is swiped by mouse, finger, keys or a screen
 * reader's actions. One fixture holds a bare view of 300 by 400, where drags are judged by index,
 * scale and opacity; the other puts two stacks on a scrolled page to check focus and
 * accessibility. Sources are plain photo lists, a contest, or a paged network model answered by a
 * fake service. Advancing is animated, so the tests wait for the stack to settle before they read
 * its state.
 */
#include "api/lists/NetworkDataModel.h"
#include "api/records/community/ContestData.h"
#include "api/records/community/Photo.h"
#include "api/requests/RequestController.h"
#include "api/tests/lists/SignedInFixture.h"
#include "controls/cards/CardView.h"
#include "controls/tests/support/CardStackInput.h"
#include "core/tests/async/AsyncTestSupport.h"


#include <QAccessible>
#include <QApplication>
#include <QGraphicsRectItem>
#include <QScrollArea>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeRequest;

// The ids run from p0 to p(count - 1), so an id tells a photo's position. Titles are left unset; a
// test that needs them adds its own.
CardView::PhotoList Photos(int count)
{
    auto photos = std::make_shared<QList<std::shared_ptr<Photo>>>();
    for (int i = 0; i < count; ++i) {
        auto photo = std::make_shared<Photo>();
        photo->set_id(QStringLiteral("p%1").arg(i));
        photos->append(photo);
    }
    return photos;
}

// Gives an empty string both when the layer has no content and when the content is not a label,
// since the cast turns either into null. Callers can therefore use it while cards are being
// replaced.
QString ShownId(const CardView& view, int layer)
{
    const auto* label = qobject_cast<QLabel*>(view.LayerContent(layer));
    return label ? label->text() : QString();
}

// m11 is the horizontal factor of the transform. The layer has to exist, as the pointer is not
// checked.
double Scale(const CardView& view, int layer)
{
    return view.Layer(layer)->transform().m11();
}

// A 300 × 400 stack whose cards show their photo's id.
class CardViewTest : public Testing::SignedInFixture {
protected:
    void SetUp() override
    {
        view.set_ItemTemplate([](const std::shared_ptr<Photo>& photo) { return new QLabel(photo->id()); });
        view.resize(300, 400);
        view.show();
        // A fatal failure here skips the test body, so no drag is sent to a view that is not on
        // screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // Presses at x = 100 and moves by dx with the button still down, so a test can look at the
    // stack in mid-drag. Release has to follow, with the dx of the last move.
    void Drag(int dx)
    {
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, {100, 200});
        QTest::mouseMove(view.viewport(), {100 + dx, 200});
    }
    void Release(int dx)
    {
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, {100 + dx, 200});
        // A swipe and a spring-back both end with a fully opaque top card, so this wait serves for
        // either. It needs a card to be left: on an empty stack it would run out after 2 seconds.
        ASSERT_TRUE(QTest::qWaitFor([this] { return view.Layer(0) && view.Layer(0)->opacity() == 1.0; }, 2000));
    }

    CardView view;
};

TEST_F(CardViewTest, ADragBeyondThirtyPercentMovesOnAndExactlyThirtyPercentSpringsBack)
{
    // The view is 300 wide, so 30 percent is 90 pixels: 90 springs back and 91 moves on. Left and
    // right both go forward, to index 1.
    struct Case {
        int dx;
        int index;
    } const cases[] = {{90, 0}, {-90, 0}, {91, 1}, {-91, 1}};
    for (const Case& c : cases) {
        // The index is put back before the source is set, so that the new cards are laid from p0
        // and not from where the last case ended.
        view.currentIndex = 0;
        view.set_DataSource(Photos(5));
        Drag(c.dx);
        Release(c.dx);
        EXPECT_EQ(view.currentIndex, c.index) << c.dx;
        EXPECT_EQ(ShownId(view, 0), QStringLiteral("p%1").arg(c.index)) << c.dx;
        EXPECT_EQ(view.LayerCount(), 3) << c.dx;
        EXPECT_EQ(view.FirstLayerX(), 0) << c.dx;
        // At rest a card is 5 percent smaller than the one before it: 1.0, 0.95, 0.9.
        EXPECT_DOUBLE_EQ(Scale(view, 1), 0.95) << c.dx;
        EXPECT_DOUBLE_EQ(Scale(view, 2), 0.9) << c.dx;
    }
}

TEST_F(CardViewTest, AFingerSwipesTheTopCardToo)
{
    view.set_DataSource(Photos(3));
    const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
    // Each statement builds a temporary sequence that sends its touch point when it is destroyed,
    // at the semicolon. That makes press, moves and release arrive as separate events. The finger
    // travels 160 pixels, well over the 90 needed.
    QTest::touchEvent(view.viewport(), screen.get()).press(0, {100, 200}, view.viewport());
    QTest::touchEvent(view.viewport(), screen.get()).move(0, {180, 200}, view.viewport());
    QTest::touchEvent(view.viewport(), screen.get()).move(0, {260, 200}, view.viewport());
    QTest::touchEvent(view.viewport(), screen.get()).release(0, {260, 200}, view.viewport());
    ASSERT_TRUE(QTest::qWaitFor([this] { return view.currentIndex == 1; }, 2000));
    EXPECT_EQ(ShownId(view, 0), "p1");
}

TEST_F(CardViewTest, TheCardsBehindGrowWhileTheTopCardIsDraggedAway)
{
    view.set_DataSource(Photos(5));
    EXPECT_DOUBLE_EQ(Scale(view, 1), 0.95);
    EXPECT_DOUBLE_EQ(Scale(view, 2), 0.9);
    Drag(150);
    // Opacity does not fall evenly with distance: half the width takes away a quarter, the full
    // width takes all of it. The scales do move evenly, by up to 0.05: at half way 0.95 + 0.025 =
    // 0.975 and 0.9 + 0.025 = 0.925.
    EXPECT_DOUBLE_EQ(view.Layer(0)->opacity(), 0.75);
    EXPECT_DOUBLE_EQ(Scale(view, 1), 0.975);
    EXPECT_DOUBLE_EQ(Scale(view, 2), 0.925);
    // Continues the same drag, as the button is still down. At the full width each card behind has
    // reached the scale of the place it will move up to.
    QTest::mouseMove(view.viewport(), {100 + 300, 200});
    EXPECT_DOUBLE_EQ(view.Layer(0)->opacity(), 0.0);
    EXPECT_DOUBLE_EQ(Scale(view, 1), 1.0);
    EXPECT_DOUBLE_EQ(Scale(view, 2), 0.95);
    Release(300);
    EXPECT_EQ(ShownId(view, 0), "p1");
}

TEST_F(CardViewTest, TheStackIsAsHighAsTheSourceAndStartsAgainAfterTheLastPhoto)
{
    for (const int count : {0, 1, 2, 5}) {
        view.currentIndex = 0;
        view.set_DataSource(Photos(count));
        EXPECT_EQ(view.LayerCount(), std::min(count, 3)) << count;
    }
    view.currentIndex = 0;
    view.set_DataSource(Photos(2));
    // With two photos the index runs 0, 1, 0, 1: after the last one the stack goes back to the
    // first.
    for (const char* expected : {"p1", "p0", "p1"}) {
        Drag(200);
        Release(200);
        EXPECT_EQ(ShownId(view, 0), expected);
    }
    // An index past the end of the list gives no item rather than the last one.
    view.currentIndex = 7;
    EXPECT_EQ(view.CurrentItem(), nullptr);

    // A card's content is asked about while its card goes (an accessibility
    // event as it hides): the stack no longer counts a card it is deleting.
    view.currentIndex = 0;
    view.set_DataSource(Photos(3));
    std::vector<int> countsWhileGoing;
    // The handlers are connected before the source changes, and each notes the count at the moment
    // its content is destroyed.
    for (int layer = 0; layer < 3; ++layer)
        QObject::connect(view.LayerContent(layer), &QObject::destroyed, &view,
                         [&] { countsWhileGoing.push_back(view.LayerCount()); });
    view.set_DataSource(Photos(0));
    // Parentheses make this three zeros, one for each content destroyed; braces would make a list
    // of 3 and 0.
    EXPECT_EQ(countsWhileGoing, std::vector<int>(3, 0));
    // With no card to move, no animation may start; otherwise a caller waiting for its end would
    // be waiting for nothing.
    view.NextWithAnimation();
    EXPECT_FALSE(view.IsAnimating());
    EXPECT_EQ(view.LayerCount(), 0);
}

TEST_F(CardViewTest, WithoutAHeightTheCardsAre240High)
{
    // A view of its own, never shown and with no size, unlike the fixture's, which already has its
    // 300 by 400.
    CardView unsized;
    unsized.resize(0, 0);
    unsized.set_ItemTemplate([](const std::shared_ptr<Photo>& photo) { return new QLabel(photo->id()); });
    unsized.set_DataSource(Photos(3));
    // Not 0: cards built before the first layout would have no height to show their photos in.
    EXPECT_EQ(unsized.RatioHeight(), 240);
    // The content is 20 less than the card's height: 240 - 20.
    EXPECT_EQ(unsized.LayerContent(0)->height(), 220);
    // The second card scales about x = 120: it moves in by 120 × 0.05.
    EXPECT_DOUBLE_EQ(unsized.Layer(1)->transform().dx(), 6.0);
}

TEST_F(CardViewTest, TheAnimatedAdvanceEndsWithTheNewTopCardInPlaceAndTellsTheContest)
{
    auto contest = std::make_shared<ContestData>();
    contest->photos = Photos(4);
    view.set_Source(contest);
    view.NextWithAnimation();
    EXPECT_TRUE(view.IsAnimating());
    // The index, the contest and the layers are read once the animation has ended, when the new
    // top card has taken its place.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view.IsAnimating(); }, 2000));
    EXPECT_EQ(view.currentIndex, 1);
    EXPECT_EQ(contest->CurrentPhotoIndex, 1);
    EXPECT_EQ(ShownId(view, 0), "p1");
    // Three cards lie on the stack again: with index 1 on top, the third one is photo 3.
    EXPECT_EQ(ShownId(view, 2), "p3");
    EXPECT_EQ(view.Layer(0)->opacity(), 1.0);
    EXPECT_EQ(view.FirstLayerX(), 0);
    // An exact identity: nothing of the move or the scaling may be left on the card that came to
    // the top.
    EXPECT_EQ(view.Layer(0)->transform(), QTransform());
    EXPECT_DOUBLE_EQ(Scale(view, 1), 0.95);
}

TEST_F(CardViewTest, AButtonOnTheTopCardIsClickedOnlyByAPressAndReleaseInPlace)
{
    // Each card shows its id and, near its foot, a button (an author's link).
    view.set_ItemTemplate([](const std::shared_ptr<Photo>& photo) {
        // The button is a child of the label, so it goes with the card and can be found through
        // LayerContent.
        auto* content = new QLabel(photo->id());
        auto* button = new QPushButton(QStringLiteral("author"), content);
        button->setObjectName(QStringLiteral("author"));
        button->setGeometry(10, 300, 120, 30);
        return content;
    });
    // 150 pixels is half of the 300 wide view and swipes; 40 is about 13 percent and springs back.
    // In both cases the press began on the button, yet the button must not count a click.
    struct Case {
        const char* what;
        bool onButton;
        int dx;
        int clicks;
        int taps;
        int index;
    } const cases[] = {
        {"click on the button", true, 0, 1, 0, 0},
        {"a little wobble is still a click", true, 4, 1, 0, 0},
        {"a drag from the button drags the card", true, 150, 0, 0, 1},
        {"a short drag from the button springs back unclicked", true, 40, 0, 0, 0},
        {"a click beside the button taps the card", false, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.currentIndex = 0;
        view.set_DataSource(Photos(5));
        // Looked up anew for each case, since set_DataSource has just replaced the cards and their
        // buttons.
        auto* const button = view.LayerContent(0)->findChild<QPushButton*>(QStringLiteral("author"));
        ASSERT_TRUE(button);
        int clicks = 0;
        int taps = 0;
        QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        // Disconnects when the case ends, however it ends.
        const QObject listening;
        QObject::connect(&view, &CardView::Tapped, &listening, [&taps] { ++taps; });
        const QPoint onButton = Testing::OnTopCard(view, button);
        ASSERT_FALSE(onButton.isNull());
        // The point beside the button is 120 to the right and at y = 120, well above the button,
        // whose top is at 300 in the content.
        ASSERT_TRUE(Testing::PressMoveRelease(view, c.onButton ? onButton : QPoint(onButton.x() + 120, 120), c.dx));
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(taps, c.taps);
        EXPECT_EQ(view.currentIndex, c.index);
    }
}

TEST_F(CardViewTest, AtTheLastCardAPagedListLoadsItsNextPageAndTheStackGoesOn)
{
    // The first answer names the address of the second page in its metadata; the second answer
    // names no further page.
    service.Route("GET", "/cards/first.json", [this](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"},
                                 {"metadata", {{"next_page", service.Url("/cards/second.json").toString().toStdString()}}},
                                 {"response", {{{"id", "a"}}, {{"id", "b"}}}}});
    });
    service.Route("GET", "/cards/second.json", [](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"}, {"response", {{{"id", "c"}}, {{"id", "d"}}}}});
    });
    Network::DataModel::NetworkDataModel<Photo> model(std::make_shared<RequestController>(
        [](IUrlRequest&) { return QStringLiteral("cards/first.json"); }, BaseRequestController::Type::Get));
    // Waits for both the rows and the end of the load, so the view gets a model that is at rest
    // with exactly two photos.
    ASSERT_TRUE(Testing::PumpUntil([&] { return model.rowCount() == 2 && !model.IsLoadRunning(); }));
    // Switched on before the model is set, so paging already applies when the view first sees its
    // source.
    view.set_IncrementalLoadingEnabled(true);
    view.set_DataSource(&model);
    // A network model is offered as network items and as the general collection, while the
    // accessor for a plain list gives null.
    EXPECT_EQ(view.NetworkItems(), &model);
    EXPECT_EQ(view.PhotoItemsCollection(), &model);
    EXPECT_EQ(view.PhotoItemsList(), nullptr);

    Drag(200);
    Release(200);
    EXPECT_EQ(ShownId(view, 0), "b");
    Drag(200);
    // Released by hand and not with Release, whose wait ends on opacity alone: here the next card
    // has to come from a page that is still to be loaded.
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, {300, 200});
    // Passing needs a photo that is neither b nor empty, so a stack that is without a card while
    // the page loads does not end the wait.
    ASSERT_TRUE(QTest::qWaitFor([this] { return ShownId(view, 0) != "b" && !ShownId(view, 0).isEmpty(); }, 5000));
    EXPECT_EQ(ShownId(view, 0), "c");
    EXPECT_EQ(view.currentIndex, 2);
    EXPECT_EQ(view.CurrentItem()->id(), "c");
    // Going on past the last card asks for the next page and does not load the first one again.
    EXPECT_EQ(service.RequestCount("/cards/first.json"), 1);
}

// A card's content is a widget of its own that only the view's scene draws,
// listed to screen readers beside the program's window: it shows while the
// view shows, and leaves with the view's page.
TEST_F(CardViewTest, ACardsContentShowsOnlyWhileItsViewShows)
{
    // Always gives three answers; a layer that does not exist counts as not shown, which is why a
    // stack of two ends in false.
    const auto shown = [](const CardView& stack) {
        QList<bool> contents;
        for (int layer = 0; layer < 3; ++layer)
            contents << (stack.LayerContent(layer) && stack.LayerContent(layer)->isVisible());
        return contents;
    };
    view.set_DataSource(Photos(3));
    EXPECT_EQ(shown(view), (QList<bool>{true, true, true}));
    view.hide();
    EXPECT_EQ(shown(view), (QList<bool>{false, false, false}));
    // Cards laid while the view is hidden wait for it.
    view.set_DataSource(Photos(4));
    EXPECT_EQ(shown(view), (QList<bool>{false, false, false}));
    view.show();
    EXPECT_EQ(shown(view), (QList<bool>{true, true, true}));

    // The view on a page that is hidden, as a kept page is when another
    // shows in its place.
    QWidget page;
    // Made with new because the page owns it and deletes it at the end of the test.
    auto* const onPage = new CardView(&page);
    onPage->set_ItemTemplate([](const std::shared_ptr<Photo>& photo) { return new QPushButton(photo->id()); });
    onPage->resize(300, 400);
    page.show();
    onPage->set_DataSource(Photos(2));
    EXPECT_EQ(shown(*onPage), (QList<bool>{true, true, false}));
    page.hide();
    EXPECT_EQ(shown(*onPage), (QList<bool>{false, false, false}));
}

// A page whose scrolled column holds a stack of photos titled "Photo i"
// (the second untitled) and, beneath the window's edge, a second stack.
class CardsOnAPage : public Testing::SignedInFixture {
protected:
    void SetUp() override
    {
        page.setObjectName(QStringLiteral("page"));
        auto* const scroll = new QScrollArea(&page);
        auto* const column = new QWidget;
        auto* const layout = new QVBoxLayout(column);
        // The list holds reference wrappers, so stack is bound to the fixture's own pointers and
        // the assignment below fills inSight, then belowEdge.
        for (CardView*& stack : {std::ref(inSight), std::ref(belowEdge)}) {
            stack = new CardView(column);
            stack->setFixedSize(300, 400);
            // A card with its author's link, as the contests show one.
            stack->set_ItemTemplate([](const std::shared_ptr<Photo>& photo) {
                auto* const face = new QWidget;
                (new QVBoxLayout(face))->addWidget(new QPushButton(photo->id(), face));
                // Asked for before it lies on its card, as an active reader
                // asks for each widget that shows.
                QAccessible::queryAccessibleInterface(face);
                return face;
            });
            auto photos = Photos(4);
            // Photos 0 and 2 get titles; photo 1 is left without, so its card has to be named by
            // its position.
            photos->at(0)->set_mainTitle(QStringLiteral("Sunrise"));
            photos->at(2)->set_mainTitle(QStringLiteral("Harbour"));
            stack->set_DataSource(photos);
            layout->addWidget(stack);
            // With a stack of 400 and this gap, the second stack starts at least 1000 down the
            // column, far below a window 480 high.
            layout->addSpacing(600);
        }
        // The scroll area gives its widget the size hint it has at this moment, so the column is
        // filled first; an empty column would be taken at almost no size.
        scroll->setWidget(column);
        (new QVBoxLayout(&page))->addWidget(scroll);
        page.resize(340, 480);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }
    // Index 0 is the top card. Gives null when the stack has no accessible interface, which
    // Showing accepts and reads as not showing.
    static QAccessibleInterface* Card(CardView* stack, int index)
    {
        QAccessibleInterface* const list = QAccessible::queryAccessibleInterface(stack);
        return list ? list->child(index) : nullptr;
    }
    static bool Showing(QAccessibleInterface* item) { return item && !item->state().invisible; }

    QWidget page;
    // Both stacks belong to the page through the column, so these pointers are good for as long as
    // the page lives.
    CardView* inSight = nullptr;
    CardView* belowEdge = nullptr;
};

TEST_F(CardsOnAPage, AReaderMeetsTheCardsInTheirPageNamedByTheirPhotoAndOnlyTheTopOneInSightShows)
{
    // The contents are no windows of the program's own.
    QAccessibleInterface* const app = QAccessible::queryAccessibleInterface(qApp);
    ASSERT_NE(app, nullptr);
    // The page has to be the only top-level entry. A content that was still listed as a window
    // would be met twice by a reader, on its own and in its stack.
    for (int i = 0; i < app->childCount(); ++i)
        EXPECT_EQ(app->child(i)->object(), &page) << "window " << i << ": " << app->child(i)->text(QAccessible::Name).toStdString();

    QAccessibleInterface* const list = QAccessible::queryAccessibleInterface(inSight);
    // Four photos, but three children: a reader is told of the cards that are laid, not of the
    // whole source.
    ASSERT_EQ(list->childCount(), 3);
    EXPECT_EQ(list->role(), QAccessible::List);
    // A contest's stack is named by the contest.
    auto contest = std::make_shared<ContestData>();
    contest->display_name = QStringLiteral("Golden hour");
    contest->photos = Photos(1);
    belowEdge->set_Source(contest);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(belowEdge)->text(QAccessible::Name), QStringLiteral("Golden hour"));
    // A stack given a plain list has nothing to take a name from, so its name is empty.
    EXPECT_EQ(list->text(QAccessible::Name), QString());
    // Replaces the contest's single photo with four, so belowEdge is a full stack again when it is
    // scrolled to further down.
    belowEdge->set_DataSource(Photos(4));
    // The untitled photo at index 1 is called Photo 2, counted from one. Only the top card shows;
    // the two it covers are reported as invisible.
    const struct {
        int index;
        const char* name;
        bool showing;
    } cards[] = {{0, "Sunrise", true}, {1, "Photo 2", false}, {2, "Harbour", false}};
    for (const auto& c : cards) {
        QAccessibleInterface* const card = list->child(c.index);
        ASSERT_NE(card, nullptr) << c.index;
        EXPECT_EQ(card->role(), QAccessible::ListItem) << c.index;
        EXPECT_EQ(card->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.index;
        EXPECT_EQ(Showing(card), c.showing) << c.index;
        // child and indexOfChild have to agree, or a reader stepping from a card to its neighbour
        // would land on the wrong one.
        EXPECT_EQ(list->indexOfChild(card), c.index);
        // Its parents lead up through the stack to the page.
        QAccessibleInterface* up = card->parent();
        EXPECT_EQ(up ? up->object() : nullptr, inSight) << c.index;
        // Climbs until it meets the page or runs out of parents; null afterwards means the chain
        // broke on the way.
        while (up && up->object() != &page)
            up = up->parent();
        EXPECT_NE(up, nullptr) << c.index << ": the page is not among its parents";
    }
    // The link on the top card is its child, and a reader presses it there.
    ASSERT_EQ(list->child(0)->childCount(), 1);
    QAccessibleInterface* const link = list->child(0)->child(0);
    EXPECT_EQ(link->text(QAccessible::Name), QStringLiteral("p0"));
    EXPECT_EQ(link->parent(), list->child(0));
    // The spy is set before the action, and the click is waited for, so it may come at once or
    // from the event loop.
    QSignalSpy clicked(qobject_cast<QPushButton*>(link->object()), &QPushButton::clicked);
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&clicked] { return clicked.count() == 1; }, 2000));

    EXPECT_FALSE(Showing(Card(belowEdge, 0))) << "the stack below the window's edge";
    // Scrolling alone has to change what shows: no source, index or card is touched between the
    // checks before and after it.
    static_cast<QScrollArea*>(page.findChild<QScrollArea*>())->ensureWidgetVisible(belowEdge);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Showing(Card(belowEdge, 0)); }, 2000)) << "scrolled into sight";
    EXPECT_FALSE(Showing(Card(inSight, 0))) << "scrolled out of sight";
}

TEST_F(CardsOnAPage, TheKeysAndAReadersActionsOpenAndSwipeTheTopCard)
{
    QSignalSpy tapped(inSight, &CardView::Tapped);
    inSight->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return inSight->hasFocus(); }, 2000));
    // The stack widget holds the keyboard focus, but a reader is told that it is on the top card,
    // the thing the keys act on.
    EXPECT_TRUE(Card(inSight, 0)->state().focused);

    const auto settled = [this] { return !inSight->IsAnimating(); };
    // Both arrow keys go forward, as both drag directions do: Right takes the index from 0 to 1
    // and Left from 1 to 2. Each key waits for the animation to end before the next is sent.
    QTest::keyClick(inSight, Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor(settled, 2000));
    EXPECT_EQ(inSight->currentIndex, 1);
    QTest::keyClick(inSight, Qt::Key_Left);
    ASSERT_TRUE(QTest::qWaitFor(settled, 2000));
    EXPECT_EQ(inSight->currentIndex, 2);
    EXPECT_EQ(Card(inSight, 0)->text(QAccessible::Name), QStringLiteral("Harbour"));
    QTest::keyClick(inSight, Qt::Key_Return);
    QTest::keyClick(inSight, Qt::Key_Space);
    EXPECT_EQ(tapped.count(), 2);

    // Fetched after the swipes and used once more at the end. Nothing in between advances the
    // stack, so it still belongs to the card on top.
    QAccessibleActionInterface* const actions = Card(inSight, 0)->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(),
              (QStringList{QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::nextPageAction()}));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(tapped.count(), 3);
    ASSERT_NE(Card(inSight, 1), nullptr);
    EXPECT_TRUE(Card(inSight, 1)->actionInterface()->actionNames().isEmpty()) << "a card behind offers nothing";

    // Tab: the stack, the top card's button, then on past the cards behind.
    const auto button = [](CardView* stack, int layer) {
        return stack->LayerContent(layer)->findChild<QPushButton*>();
    };
    // The focus is moved away and brought back with the Tab reason, as if the user had tabbed into
    // the stack.
    belowEdge->setFocus(Qt::TabFocusReason);
    inSight->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([this] { return inSight->hasFocus(); }, 2000));
    EXPECT_TRUE(Card(inSight, 0)->state().focused);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(button(inSight, 0)->hasFocus()) << "the top card's button";
    EXPECT_FALSE(Card(inSight, 0)->state().focused) << "the focus is on its button";
    QSignalSpy clicked(button(inSight, 0), &QPushButton::clicked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 1) << "Space on the button presses it";
    // Still 3, the count after the reader's press: the button takes Space for itself and the stack
    // does not treat it as a tap.
    EXPECT_EQ(tapped.count(), 3) << "and does not open the photo";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(button(inSight, 1)->hasFocus()) << "a card behind";
    EXPECT_FALSE(inSight->hasFocus()) << "Tab goes on past the stack";
    // The reader's next-page action does what an arrow key does: the index goes from 2 to 3.
    actions->doAction(QAccessibleActionInterface::nextPageAction());
    ASSERT_TRUE(QTest::qWaitFor(settled, 2000));
    EXPECT_EQ(inSight->currentIndex, 3);
}

// A card's button that had the focus no longer claims it once the keyboard
// goes elsewhere (a click on the page, a popup over it): a screen reader
// read the focus on the card, out of sight under the popup.
TEST_F(CardsOnAPage, ACardsButtonLetsGoOfTheFocusWhenTheKeyboardGoesElsewhere)
{
    QPushButton* const onCard = inSight->LayerContent(0)->findChild<QPushButton*>();
    // Losing the focus to a popup is tried apart from any other loss because Qt passes the reason
    // on to the widgets, and a widget may keep its state when the reason is a popup.
    for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::OtherFocusReason}) {
        SCOPED_TRACE(int(reason));
        // A new target for each round; the page owns it. The round starts by giving the focus back
        // to the card's button, so the second reason is tested from the same state as the first.
        auto* const elsewhere = new QPushButton(QStringLiteral("Elsewhere"), &page);
        elsewhere->show();
        // As the focus comes back to it after a popup over the page closed.
        onCard->setFocus(Qt::PopupFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([onCard] { return onCard->hasFocus(); }, 2000))
            << "the top card's button has the focus";
        elsewhere->setFocus(reason);
        ASSERT_TRUE(QTest::qWaitFor([elsewhere] { return elsewhere->hasFocus(); }, 2000));
        // Checked both on the widget and, below, through its accessible state, as a reader goes by
        // the latter.
        EXPECT_FALSE(onCard->hasFocus());
        QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(onCard);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->state().focused) << "a reader is not told the card's button has the focus";
    }
}

} // namespace
} // namespace Quorbel
