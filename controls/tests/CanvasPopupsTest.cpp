#include "controls/popups/DrawOpenPopup.h"
#include "controls/popups/SizeControl.h"
#include "shell/info/QuorbelConst.h"
#include "shell/tests/app/ShellTestApp.h"

#include <QAction>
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

#include <optional>

namespace Quorbel {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShell;
using Testing::PumpShellUntil;

TEST(DrawOpenPopupTest, TilesFollowThePopupAndAPickOnlyCloses)
{
    const LaunchedApp launched;
    for (const bool isDraw : {true, false}) {
        SCOPED_TRACE(isDraw);
        QPointer<DrawOpenPopup> popup = new DrawOpenPopup(isDraw);
        EXPECT_EQ(popup->Size(), 150);
        QSignalSpy changes(popup.data(), &DrawOpenPopup::PropertyChanged);
        popup->ShowOnRoot(false, HorizontalAlignment::Center, VerticalAlignment::Center);
        QWidget* const window = launched.app->Window();
        window->setMinimumSize(0, 0);
        PumpShell();
        const QSize chrome = window->size() - popup->size();
        window->resize(QSize(600, 400) + chrome);
        ASSERT_TRUE(PumpShellUntil([&] { return popup->size() == QSize(600, 400); })) << popup->width() << " x "
                                                                                     << popup->height();
        EXPECT_EQ(popup->Size(), 182);
        // The choices fill the window whatever the caller asked.
        EXPECT_EQ(popup->Content()->size(), QSize(600, 400));
        ASSERT_GE(changes.size(), 1);
        EXPECT_EQ(changes.last()[0].toString(), "Size");
        const qsizetype notices = changes.size();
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
        const QRect tile = shown->visualItemRect(shown->item(0));
        QTest::mouseClick(shown->viewport(), Qt::LeftButton, {}, tile.center());
        ASSERT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
        ASSERT_TRUE(closed.has_value());
        EXPECT_FALSE(closed->Ok);
    }
}

class SizeControlTest : public testing::Test {
protected:
    void SetUp() override
    {
        SizeControl::ShowNotAllowed = [this](const QString& text) { messages.append(text); };
    }
    void TearDown() override { SizeControl::ShowNotAllowed = {}; }

    static QAction* Preset(SizeControl& control, const QString& text)
    {
        for (QAction* const item : control.TemplateMenuItem)
            if (item->text() == text)
                return item;
        return nullptr;
    }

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
        SizeControl control(1024, 768);
        control.WidthText->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(control.WidthText->text(), c.shown);
        EXPECT_EQ(control.WidthText->cursorPosition(), control.WidthText->text().size());
        EXPECT_EQ(control.With(), c.width);
        EXPECT_EQ(messages, c.refused ? QStringList{"Not allowed!"} : QStringList{});
    }
    messages.clear();
    SizeControl control(1024, 768);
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
    for (const Case& c : cases) {
        control.WidthText->setText(QString::number(c.width));
        control.HeightText->setText(QString::number(c.height));
        EXPECT_EQ(control.OkButtin->isEnabled(), c.ok) << c.width << " x " << c.height;
    }
}

TEST_F(SizeControlTest, PresetsOverTheBudgetAreHidden)
{
    SizeControl control(640, 480);
    control.HideLargePresets(1'048'576);
    QStringList offered;
    for (QAction* const item : control.TemplateMenuItem)
        if (item->isVisible())
            offered.append(item->text());
    EXPECT_EQ(offered, (QStringList{"640 x 480", "800 x 600", "1024 x 768"}));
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
