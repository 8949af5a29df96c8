/*
 * Exercises two popups in a launched app: a chooser of picture cards and a box for typing a canvas
 * size. The chooser tests resize the real window until the popup has the size wanted, then measure
 * the cards, their pictures and captions, and pick or close with mouse and keys. A closed popup
 * deletes itself, so the tests hold it in a QPointer and pump events until that turns null. The
 * size tests type into the boxes or trigger presets, and read back the sides, the orientation and
 * whether OK is enabled. Refusals reach them through a static hook that the fixture installs and
 * clears.
 */
#include "controls/popups/DrawOpenPopup.h"
#include "controls/popups/SizeControl.h"
#include "foundation/info/QuorbelConst.h"
#include "shell/tests/window/ShellTestApp.h"
#include "texts/LanguageDictionary.h"
#include "texts/tests/TextTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace Quorbel {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShell;
using Testing::PumpShellUntil;

// The cards draw the program's packaged pictures.
class DrawOpenPopupTest : public testing::Test {
protected:
    // Set before a test body launches the app or builds a popup, so the pictures are looked up in
    // the source tree's assets from the start.
    void SetUp() override { qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS); }
    void TearDown() override { qunsetenv("QUORBEL_ASSETS"); }
};

TEST_F(DrawOpenPopupTest, TilesFollowThePopupAndAPickOnlyCloses)
{
    const LaunchedApp launched;
    for (const bool isDraw : {true, false}) {
        SCOPED_TRACE(isDraw);
        // There is no delete for this new: the popup destroys itself once closed, and the QPointer
        // turning null is how the test sees it.
        QPointer<DrawOpenPopup> popup = new DrawOpenPopup(isDraw);
        EXPECT_EQ(popup->Size(), 150);
        QSignalSpy changes(popup.data(), &DrawOpenPopup::PropertyChanged);
        popup->ShowOnRoot(false, HorizontalAlignment::Center, VerticalAlignment::Center);
        QWidget* const window = launched.app->Window();
        // Without this the window's own minimum size could stop the resize before the popup gets
        // down to 600 x 400.
        window->setMinimumSize(0, 0);
        PumpShell();
        // What the window has beyond the popup's area. Added to the wanted popup size it gives the
        // window size to ask for, so the test needs no knowledge of bars or margins.
        const QSize chrome = window->size() - popup->size();
        window->resize(QSize(600, 400) + chrome);
        ASSERT_TRUE(PumpShellUntil([&] { return popup->size() == QSize(600, 400); })) << popup->width() << " x "
                                                                                     << popup->height();
        // Size follows the popup's area: 150 before it is shown, 182 at 600 x 400. The tiles below
        // take the same 182 as their side.
        EXPECT_EQ(popup->Size(), 182);
        // The choices fill the window whatever the caller asked.
        EXPECT_EQ(popup->Content()->size(), QSize(600, 400));
        ASSERT_GE(changes.size(), 1);
        EXPECT_EQ(changes.last()[0].toString(), "Size");
        const qsizetype notices = changes.size();
        // Setting the value it already has must raise no further PropertyChanged.
        popup->SetSize(182);
        EXPECT_EQ(changes.size(), notices);

        EXPECT_EQ(popup->TitleTaxt->text(), isDraw ? "Draw" : "Collage");
        QListWidget* const shown = isDraw ? popup->PopupGridView : popup->CollageSelectGridView;
        QListWidget* const hidden = isDraw ? popup->CollageSelectGridView : popup->PopupGridView;
        EXPECT_TRUE(shown->isVisible());
        EXPECT_FALSE(hidden->isVisible());
        ASSERT_GT(shown->count(), 0);
        EXPECT_EQ(shown->item(0)->sizeHint(), QSize(182, 182));

        std::optional<OnCloseEventArgs> closed;
        QObject::connect(popup.data(), &PopupControlAppModel::OnClose,
                         [&closed](OnCloseEventArgs& e) { closed = e; });
        // The item's rectangle is in the viewport's coordinates, so the click goes to the viewport
        // and not to the list widget itself.
        const QRect tile = shown->visualItemRect(shown->item(0));
        QTest::mouseClick(shown->viewport(), Qt::LeftButton, {}, tile.center());
        ASSERT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
        ASSERT_TRUE(closed.has_value());
        // Ok stays false even though a card was clicked. A listener learns which card was taken
        // from PickedChoice, not from the close arguments.
        EXPECT_FALSE(closed->Ok);
    }
}

// The cards are in the keyboard's reach: the focus comes into the popup,
// Tab reaches the grid, an arrow goes to the next card and Space or Enter
// picks the card lit.
TEST_F(DrawOpenPopupTest, TheKeyboardReachesAndPicksTheCards)
{
    const LaunchedApp launched;
    for (const Qt::Key pick : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(pick);
        QPointer<DrawOpenPopup> popup = new DrawOpenPopup(true);
        popup->ShowOnRoot();
        ASSERT_TRUE(PumpShellUntil([&] { return popup->PopupGridView->isVisible(); }));
        PumpShell(300);
        bool reached = false;
        // Other controls may come before the grid in the tab order, so up to four presses are
        // allowed. Each goes to the widget that has the focus at that moment, or to the window
        // when none has it.
        for (int press = 0; press < 4 && !reached; ++press) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : launched.app->Window(),
                            Qt::Key_Tab);
            reached = QApplication::focusWidget() == popup->PopupGridView;
        }
        ASSERT_TRUE(reached) << "Tab never reached the cards";
        // In a right-to-left layout the next card lies to the left, so the arrow is chosen by
        // direction. Landing on row 1 shows that the grid started from row 0.
        QTest::keyClick(popup->PopupGridView, popup->layoutDirection() == Qt::RightToLeft ? Qt::Key_Left : Qt::Key_Right);
        EXPECT_EQ(popup->PopupGridView->currentRow(), 1);
        QTest::keyClick(popup->PopupGridView, pick);
        EXPECT_EQ(popup->PickedChoice(), 1);
        ASSERT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
    }
}

// Shows the drawing choices in a window whose popup area is popupSize.
QPointer<DrawOpenPopup> ShowDrawChoicesIn(const LaunchedApp& launched, QSize popupSize, bool isDraw = true)
{
    QPointer<DrawOpenPopup> popup = new DrawOpenPopup(isDraw);
    popup->ShowOnRoot();
    QWidget* const window = launched.app->Window();
    window->setMinimumSize(0, 0);
    PumpShell();
    // The popup's share of the window is measured after the pump above, when the layout has
    // settled; measured earlier, the difference could be wrong and the popup would miss its size.
    window->resize(popupSize + (window->size() - popup->size()));
    // The result is not checked here, since a fatal assertion cannot be used in a function that
    // returns a value. Callers test the returned pointer, and compare the size where it matters.
    // The lambda looks at the pointer first because the popup may be deleted while events run.
    PumpShellUntil([&] { return popup && popup->size() == popupSize; });
    PumpShell();
    return popup;
}

// The cards of the shown grid, in the popup's coordinates; each must lie
// whole in the grid's view, or part of it would need scrolling.
QList<QRect> Cards(const DrawOpenPopup& popup)
{
    QListWidget* const grid = popup.IsDraw ? popup.PopupGridView : popup.CollageSelectGridView;
    QList<QRect> cards;
    for (int row = 0; row < grid->count(); ++row) {
        const QRect shown = grid->visualItemRect(grid->item(row));
        EXPECT_TRUE(grid->viewport()->rect().contains(shown)) << row;
        // Item rectangles are relative to the viewport. Mapping the corner to the popup lets
        // callers compare cards with the popup's edges, its title and a grab of it.
        cards.append(QRect(grid->viewport()->mapTo(&popup, shown.topLeft()), shown.size()));
    }
    return cards;
}

// The share of the upper part of a card (over its caption) that differs
// clearly from the card's own fill: what its picture covers.
double PictureCover(const QImage& shot, const QRect& card)
{
    // Sampled 6 pixels in from the left edge at mid-height, which must be plain card: if a picture
    // reached that point, its colour would be taken for the fill.
    const QColor fill = shot.pixelColor(card.left() + 6, card.center().y());
    // For a card of 182 by 182 this is 170 wide and 182 * 2 / 3 = 121 high: the border is left out
    // at the sides and the caption below.
    const QRect upper(card.left() + 6, card.top() + 6, card.width() - 12, card.height() * 2 / 3);
    int differing = 0;
    for (int y = upper.top(); y <= upper.bottom(); ++y)
        for (int x = upper.left(); x <= upper.right(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            // A pixel counts when its strongest channel difference is above 60, so soft edges and
            // slight shading are not taken for picture.
            if (std::max({std::abs(pixel.red() - fill.red()), std::abs(pixel.green() - fill.green()),
                          std::abs(pixel.blue() - fill.blue())}) > 60)
                ++differing;
        }
    return double(differing) / (upper.width() * upper.height());
}

TEST_F(DrawOpenPopupTest, TheCardsShowWholeCentredAndLargeAtEveryWindowSize)
{
    const LaunchedApp launched;
    // The list mixes large, small, tall and very flat windows, as the room may run out in width or
    // in height.
    const QSize sizes[] = {{1280, 800}, {1600, 1000}, {800, 600}, {640, 480}, {480, 720}, {1200, 360}};
    for (const bool isDraw : {true, false})
        for (const QSize size : sizes) {
            SCOPED_TRACE(testing::Message() << (isDraw ? "draw " : "collage ") << size.width() << " x "
                                            << size.height());
            const QPointer<DrawOpenPopup> popup = ShowDrawChoicesIn(launched, size, isDraw);
            ASSERT_TRUE(popup);
            ASSERT_EQ(popup->size(), size);
            const QList<QRect> cards = Cards(*popup);
            ASSERT_FALSE(cards.isEmpty());
            QRect block;
            for (const QRect& card : cards) {
                // Whole inside the popup.
                EXPECT_TRUE(popup->rect().contains(card)) << card.x() << "," << card.y();
                EXPECT_EQ(card.size(), cards.first().size());
                EXPECT_EQ(card.width(), card.height());
                for (const QRect& other : cards) {
                    // Compared by address, as both references run over the same list; by value,
                    // two cards lying exactly on top of each other would be skipped instead of
                    // reported.
                    if (&other != &card) {
                        EXPECT_FALSE(card.intersects(other));
                    }
                }
                // Grows into the rectangle around all cards. It starts as a null QRect, which a
                // union ignores, so the first card sets it alone.
                block |= card;
            }
            EXPECT_LE(cards.first().width(), qRound(popup->Size()));
            // The title's lower edge in the popup's coordinates, the same ones that Cards returns.
            const int titleBottom = popup->TitleTaxt->mapTo(popup.data(), QPoint(0, popup->TitleTaxt->height())).y();
            EXPECT_GT(block.top(), titleBottom);
            // Centred across, and in the room under the title.
            EXPECT_LE(std::abs(block.left() - (size.width() - 1 - block.right())), 10);
            EXPECT_LE(std::abs((block.top() - titleBottom) - (size.height() - 1 - block.bottom())), 16);
            // Large: Size on a side, or smaller only where they span most of
            // the room one way or the other.
            const double across = double(block.width()) / size.width();
            const double down = double(block.height()) / (size.height() - titleBottom);
            // Cards at full Size may leave much room empty in a big window. Smaller cards have to
            // span at least 80 percent of the width or of the height under the title.
            if (cards.first().width() < qRound(popup->Size())) {
                EXPECT_GE(std::max(across, down), 0.8) << across << " / " << down;
            }
            popup->Close();
            ASSERT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
        }
}

TEST_F(DrawOpenPopupTest, EveryCardShowsItsOwnPictureOverItsCaption)
{
    const LaunchedApp launched;
    for (const bool isDraw : {true, false}) {
        SCOPED_TRACE(isDraw);
        const QPointer<DrawOpenPopup> popup = ShowDrawChoicesIn(launched, QSize(1280, 800), isDraw);
        ASSERT_TRUE(popup);
        // On a scaled display a grab has more pixels than the widget has units. Scaling it back
        // makes the card rectangles valid as pixel positions.
        const QImage shot = popup->grab().toImage().scaled(popup->size());
        const QList<QRect> cards = Cards(*popup);
        QList<QImage> pictures;
        for (const QRect& card : cards) {
            EXPECT_GT(PictureCover(shot, card), 0.12) << card.x();
            // Cuts off the 6 pixel border and the lowest third, where the caption is. With the
            // captions in, two cards sharing one picture would still compare as different.
            pictures.append(shot.copy(card.adjusted(6, 6, -6, -card.height() / 3)));
        }
        for (int one = 0; one < pictures.size(); ++one)
            for (int other = one + 1; other < pictures.size(); ++other)
                EXPECT_NE(pictures[one], pictures[other]) << one << " and " << other;
        popup->Close();
        ASSERT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
    }
}

TEST_F(DrawOpenPopupTest, TheCloseButtonLeavesWithoutAPick)
{
    const LaunchedApp launched;
    const QPointer<DrawOpenPopup> popup = ShowDrawChoicesIn(launched, QSize(1280, 800));
    ASSERT_TRUE(popup);
    auto* const close = popup->findChild<QPushButton*>(QStringLiteral("CloseButton"));
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    EXPECT_FALSE(close->icon().isNull());
    int picked = 0;
    bool closed = false;
    // PickedChoice is read inside the handler because the popup still exists there; after the wait
    // below it is gone. -1 stands for no pick.
    QObject::connect(popup.data(), &PopupControlAppModel::OnClose, [&](OnCloseEventArgs&) {
        closed = true;
        picked = popup->PickedChoice();
    });
    QTest::mouseClick(close, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(picked, -1);
}

TEST_F(DrawOpenPopupTest, TheCaptionsAreTheTextsOfTheChosenLanguage)
{
    // The captions are listed in card order, as the loop below compares row with row.
    const struct Grid {
        bool isDraw;
        std::vector<std::pair<const char*, const char*>> captions; // key, English text
    } grids[] = {
        {true,
         {{"gen_blank_canvas", "Blank canvas"},
          {"gen_draw_on_background", "Draw on a background"},
          {"gen_draw_on_photo", "Draw on a photo"}}},
        {false, {{"collage_grid_text", "Grid"}, {"gen_freestyle", "Freestyle"}}},
    };
    const LaunchedApp launched;
    const Testing::CultureRestorer restore;
    for (const QString code : {"", "de"}) {
        const LanguageDictionary* const dictionary = Testing::RegisteredDictionary(code);
        ASSERT_NE(dictionary, nullptr) << code.toStdString();
        // The culture is set before the popup is built, so that the captions are looked up in the
        // language under test.
        AppResources::SetCulture(code);
        for (const Grid& grid : grids) {
            SCOPED_TRACE(testing::Message() << "'" << code.toStdString() << "' " << (grid.isDraw ? "draw" : "collage"));
            const QPointer<DrawOpenPopup> popup = ShowDrawChoicesIn(launched, QSize(1280, 800), grid.isDraw);
            ASSERT_TRUE(popup);
            const QListWidget* const shown = grid.isDraw ? popup->PopupGridView : popup->CollageSelectGridView;
            // Fatal, because the loop uses the row as an index into the captions: a grid with more
            // cards would read past their end.
            ASSERT_EQ(shown->count(), int(grid.captions.size()));
            for (int row = 0; row < shown->count(); ++row) {
                const auto& [key, english] = grid.captions[std::size_t(row)];
                SCOPED_TRACE(key);
                // A key the table lacks would show the English text in every language.
                const std::optional<QString> text = dictionary->Find(QString::fromLatin1(key));
                ASSERT_TRUE(text.has_value());
                if (code.isEmpty()) {
                    EXPECT_EQ(*text, QString::fromUtf8(english));
                } else {
                    EXPECT_NE(*text, QString::fromUtf8(english));
                }
                EXPECT_EQ(shown->item(row)->text(), *text);
            }
            popup->Close();
            ASSERT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
        }
    }
}

class SizeControlTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The hook is static and shared by all SizeControls, and this lambda holds the fixture's
        // address. TearDown therefore has to clear it, or a later control would call into a
        // destroyed fixture.
        SizeControl::ShowNotAllowed = [this](const QString& text) { messages.append(text); };
    }
    void TearDown() override { SizeControl::ShowNotAllowed = {}; }

    // Finds a preset by its exact text, spaces included, and gives null when there is none; the
    // caller asserts on that before using it.
    static QAction* Preset(SizeControl& control, const QString& text)
    {
        for (QAction* const item : control.TemplateMenuItem)
            if (item->text() == text)
                return item;
        return nullptr;
    }

    // Built with the fixture, so the app exists before a test makes its first control, and goes
    // after the test's local controls have gone.
    const LaunchedApp launched;
    QStringList messages;
};

TEST_F(SizeControlTest, APresetSetsTheSizeAndOkAnswersIt)
{
    QPointer<SizeControl> control = new SizeControl(1024, 768);
    control->ShowOnRoot();
    EXPECT_EQ(control->sizeTemplates,
              (QStringList{"640 x 480", "800 x 600", "1024 x 768", "1600 x 1200", "1920 x 1080", "2048 x 2048"}));
    EXPECT_EQ(control->WidthText->text(), "1024");
    EXPECT_EQ(control->HeightText->text(), "768");
    QAction* const preset = Preset(*control, "1920 x 1080");
    ASSERT_NE(preset, nullptr);
    // Portrait is checked first on purpose: the landscape check after the preset then proves that
    // 1920 x 1080 itself turned the orientation back.
    control->Port->click();
    ASSERT_TRUE(control->Port->isChecked());
    preset->trigger();
    EXPECT_EQ(control->WidthText->text(), "1920");
    EXPECT_EQ(control->HeightText->text(), "1080");
    EXPECT_TRUE(control->land->isChecked());
    EXPECT_TRUE(control->OkButtin->isEnabled());

    std::optional<CanvasSize> answered;
    QObject::connect(control.data(), &SizeControl::GetSize,
                     [&answered](QObject*, CanvasSize size) { answered = size; });
    QTest::mouseClick(control->OkButtin, Qt::LeftButton);
    ASSERT_TRUE(answered.has_value());
    EXPECT_EQ(*answered, (CanvasSize{1920, 1080}));
    EXPECT_TRUE(PumpShellUntil([&] { return control.isNull(); }));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SizeControlTest, TypedTextKeepsItsDigitsAndOnlyNonNumbersAreRefused)
{
    struct Case {
        const char* typed;
        const char* shown;
        int width;
        bool refused;
    } const cases[] = {
        {"12a4", "124", 124, true},
        {"", "", 0, false},
        {"800", "800", 800, false},
        // Beyond 32 bits is no number: the box keeps the digits, the width
        // its last value.
        {"4294967296", "4294967296", 1024, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        // A new control for each case gives a known width to fall back on: the refused 4294967296
        // leaves the width at 1024. It is never shown or closed, so it can live on the stack.
        SizeControl control(1024, 768);
        control.WidthText->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(control.WidthText->text(), c.shown);
        EXPECT_EQ(control.WidthText->cursorPosition(), control.WidthText->text().size());
        EXPECT_EQ(control.With(), c.width);
        // The whole list is compared, so a refused text has to give exactly one message, even
        // where the box then corrects itself, as from 12a4 to 124.
        EXPECT_EQ(messages, c.refused ? QStringList{"Not allowed!"} : QStringList{});
    }
    messages.clear();
    SizeControl control(1024, 768);
    // A cleared box counts as 0 and turns OK off, but it is no mistake in typing and gives no
    // message.
    control.HeightText->clear();
    EXPECT_EQ(control.Height(), 0);
    EXPECT_FALSE(control.OkButtin->isEnabled());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SizeControlTest, OrientationSwapsTheSidesAndOkFollowsTheLimits)
{
    SizeControl control(1024, 768);
    EXPECT_TRUE(control.land->isChecked());
    control.Port->click();
    EXPECT_EQ(control.With(), 768);
    EXPECT_EQ(control.Height(), 1024);
    EXPECT_TRUE(control.Port->isChecked());
    control.land->click();
    EXPECT_EQ(control.With(), 1024);
    EXPECT_EQ(control.Height(), 768);
    EXPECT_TRUE(control.land->isChecked());

    // Typing a taller size checks portrait by itself.
    control.HeightText->setText("2000");
    EXPECT_TRUE(control.Port->isChecked());
    EXPECT_EQ(control.With(), 1024);

    // The limits on a desktop: sides of 10 to 8192 within the pixel budget.
    const int largest = QuorbelConst::TargetMaxSize();
    ASSERT_EQ(largest, 8192);
    struct Case {
        int width;
        int height;
        bool ok;
    } const cases[] = {{10, 10, true},   {9, 100, false},      {100, 9, false},     {largest, 10, true},
                       {largest + 1, 100, false}, {-5, 100, false}, {2000, 2000, true}, {0, 100, false}};
    // All cases run on one control, so a new width meets the previous case's height for a moment;
    // OK is read only once both are set. -5 fails with or without its sign, as 5 is below 10 too.
    for (const Case& c : cases) {
        control.WidthText->setText(QString::number(c.width));
        control.HeightText->setText(QString::number(c.height));
        EXPECT_EQ(control.OkButtin->isEnabled(), c.ok) << c.width << " x " << c.height;
    }
}

TEST_F(SizeControlTest, PresetsOverTheBudgetAreHidden)
{
    SizeControl control(640, 480);
    // 1,048,576 is 1024 * 1024. The preset 1024 x 768 needs 786,432 pixels and stays, while 1600 x
    // 1200 needs 1,920,000 and goes.
    control.HideLargePresets(1'048'576);
    QStringList offered;
    for (QAction* const item : control.TemplateMenuItem)
        if (item->isVisible())
            offered.append(item->text());
    EXPECT_EQ(offered, (QStringList{"640 x 480", "800 x 600", "1024 x 768"}));
    // The comparison is strict: the big sizes appear from one pixel above this budget, not at it.
    EXPECT_FALSE(SizeControl::BigSizeVisibility(1'048'576));
    EXPECT_TRUE(SizeControl::BigSizeVisibility(1'048'577));
    // The program's own budget on a desktop offers them all.
    SizeControl desktop(640, 480);
    for (QAction* const item : desktop.TemplateMenuItem)
        EXPECT_TRUE(item->isVisible()) << item->text().toStdString();
    EXPECT_TRUE(SizeControl::BigSizeVisibility());
}

} // namespace
} // namespace Quorbel
