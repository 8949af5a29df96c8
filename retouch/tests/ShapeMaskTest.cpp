/*
 * Drives the shape mask page inside a running editor and checks what it draws, which controls it
 * offers and what it hands back, then tests the shape drawings and the sizing functions on their
 * own. A page test writes a picture, opens it through the fixture, acts by clicks, mouse events or
 * answers put into the page's pipes, and then reads pixels or state. Page work runs
 * asynchronously, so a test has to wait for it to settle before it looks. Messages and discard
 * questions go to counters in the fixture instead of dialogs. The last three tests do without the
 * fixture.
 */
#include "retouch/shape-mask/ShapeMask.h"

#include "resources/SvgParser.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "controls/panels/OnBrushSettingsChanged.h"
#include "controls/sliders/SliderControl.h"
#include "core/pipes/PipeManager.h"
#include "editor/core/Editor.h"
#include "editor/sprites/Sprite.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/tests/support/ToolPageHarness.h"
#include "editor/tests/support/TabRound.h"
#include "editor/toolpages/SideAdSections.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "effects-core/settings/EffectSettingsControl.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/MaskBrushInfo.h"
#include "platform/drawing/SVGBean.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ToolCanvas.h"
#include "retouch/shape-mask/ShapeGeometry.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/tests/window/ShellTestApp.h"
#include "editor/tests/support/SideBanners.h"

#include <QAbstractAnimation>
#include <QRadioButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Quorbel::Editor::ShapeMasks {
namespace {

using Testing::PumpShellUntil;

QByteArray Digest(const QString& path)
{
    // A file that cannot be opened gives an empty array, which differs from the 32 bytes that
    // SHA-256 gives even for an empty file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

// The editor is shown again and its history holds that many pictures.
bool EditorHolds(std::size_t pictures)
{
    // No editor is shown while a tool page covers it, so this is false until the page has gone
    // back; that makes it fit as a condition to wait on.
    const Editor* editor = Testing::ShownEditor();
    return editor && editor->LastImageFile().size() == pictures;
}

// A file that claims to be a picture and is not one.
IO::WFile NotAPicture(const QString& name)
{
    // The caller picks a name with a picture's extension, so only the decoding of the content can
    // fail, not the finding of the file.
    IO::WFile file(QStringLiteral("Temp/") + name);
    QFile out(file.FileFullPath());
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("no picture here");
    return file;
}

// A photo with its left quarter clear, as a sticker's surroundings are, and
// a gradient elsewhere, so that every layer leaves its mark.
QImage Photo(int w, int h)
{
    // Red rises with x, blue falls with y and green stays 90, so a pixel tells where it came from.
    // At 320 x 200 the pixel (160, 100) is red 40 + 90 = 130 and blue 200 - 75 = 125. The
    // divisions are integer ones, so expected values should be read from the picture, not worked
    // out in fractions.
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, x < w / 8 ? qRgba(0, 0, 0, 0) : qRgb(40 + 180 * x / w, 90, 200 - 150 * y / h));
    return image;
}

QImage Flat(QColor colour, QSize size)
{
    // The format keeps alpha, but with an opaque colour every pixel is opaque.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The largest difference of one channel between two pictures of one size.
int MaxDifference(const QImage& a, const QImage& b)
{
    // Two channels differ by 255 at most, so 256 marks a mismatch of sizes and fails every check
    // for a small difference.
    if (a.size() != b.size())
        return 256;
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // Takes the worst channel of the worst pixel, not an average: one pixel off by 40 in
            // blue alone gives 40, however large the picture is.
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return most;
}

// Runs one app per test and stands in for the dialogs the page would raise. Tests read messages
// and questions to learn what the user would have been told or asked, and set discardAnswer to
// reply. Both counts run on through a whole test, so later checks expect totals.
class ShapeMaskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The asset folder and the two page names have to be set before a test opens anything,
        // since the pages are looked up by name and read their shapes from the assets.
        qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
        Platform::PageRegistry::Register<Editor>("Editor");
        Platform::PageRegistry::Register<ShapeMask>("ShapeMask");
        Editor::ShowError = [](QString) {};
        ToolPageMessage::ShowError = [this](QString m) { messages.push_back(m); };
        // The answer is read when the question is put, so a test can decline once and agree later
        // on the same page. The coroutine reaches the fixture through the closure kept in this
        // hook, so the hook must stay set while it runs.
        EditorComponent::AskToDiscard = [this]() -> QCoro::Task<bool> {
            ++questions;
            co_return discardAnswer;
        };
    }
    void TearDown() override
    {
        // The hooks are static and outlive the test, and two of them hold this fixture's address.
        // They are cleared here, before the members they write to are destroyed.
        Editor::ShowError = nullptr;
        ToolPageMessage::ShowError = nullptr;
        EditorComponent::AskToDiscard = nullptr;
    }

    // The editor on the picture, then its Shape mask button: the page once
    // its first shape shows.
    ShapeMask* Open(const IO::WFile& picture)
    {
        // Returns null when the editor or the page did not open. A page whose load failed is still
        // returned, so callers assert both the pointer and IsReady before they use it.
        if (!Testing::OpenEditorWith(picture))
            return nullptr;
        auto* page = Testing::OpenFromToolStrip<ShapeMask>("shapeMaskbutton");
        EXPECT_TRUE(page);
        if (page) {
            // Waiting for failure as well ends the wait at once when a load fails, rather than
            // after the full five seconds.
            EXPECT_TRUE(PumpShellUntil([&] { return page->IsReady() || page->HasFailed(); }, 5000));
        }
        return page;
    }

    // Waits for the page as a whole to be idle. Testing::Settle, used beside it, instead waits for
    // one task that the caller holds; inside the fixture that one has to be named in full.
    static void Settle(ShapeMask& page) { EXPECT_TRUE(PumpShellUntil([&] { return !page.IsBusy(); }, 5000)); }

    // The chooser of patterns and colours answers, and the page comes back.
    static void AnswerColour(ShapeMask& page, const QString& text)
    {
        // The answer has to lie in the pipe before ReadChooserAnswers runs. A colour travels as
        // text in BackgroundColor, a pattern as a file in Result, both through the same pipe.
        auto args = std::make_shared<Resources::DetailArgs>();
        args->BackgroundColor = text;
        page.collageCategoryPipe.Write(args);
        Testing::Settle(page.ReadChooserAnswers());
        Settle(page);
    }
    static void AnswerPicture(ShapeMask& page, const IO::WFile& file)
    {
        auto args = std::make_shared<Resources::DetailArgs>();
        args->Result = file;
        page.collageCategoryPipe.Write(args);
        Testing::Settle(page.ReadChooserAnswers());
        Settle(page);
    }

    // A slider of the settings panel moved to value and let go.
    static void Release(ShapeMask& page, ShapeMask::BackgroundSlider which, double value)
    {
        Controls::SliderControl* slider = page.gridSettings->slider.at(which);
        slider->PropsSlider->SetValue(value);
        // SetValue alone does not say that the user let go, so a real mouse release is sent to the
        // inner slider as well.
        QSlider* inner = slider->PropsSlider->InnerSlider();
        QTest::mouseRelease(inner, Qt::LeftButton, {}, inner->rect().center());
        // The condition is never true, so this simply runs the event loop for 50 ms. Without it
        // Settle could find the page idle before the release had set any work going.
        PumpShellUntil([] { return false; }, 50);
        Settle(page);
    }

    // A one-finger drag on the canvas, in viewport coordinates.
    static void Drag(ShapeMask& page, QPointF from, QPointF to)
    {
        // The events go to the viewport, the widget that receives the mouse in a scroll area, and
        // their positions are in its coordinates.
        QWidget* viewport = page.ImageAreaGrid->viewport();
        const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
            // The buttons argument is the state after the event: left held during press and moves,
            // none at the release. sendEvent delivers at once and takes no ownership, so an event
            // on the stack is enough.
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Ten moves of a tenth each; the last one lands exactly on the end point, so the release
        // adds no further distance.
        for (int step = 1; step <= 10; ++step)
            send(QEvent::MouseMove, from + (to - from) * step / 10.0, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        PumpShellUntil([] { return false; }, 30);
    }

    // The viewport point over a photo pixel.
    static QPointF ViewportPointOf(const ShapeMask& page, QPointF photoPoint)
    {
        // PhotoPointOf goes from viewport to photo, so two probes give its offset and its scale,
        // and the formula turns them round. With origin (-10, 0) and a step of 0.5, photo point
        // (230, 20) lies at viewport (480, 40). It holds only for the zoom and scroll position at
        // the time of the call.
        const QPointF origin = page.PhotoPointOf({0, 0});
        const QPointF step = page.PhotoPointOf({1, 1}) - origin;
        return {(photoPoint.x() - origin.x()) / step.x(), (photoPoint.y() - origin.y()) / step.y()};
    }

    // Declared first, so it is built before the other members and destroyed after them.
    Testing::LaunchedApp app;
    std::vector<QString> messages;
    int questions = 0;
    bool discardAnswer = true;
};

TEST_F(ShapeMaskTest, FromTheEditorTheFirstShapeShowsThePhotoUntouchedAndDoneKeepsSizeOriginsAndSticker)
{
    const QImage photo = Photo(320, 200);
    IO::WFile picture = Testing::WriteTestPicture(photo, "shape-source.png");
    picture.IsSticker = true;
    // The trailing comma is part of the stored form: the gallery photo chosen below is appended to
    // it and gives "camera,gallery".
    picture.OriginSources = QStringLiteral("camera,");
    ShapeMask* page = Open(picture);
    ASSERT_TRUE(page && page->IsReady());
    EXPECT_EQ(page->PanelOfMask->count(), 72);
    EXPECT_EQ(page->ShownShape(), 2);
    EXPECT_FALSE(page->UndoBtn->isVisibleTo(page));
    EXPECT_FALSE(page->DragBtn->isVisibleTo(page));
    EXPECT_TRUE(page->done->isEnabled());

    // The shape's longer side is half the picture's shown height, centred.
    ShapeMask& p = *page;
    const Sprite& shape = *p.ShapeSprite();
    // The sprite is measured in shown units, so the layer's height is scaled by the fit before the
    // two are compared.
    const double shownHeight = p.LayerHeight() * p.FitScale();
    EXPECT_NEAR(std::max(shape.Width(), shape.Height()), shownHeight / 2, 0.01);
    EXPECT_NEAR(shape.pos().y() + shape.Height() / 2, shownHeight / 2, 0.5);

    // Inside the shape the photo as it is; outside it white at 0.6 over it.
    const QImage first = p.RenderResult();
    ASSERT_EQ(first.size(), photo.size());
    const QRgb inside = first.pixel(160, 100), source = photo.pixel(160, 100);
    EXPECT_LE(std::abs(qRed(inside) - qRed(source)) + std::abs(qBlue(inside) - qBlue(source)), 2);
    // This point lies far outside the centred shape. Its red is 40 + 168 = 208, so under white at
    // 0.6 about 83 + 153 = 236 is expected.
    const QRgb outside = first.pixel(300, 10), under = photo.pixel(300, 10);
    EXPECT_NEAR(qRed(outside), qRed(under) * 0.4 + 255 * 0.6, 2);
    EXPECT_NEAR(qBlue(outside), qBlue(under) * 0.4 + 255 * 0.6, 2);

    // A photo as background: read, never written.
    IO::WFile background = Testing::WriteTestPicture(Flat(QColor(0, 200, 0), {900, 300}), "green.png");
    background.OriginSources = QStringLiteral("gallery");
    // Taken before the page gets the file, so that any write to it during loading or blending
    // would show as another hash.
    const QByteArray before = Digest(background.FileFullPath());
    // Gallery photos arrive by a pipe of their own, but the same ReadChooserAnswers empties it.
    p.innerAddPhotoPipe.Write(background);
    Testing::Settle(p.ReadChooserAnswers());
    Settle(p);
    EXPECT_TRUE(p.innerAddPhotoPipe.IsEmpty());
    EXPECT_EQ(Digest(background.FileFullPath()), before) << "the chosen photo is only read";
    // Green is 90 throughout the photo, so 90 * 0.4 + 200 * 0.6 = 156 shows that the new
    // background is laid on at the same opacity as the white one was.
    EXPECT_NEAR(qGreen(p.BackgroundPicture().pixel(300, 10)), qGreen(under) * 0.4 + 200 * 0.6, 2);

    p.done->click();
    // One picture was opened, and Done adds the result behind it. From here on the test reads only
    // the editor, as the page has been left.
    ASSERT_TRUE(PumpShellUntil([] { return EditorHolds(2); }, 5000));
    const IO::WFile& result = Testing::ShownEditor()->LastImageFile().back();
    EXPECT_TRUE(result.IsSticker);
    EXPECT_EQ(result.OriginSources, "camera,gallery");
    const QImage saved = Testing::ReadPicture(result);
    ASSERT_EQ(saved.size(), photo.size());
    EXPECT_EQ(qAlpha(saved.pixel(160, 100)), 255);
    EXPECT_EQ(questions, 0) << "Done asks nothing";
}

TEST_F(ShapeMaskTest, TheSideBannersShowOnlyInWindowsWiderThan1344)
{
    ShapeMask* page = Open(Testing::WriteTestPicture(Photo(320, 200), "shape-ads.png"));
    ASSERT_TRUE(page && page->IsReady());
    ASSERT_NE(page, nullptr);
    Quorbel::Testing::ExpectSideBannersFollowTheWindow(*page);
}

TEST_F(ShapeMaskTest, TabGoesRoundEveryControlOfBothModesAndPassesThePictureBy)
{
    ShapeMask* page = Open(Testing::WriteTestPicture(Photo(320, 200), "shape-tab.png"));
    ASSERT_TRUE(page && page->IsReady());
    QWidget& window = *page->window();
    // Keyboard focus moves only in an active window, so the round would reach nothing without
    // this.
    ASSERT_TRUE(Quorbel::Testing::Activate(window));
    // Shapes come first because the page opens in that mode; the second pass switches to drawing
    // and does not go back.
    for (const bool drawing : {false, true}) {
        SCOPED_TRACE(drawing ? "draw mode" : "shapes");
        if (drawing) {
            page->DrawBtn->click();
            ASSERT_TRUE(PumpShellUntil([page] { return page->IsDrawMode(); }));
        }
        // Where a click on the picture would have left the keyboard.
        page->ImageAreaGrid->setFocus(Qt::OtherFocusReason);
        const std::vector<QWidget*> reached = Quorbel::Testing::TabRound(window);
        EXPECT_EQ(std::count(reached.begin(), reached.end(), page->ImageAreaGrid), 0);
        // Comparing with an empty list makes a failure print the names of the controls that Tab
        // missed.
        EXPECT_EQ(Quorbel::Testing::Unreached(*page, reached), std::vector<std::string>());
    }
}

TEST_F(ShapeMaskTest, ColoursPatternsAndTheSlidersChangeTheBackgroundAndSwitchingTwiceGivesTheFirstLookBack)
{
    ShapeMask* page = Open(Testing::WriteTestPicture(Photo(240, 160), "shape-colours.png"));
    ASSERT_TRUE(page && page->IsReady());
    ShapeMask& p = *page;
    EXPECT_FALSE(p.IsChange()) << "the first shape is not the user's change";
    // The pattern and colour chooser is not part of this program's test.
    ASSERT_FALSE(Platform::PageRegistry::IsRegistered(QStringLiteral("BackgroundChooser")));
    // Index 0 opens the chooser and needs its page registered, index 1 shows regardless of that,
    // and index 2 is the black and white switch used below.
    EXPECT_FALSE(p.gridSettings->ColorBtn.at(0)->isVisibleTo(&p)) << "no chooser, no button";
    EXPECT_TRUE(p.gridSettings->ColorBtn.at(1)->isVisibleTo(&p));

    AnswerColour(p, QStringLiteral("#FF8800"));
    EXPECT_EQ(p.BackgroundColor(), QColor(255, 136, 0));
    EXPECT_TRUE(p.IsChange());
    const QImage orange = p.BackgroundPicture();
    AnswerColour(p, QStringLiteral("FF8800"));
    EXPECT_EQ(MaxDifference(p.BackgroundPicture(), orange), 0) << "six digits without # are opaque too";
    // Text that is no colour has to give exactly one message and leave both the stored colour and
    // the drawn picture alone.
    AnswerColour(p, QStringLiteral("zz"));
    EXPECT_EQ(messages.size(), 1U) << "no colour is said so";
    EXPECT_EQ(p.BackgroundColor(), QColor(255, 136, 0)) << "and the background stays";
    EXPECT_EQ(MaxDifference(p.BackgroundPicture(), orange), 0);
    EXPECT_FALSE(p.loadingControl->isVisible());

    AnswerPicture(p, IO::WFile(QStringLiteral("ms-appx:///Assets/shapMaskPng/i_collage_bg_43.jpg")));
    EXPECT_GT(MaxDifference(p.BackgroundPicture(), orange), 40) << "the pattern";

    // Opacity is a percentage on the slider and a fraction in the page, 35 becoming 0.35, while
    // blur and hue are taken over as they stand.
    Release(p, ShapeMask::OpacitySlider, 35);
    EXPECT_DOUBLE_EQ(p.BackgroundOpacity(), 0.35);
    // Taken after the opacity has changed, so that blur is the only difference in the comparison
    // that follows.
    const QImage pattern35 = p.BackgroundPicture();
    Release(p, ShapeMask::BlurSlider, 35);
    EXPECT_DOUBLE_EQ(p.BackgroundBlur(), 35);
    EXPECT_GT(MaxDifference(p.BackgroundPicture(), pattern35), 10);
    Release(p, ShapeMask::HueSlider, 120);
    EXPECT_DOUBLE_EQ(p.BackgroundHue(), 120);

    // The reference for the rest of the test: the pattern at opacity 0.35, blur 35 and hue 120.
    // Both switches must lead back to it.
    const QImage look = p.RenderResult();
    p.gridSettings->ColorBtn.at(2)->click();
    Settle(p);
    EXPECT_TRUE(p.IsBlackAndWhite());
    EXPECT_TRUE(p.gridSettings->ColorBtn.at(2)->isChecked()) << "the button shows black and white is on";
    EXPECT_GT(MaxDifference(p.RenderResult(), look), 10);
    p.gridSettings->ColorBtn.at(2)->click();
    Settle(p);
    EXPECT_FALSE(p.gridSettings->ColorBtn.at(2)->isChecked());
    EXPECT_LE(MaxDifference(p.RenderResult(), look), 1) << "black and white twice";

    p.Invert->click();
    EXPECT_TRUE(p.IsInverted());
    EXPECT_TRUE(p.Invert->isChecked()) << "the button shows the mask is inverted";
    const QImage inverted = p.RenderResult();
    EXPECT_GT(MaxDifference(inverted, look), 10);
    // While inverted the sprite shows the background's texture, which must
    // outlive each re-application that replaces it.
    AnswerColour(p, QStringLiteral("#00FFFF"));
    // The texture is fetched only after the colour has been applied, since applying a background
    // replaces the one the sprite showed before.
    const auto& shown = p.SourceSprite()->Layer()->GetTexture();
    ASSERT_TRUE(shown && shown->IsLoaded());
    EXPECT_EQ(MaxDifference(shown->Pixels().convertToFormat(QImage::Format_ARGB32), p.BackgroundPicture()), 0);
    AnswerPicture(p, IO::WFile(QStringLiteral("ms-appx:///Assets/shapMaskPng/i_collage_bg_43.jpg")));
    // The cyan in between went through the same settings, so getting the earlier picture back also
    // shows that opacity, blur and hue outlast a change of background.
    EXPECT_LE(MaxDifference(p.RenderResult(), inverted), 1);
    p.Invert->click();
    EXPECT_FALSE(p.Invert->isChecked());
    EXPECT_LE(MaxDifference(p.RenderResult(), look), 1) << "invert twice";
}

TEST_F(ShapeMaskTest, ATapOnAnotherShapeShowsItAndATapOnTheShownOneOpensAndClosesTheSettings)
{
    ShapeMask* page = Open(Testing::WriteTestPicture(Photo(240, 160), "shape-taps.png"));
    ASSERT_TRUE(page && page->IsReady());
    ShapeMask& p = *page;
    QListWidget& list = *p.PanelOfMask;
    const auto tap = [&](int row) {
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the list itself.
        const QPoint at = list.visualItemRect(list.item(row)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        Settle(p);
    };
    ASSERT_FALSE(p.gridSettings->IsOpen());
    tap(1);
    // Row 0 holds shape 2, the first one, so row 1 holds shape 3.
    EXPECT_EQ(p.ShownShape(), 3);
    EXPECT_FALSE(p.gridSettings->IsOpen()) << "a new shape is only shown";
    EXPECT_TRUE(p.IsChange());
    tap(1);
    EXPECT_TRUE(p.gridSettings->IsOpen());
    tap(1);
    EXPECT_FALSE(p.gridSettings->IsOpen());
    EXPECT_EQ(p.ShownShape(), 3);
}

// The closed settings panel shows at most its tab: the picture's area runs
// down to the shape strip; open, the panel stands between them.
TEST_F(ShapeMaskTest, ThePictureTakesTheRoomDownToTheShapeStripAndOpenSettingsStandBelowIt)
{
    ShapeMask* page = Open(Testing::WriteTestPicture(Photo(200, 320), "shape-room.png"));
    ASSERT_TRUE(page && page->IsReady());
    ShapeMask& p = *page;
    // Measures the edge just past the widget's last row in page coordinates, so two widgets that
    // touch give equal values.
    const auto bottomOf = [&](const QWidget* w) { return w->mapTo(&p, QPoint(0, w->height())).y(); };
    const auto topOf = [&](const QWidget* w) { return w->mapTo(&p, QPoint(0, 0)).y(); };
    // Until every move of the page has run out (its entrance, the settings'
    // opening): under load they end well after their time.
    const auto settle = [&] {
        EXPECT_TRUE(PumpShellUntil(
            [&] {
                // The list is fetched anew on each pass, as animations may come and go, and an
                // empty list counts as at rest.
                const QList<QAbstractAnimation*> moves = p.findChildren<QAbstractAnimation*>();
                return std::none_of(moves.begin(), moves.end(), [](const QAbstractAnimation* move) {
                    return move->state() == QAbstractAnimation::Running;
                });
            },
            5000));
        // Layout requests may still be queued when the last animation stops; delivering them first
        // makes the measured positions final.
        QCoreApplication::sendPostedEvents();
        Settle(p);
    };
    settle();
    ASSERT_FALSE(p.gridSettings->IsOpen());
    const int spacing = p.LayoutRoot->layout()->spacing();
    // The closed panel may take its toggle button's height plus the layout spacing above and below
    // it, and no more.
    EXPECT_LE(topOf(p.PanelOfMask) - bottomOf(p.ImageAreaGrid),
              p.gridSettings->toggleButton->height() + 2 * spacing);
    // A tall photo is fitted to the area's height.
    EXPECT_NEAR(p.LayerHeight() * p.FitScale(), p.ImageAreaGrid->viewport()->height(), 2);

    QListWidget& list = *p.PanelOfMask;
    bool opened = false;
    // Connected before the click so that the signal cannot be missed, and disconnected afterwards
    // because the lambda refers to a local variable.
    const QMetaObject::Connection opening =
        QObject::connect(p.gridSettings->Open, &Platform::Storyboard::Completed, [&] { opened = true; });
    // Row 0 is the shape already shown, so this tap opens the settings instead of changing the
    // shape.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
    EXPECT_TRUE(PumpShellUntil([&] { return opened; }, 5000)) << "the settings opened";
    QObject::disconnect(opening);
    settle();
    ASSERT_TRUE(p.gridSettings->IsOpen());
    EXPECT_LE(bottomOf(p.ImageAreaGrid), topOf(p.gridSettings)) << "open rows cover no part of the picture";
    EXPECT_GE(topOf(p.PanelOfMask) - bottomOf(p.ImageAreaGrid), p.gridSettings->ScrollViewer->height());
}

TEST_F(ShapeMaskTest, TheLatestBackgroundWinsAndOneThatCannotBeReadIsToldAndKeepsTheShownOne)
{
    ShapeMask* page = Open(Testing::WriteTestPicture(Photo(200, 200), "shape-race.png"));
    ASSERT_TRUE(page && page->IsReady());
    ShapeMask& p = *page;
    // 7.2 million pixels against 1600: the first load is likely to finish after the second, the
    // order in which an outdated result could replace the newer one.
    const IO::WFile slow = Testing::WriteTestPicture(Flat(Qt::red, {3000, 2400}), "slow-red.png");
    const IO::WFile quick = Testing::WriteTestPicture(Flat(Qt::blue, {40, 40}), "quick-blue.png");
    // Both tasks are started before either is waited for, so they overlap. Settling the first one
    // here would turn this into two plain changes in a row.
    auto first = p.ApplyBackgroundPicture(slow, true);
    auto second = p.ApplyBackgroundPicture(quick, true);
    EXPECT_TRUE(p.loadingControl->isVisibleTo(&p));
    EXPECT_FALSE(p.done->isEnabled()) << "nothing is saved while a background loads";
    Testing::Settle(std::move(first));
    Testing::Settle(std::move(second));
    Settle(p);
    // The photo here has red 211 and blue 197. Blue laid over it at 0.6 gives about red 84 and
    // blue 232, while red would give about 237 and 79, so a margin of 50 tells them apart.
    const QRgb corner = p.BackgroundPicture().pixel(190, 5);
    EXPECT_GT(qBlue(corner), qRed(corner) + 50) << "the later choice is the one shown";
    EXPECT_FALSE(p.loadingControl->isVisibleTo(&p));

    const QImage shown = p.BackgroundPicture();
    p.innerAddPhotoPipe.Write(NotAPicture("broken.png"));
    Testing::Settle(p.ReadChooserAnswers());
    Settle(p);
    EXPECT_EQ(messages.size(), 1U);
    EXPECT_FALSE(p.loadingControl->isVisibleTo(&p));
    EXPECT_TRUE(p.done->isEnabled());
    EXPECT_EQ(MaxDifference(p.BackgroundPicture(), shown), 0);
}

TEST_F(ShapeMaskTest, DrawModeStrokesAreKeptByApplyErasedByCloseAndSaveThereWritesNothing)
{
    ShapeMask* page = Open(Testing::WriteTestPicture(Photo(300, 200), "shape-draw.png"));
    ASSERT_TRUE(page && page->IsReady());
    ShapeMask& p = *page;
    const QImage before = p.RenderResult();
    // The stroke runs to the right of the centred shape, where the background covers the photo.
    // Its midpoint is photo pixel (260, 30), the one sampled below.
    const QPointF from = ViewportPointOf(p, {230, 20}), to = ViewportPointOf(p, {290, 40});

    p.DrawBtn->click();
    ASSERT_TRUE(p.IsDrawMode());
    EXPECT_FALSE(p.gridSettings->isVisibleTo(&p));
    EXPECT_EQ(p.TitleText->text(), "Erase");
    // The header names each mode once: by its button, not again by a title.
    EXPECT_FALSE(p.TitleText->isVisibleTo(&p));
    EXPECT_TRUE(p.OriginalBtn->isVisibleTo(&p) && p.MaskBtn->isVisibleTo(&p));
    EXPECT_FALSE(p.RefreshBtn->isEnabled()) << "no stroke to reset yet";
    Drag(p, from, to);
    EXPECT_TRUE(p.IsChange());
    EXPECT_TRUE(p.RefreshBtn->isEnabled());
    // Apply in draw mode keeps the strokes and stays on the page.
    p.done1->click();
    // Draw mode may end a little after the click, so the test waits for it before it looks at the
    // result.
    ASSERT_TRUE(PumpShellUntil([&] { return !p.IsDrawMode(); }, 2000));
    EXPECT_EQ(Testing::ShownEditor(), nullptr) << "the page stays";
    ASSERT_TRUE(p.DestinationPipe);
    EXPECT_TRUE(p.DestinationPipe->IsEmpty()) << "and writes nothing";
    ASSERT_FALSE(p.StrokesPicture().isNull());
    EXPECT_GT(qAlpha(p.StrokesPicture().pixel(260, 30)), 200) << "the stroke is kept";
    const QImage painted = p.RenderResult();
    // Strokes bring the photo back where the background covered it, so the rendered picture has to
    // differ from the one taken before drawing.
    EXPECT_GT(MaxDifference(painted, before), 40) << "the photo painted back over the background";

    // Close in draw mode erases every stroke, asks nothing and stays.
    p.DrawBtn->click();
    // A second stroke that is never applied. Closing has to drop it together with the first one,
    // which apply had already kept.
    Drag(p, ViewportPointOf(p, {230, 180}), ViewportPointOf(p, {290, 170}));
    p.editor_close1->click();
    ASSERT_TRUE(PumpShellUntil([&] { return !p.IsDrawMode(); }, 2000));
    EXPECT_EQ(questions, 0);
    EXPECT_FALSE(p.IsClosing());
    EXPECT_EQ(qAlpha(p.StrokesPicture().pixel(260, 30)), 0);
    EXPECT_LE(MaxDifference(p.RenderResult(), before), 1) << "the earlier stroke went too";
    EXPECT_EQ(Testing::ShownEditor(), nullptr);
    EXPECT_TRUE(p.ShapeSprite()->isVisible());
}

TEST_F(ShapeMaskTest, CloseAsksOnlyAfterAChangeAndADeclinedDiscardKeepsAWorkingPage)
{
    ShapeMask* page = Open(Testing::WriteTestPicture(Photo(160, 120), "shape-close.png"));
    ASSERT_TRUE(page && page->IsReady());
    // Inverting counts as a change, which is what makes the close below ask.
    page->Invert->click();
    discardAnswer = false;
    page->editor_close->click();
    ASSERT_TRUE(PumpShellUntil([&] { return questions == 1; }, 2000));
    EXPECT_FALSE(page->IsClosing()) << "the user stays: nothing is closing";
    // A later draw mode left by apply puts the sprites back as it should.
    page->DrawBtn->click();
    page->done1->click();
    ASSERT_TRUE(PumpShellUntil([&] { return !page->IsDrawMode(); }, 2000));
    EXPECT_TRUE(page->ShapeSprite()->isVisible());
    // And the page still closes, now that the user agrees.
    discardAnswer = true;
    page->editor_close->click();
    ASSERT_TRUE(PumpShellUntil([] { return Testing::ShownEditor() != nullptr; }, 5000));
    EXPECT_EQ(questions, 2);
    // The discarded page leaves the history with the opened picture alone.
    EXPECT_TRUE(EditorHolds(1));

    // Unchanged, it leaves unasked.
    ShapeMask* again = Testing::OpenFromToolStrip<ShapeMask>("shapeMaskbutton");
    ASSERT_TRUE(again && PumpShellUntil([&] { return again->IsReady(); }, 5000));
    // The reopened page starts without changes, so the total of questions stays at 2.
    again->editor_close->click();
    ASSERT_TRUE(PumpShellUntil([] { return Testing::ShownEditor() != nullptr; }, 5000));
    EXPECT_EQ(questions, 2);
}

TEST_F(ShapeMaskTest, AnUnreadablePictureIsToldAndTheEditorComesBack)
{
    ASSERT_TRUE(Testing::OpenEditorWith(Testing::WriteTestPicture(Photo(80, 60), "shape-spoilt.png")));
    Testing::ExpectASpoiltPictureGoesBack([] { Testing::OpenFromToolStrip<ShapeMask>("shapeMaskbutton"); },
                                          Testing::ShownEditor()->window());
}

TEST_F(ShapeMaskTest, TheBrushPanelSetsTheBrushInPhotoPixelsOfTheZoomedView)
{
    ShapeMask* page = Open(Testing::WriteTestPicture(Photo(400, 300), "shape-brush.png"));
    ASSERT_TRUE(page && page->IsReady());
    // The expected sizes are divided by the fit scale and by the zoom, because the panel gives
    // screen sizes and the brush works in photo pixels.
    const double s = page->FitScale();
    struct Case {
        float zoom;
        double size, hardness, opacity;
    };
    for (const Case c : {Case{1, 40, 75, 1}, Case{2, 40, 75, 0}, Case{4, 60, 0, 0.5}, Case{0.5, 20, 100, 1}}) {
        // The zoom is set before the panel reports, so that the brush is worked out for it.
        page->SetBrushZoom(c.zoom);
        page->brushSettings_onChanged(Controls::OnBrushSettingsChanged{c.size, c.hardness, c.opacity});
        const auto& info = *page->BrushInfo();
        // For size 40 at zoom 2 the width is 80 / 1.5 / 2, about 26.7, divided by the fit scale.
        // Hardness 75 leaves a quarter: 0.25 * 40 * 0.5 / 2 = 2.5 over the same scale, and
        // hardness 100 gives 0.
        const double width = c.size * 2 / 1.5 / s / c.zoom;
        EXPECT_NEAR(info.BrushWidth, width, 1e-3) << "zoom " << c.zoom;
        EXPECT_NEAR(info.BrushHardness, (100 - c.hardness) / 100 * c.size / s * 0.5 / c.zoom, 1e-3);
        // The slider's 0 to 1 maps to 0.1 to 1, so a brush at the lowest setting still paints: 0
        // gives 0.1 and 0.5 gives 0.55.
        EXPECT_NEAR(info.BrushOpacity, 0.1 + 0.9 * c.opacity, 1e-6);
    }
}

TEST(ShapeMaskAssets, EveryShapeReadsAsAFilledDrawingWithAThumbnail)
{
    // This test has no fixture, so it sets the asset folder itself, before the app starts.
    qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
    Testing::LaunchedApp app;
    Lumetra::SvgParser parser;
    for (int n = ShapeMask::FirstShape; n < ShapeMask::FirstShape + ShapeMask::ShapeCount; ++n) {
        const std::shared_ptr<LumetraC::SVGBean> bean =
            Testing::Settle(parser.ParseSvgFile(IO::WFile(ShapeMask::DrawingAddress(n)))).Value();
        // A drawing that does not parse ends the test here, since the lines below read through the
        // pointer; the number printed tells which shape it was.
        ASSERT_TRUE(bean) << n;
        EXPECT_GT(bean->Width, 0) << n;
        EXPECT_GT(bean->Height, 0) << n;
        const QImage thumbnail(IO::WFile(ShapeMask::ThumbnailAddress(n)).FileFullPath());
        ASSERT_FALSE(thumbnail.isNull()) << n;
        // Samples the centre only, so each thumbnail must have something drawn there; a shape with
        // a hollow middle would fail.
        EXPECT_GT(qAlpha(thumbnail.pixel(thumbnail.width() / 2, thumbnail.height() / 2)), 0) << n;
    }
}

TEST(ShapeGeometry, TheShapesLongerSideIsHalfTheLimitingSideOfTheArea)
{
    struct Case {
        QSizeF area, current, drawing, expected;
    };
    // In the first case the area's shorter side is 600, so the longer side becomes 300 and the
    // drawing's 2:1 aspect makes the other 150. In the third the width of 400 is the shorter side
    // and gives 200.
    const std::vector<Case> cases = {
        {{900, 600}, {0, 0}, {200, 100}, {300, 150}},     // no size yet: the height limits
        {{900, 600}, {0, 0}, {100, 200}, {150, 300}},
        {{400, 600}, {100, 100}, {100, 100}, {200, 200}}, // a narrow area: its width limits
        {{900, 600}, {100, 100}, {256, 256}, {300, 300}},
    };
    for (const Case& c : cases) {
        const QSizeF size = ShapeSpriteSize(c.area, c.current, c.drawing);
        EXPECT_NEAR(size.width(), c.expected.width(), 1e-3) << c.area.width() << "x" << c.area.height();
        EXPECT_NEAR(size.height(), c.expected.height(), 1e-3);
    }
}

TEST(ShapeGeometry, ABackgroundPhotoIsCroppedToThePhotosAspectAboutItsCentre)
{
    struct Case {
        QSize photo;
        QSizeF target;
        QRect expected;
    };
    // For the wide photo a 4:3 band of height 500 is 666.67 wide and runs from 666.67 to 1333.33;
    // with both edges rounded that is 667 to 1333, hence a width of 666. The tall one keeps 600 *
    // 3 / 4 = 450 rows, starting at (1200 - 450) / 2 = 375.
    const std::vector<Case> cases = {
        {{800, 600}, {400, 300}, {0, 0, 800, 600}},     // the same aspect: whole
        {{2000, 500}, {400, 300}, {667, 0, 666, 500}},  // far wider: a centred band of full height
        {{600, 1200}, {400, 300}, {0, 375, 600, 450}},  // taller: full width, centred
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentreCrop(c.photo, c.target), c.expected) << c.photo.width() << "x" << c.photo.height();
}

} // namespace
} // namespace Quorbel::Editor::ShapeMasks
