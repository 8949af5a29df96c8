/*
 * Moves, zooms and turns a picture under a frame with synthetic mouse and wheel events, then
 * checks the display, the saved result and the behaviour on failure. Tests reach the page either
 * through the editor and its frame button, with the frame choice answered by a registered chooser
 * page, or directly through LonePage when the window size matters. The saved picture is compared
 * with one drawn here by QPainter from a record of the same moves. The fixture redirects static
 * error and question hooks into its own members, so they are set before a page opens and cleared
 * afterwards. Canvas distances become frame pixels by dividing by the display scale.
 */
#include "editor/core/Editor.h"
#include "editor/tests/support/FrameChooserStandIn.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/tests/support/TestPictures.h"
#include "editor/sprites/Sprite.h"
#include "editor/toolpages/Frame.h"
#include "editor/toolpages/ToolPageMessage.h"

#include "core/tests/async/AsyncTestSupport.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/tests/window/ShellTestApp.h"
#include "texts/AppResources.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsRectItem>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Quorbel::Editor {
namespace {

using Testing::LaunchedApp;
using Testing::PackagedFrame;
using Testing::PumpShellUntil;

// The tests count on this frame being square and having fully clear pixels through which the
// picture is compared.
constexpr const char* FilmFrame = "frame_film.png";

// Smooth, so that a placement a float's rounding away gives the same pixels
// within a step or two, while a shift or a turn changes them a lot.
QImage Gradient(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // Red follows x, green follows y and blue follows both, so a move along either axis changes
    // the colours. At x = 400 of 800 red is 255 * 400 / 800 = 127.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(255 * x / w, 255 * y / h, 255 * (x + y) / (w + h)));
    return image;
}

QImage PackagedFrameImage(const char* name)
{
    return QImage(PackagedFrame(name).FileFullPath()).convertToFormat(QImage::Format_ARGB32);
}

// Where the user's hands put the picture, in frame pixels.
struct Placement {
    QPointF centre;
    QSizeF size;
    // In degrees, clockwise on the screen, as QTransform turns with y pointing down.
    double rotation = 0;
};

// The picture drawn by QPainter where the placement says, under nothing.
QImage Reference(const QImage& picture, QSize frame, const Placement& placed)
{
    QImage reference(frame, QImage::Format_ARGB32_Premultiplied);
    reference.fill(Qt::transparent);
    QPainter painter(&reference);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The steps apply in the order they are multiplied: scale, centre on the origin, turn, then
    // move into place. Turning before the centring would swing the picture around its corner.
    QTransform t = QTransform::fromScale(placed.size.width() / picture.width(), placed.size.height() / picture.height());
    // Half of the placed size, not of the picture's own size, because the scaling has already been
    // applied.
    t *= QTransform::fromTranslate(-placed.size.width() / 2, -placed.size.height() / 2);
    QTransform turn;
    turn.rotate(placed.rotation);
    t *= turn;
    t *= QTransform::fromTranslate(placed.centre.x(), placed.centre.y());
    painter.setTransform(t);
    painter.drawImage(0, 0, picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // Painting has to be finished before the image is converted and returned.
    painter.end();
    return reference.convertToFormat(QImage::Format_ARGB32);
}

// The largest channel difference over the frame's window (its clear pixels).
int WindowDifference(const QImage& result, const QImage& reference, const QImage& frame)
{
    // Stays 0 if the frame has no fully clear pixel. Result and reference must be at least as
    // large as the frame, as they are read at its coordinates.
    int largest = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            // Where the frame covers the picture even partly, the result contains frame colours
            // that the reference lacks, so those pixels are left out.
            if (qAlpha(frame.pixel(x, y)) != 0)
                continue;
            const QRgb a = result.pixel(x, y);
            const QRgb b = reference.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
    return largest;
}

// The user's hands on the frame page's canvas.
QPointF FrameCentreOnCanvas(const Frame& page)
{
    // The frame's top left corner on the canvas plus half its displayed size. Drags and wheel
    // turns start here so that they land on the picture.
    return page.SwapChainParentGrid->pos() + QPointF(page.DisplayWidth() / 2, page.DisplayHeight() / 2);
}

void Drag(Frame& page, QPointF from, QPointF by)
{
    // A scroll area takes its mouse input on the viewport, so the events go there and not to the
    // outer widget.
    QWidget* viewport = page.ImageAreaGrid->viewport();
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    // The way is split into four moves, as a real drag arrives in pieces. A drag by (40, -25) goes
    // in steps of (10, -6.25) and ends exactly at from + by.
    for (int step = 1; step <= 4; ++step)
        send(QEvent::MouseMove, from + by * step / 4.0, Qt::LeftButton);
    // For a release Qt lists the buttons still held, which are none here.
    send(QEvent::MouseButtonRelease, from + by, Qt::NoButton);
}

void Wheel(Frame& page, int delta, Qt::KeyboardModifiers modifiers)
{
    QWidget* viewport = page.ImageAreaGrid->viewport();
    const QPointF at = FrameCentreOnCanvas(page);
    // The delta goes in as the vertical angle delta, where 120 is one notch of a common wheel. The
    // pixel delta stays empty.
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

// The picture's layer, as the saved result places it.
QTransform PicturePlacement(const Frame& page)
{
    const auto& layer = *page.SourceSprite()->Layer();
    // Asked for at the texture's own pixel size, so the transform starts from picture pixels and
    // can be compared across different window sizes.
    return *layer.TextureToSurface({layer.TexturePixelWidth(), layer.TexturePixelHeight()});
}

void ExpectSameTransform(const QTransform& a, const QTransform& b)
{
    // The tolerances fit together: an error of 1e-4 in a factor shifts the far edge of a 500 pixel
    // picture by 0.05 pixels, the slack allowed for the offsets.
    EXPECT_NEAR(a.m11(), b.m11(), 1e-4);
    EXPECT_NEAR(a.m12(), b.m12(), 1e-4);
    EXPECT_NEAR(a.m21(), b.m21(), 1e-4);
    EXPECT_NEAR(a.m22(), b.m22(), 1e-4);
    EXPECT_NEAR(a.dx(), b.dx(), 0.05);
    EXPECT_NEAR(a.dy(), b.dy(), 0.05);
}

// The page alone in a window of the given size.
struct LonePage {
    Frame page;
    explicit LonePage(const IO::WFile& picture, QSize size, const IO::WFile& frame = PackagedFrame(FilmFrame))
    {
        // The picture, pipe and frame are given to the page before it is shown and loaded, in
        // place of the navigation that would otherwise bring them.
        page.SourceImageFile = picture;
        page.DestinationPipe = IO::Pipe<IO::WFile>(QStringLiteral("frame test result"));
        page.CategoryPageArgs = std::make_shared<Resources::DetailArgs>();
        page.CategoryPageArgs->Result = frame;
        page.resize(size);
        page.show();
        // Called by hand to start the loading, after the resize and show so that the canvas has
        // its size.
        page.ImageAreaGrid_Loaded();
        // Ends on failure as well as on success, so a test still has to assert IsReady. A
        // constructor cannot use the ASSERT macros.
        EXPECT_TRUE(PumpShellUntil([this] { return page.IsReady() || page.HasFailed(); }, 5000));
    }
};

// Sets up the three pages that the editor route passes through and collects errors and questions,
// so that no test waits for a real dialog.
class FramePageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Navigation finds pages by name, so the real pages and the chooser are registered before
        // anything is opened.
        Platform::PageRegistry::Register<Editor>("Editor");
        Platform::PageRegistry::Register<Frame>("Frame");
        Platform::PageRegistry::Register<Testing::FrameChooserStandIn>("EditionDetailsChooser");
        Testing::FrameChooserStandIn::Answer = PackagedFrame(FilmFrame);
        Editor::ShowError = [](QString) {};
        ToolPageMessage::ShowError = [this](QString message) { errors.push_back(message); };
        // Answers yes to discarding and counts the question, so a test can tell whether the page
        // asked at all.
        EditorComponent::AskToDiscard = [this]() -> QCoro::Task<bool> {
            ++questions;
            co_return true;
        };
    }
    void TearDown() override
    {
        // The hooks are static and two of them capture this fixture, so they must not outlast it.
        Editor::ShowError = nullptr;
        ToolPageMessage::ShowError = nullptr;
        EditorComponent::AskToDiscard = nullptr;
    }

    Platform::Frame& RootFrame() { return *AppModel::CurrentModel().RootFrame(); }

    // The editor on the picture, then its Frames button, answered by the
    // chooser stand-in: the frame page once it has loaded or failed.
    Frame* OpenFramePage(const IO::WFile& picture)
    {
        editor = Testing::OpenEditorWith(picture);
        if (!editor)
            return nullptr;
        auto* button = editor->findChild<QPushButton*>(QStringLiteral("FrameButton"));
        EXPECT_TRUE(button && button->isVisibleTo(editor));
        button->click();
        Frame* page = nullptr;
        EXPECT_TRUE(PumpShellUntil(
            [&] {
                // Looked up again on each poll, because other pages may be the frame's content on
                // the way. The cast gives null for those.
                page = qobject_cast<Frame*>(RootFrame().Content());
                return page && (page->IsReady() || page->HasFailed());
            },
            5000));
        return page;
    }

    // Back on the editor after the frame page was left.
    bool BackOnTheEditor()
    {
        return PumpShellUntil([&] { return Testing::ShownEditor() != nullptr; }, 5000);
    }

    LaunchedApp app;
    // Refers to the editor now in use. Tests that leave the frame page fetch it again through
    // ShownEditor.
    Editor* editor = nullptr;
    int questions = 0;
    std::vector<QString> errors;
};

TEST_F(FramePageTest, DoneSavesThePictureWhereTheUserPutItAtTheFramesPixelSize)
{
    const QImage picture = Gradient(800, 600);
    Frame* page = OpenFramePage(Testing::WritePicture(picture, "landscape.png"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsReady());
    const QImage frame = PackagedFrameImage(FilmFrame);
    ASSERT_EQ(QSizeF(page->FrameWidth(), page->FrameHeight()), QSizeF(frame.size()));

    // At first the picture covers the frame, centred: as high as the frame
    // and wider, since the frame is square and the picture landscape.
    const double cover = std::max(double(frame.width()) / picture.width(), double(frame.height()) / picture.height());
    // The scale is the larger of the two side ratios, so the picture has no gap on either side.
    // Its centre starts in the middle of the frame.
    Placement placed{QPointF(frame.width() / 2.0, frame.height() / 2.0), QSizeF(picture.size()) * cover, 0};

    // A drag moves it by the drag over the display scale; Ctrl+wheel zooms
    // it by 1.04 about its centre; Alt+wheel turns it by 12°.
    const double display = page->DisplayWidth() / page->FrameWidth();
    const QPointF drag(40, -25);
    Drag(*page, FrameCentreOnCanvas(*page), drag);
    // The drag is in canvas pixels and the placement in frame pixels. At a display scale of 0.5, a
    // drag of 40 would be 80 frame pixels.
    placed.centre += drag / display;
    Wheel(*page, 120, Qt::ControlModifier);
    // The zoom keeps the picture's centre, so the size changes and the centre of the record does
    // not.
    placed.size *= 1.04;
    Wheel(*page, 120, Qt::AltModifier);
    placed.rotation = 12;
    EXPECT_TRUE(page->IsChange());

    page->done->click();
    ASSERT_TRUE(BackOnTheEditor());
    editor = Testing::ShownEditor();
    // The editor starts with one file in its list, so a second entry means the saved result has
    // arrived.
    ASSERT_TRUE(PumpShellUntil([&] { return editor->LastImageFile().size() == 2; }, 5000));
    const QImage result = Testing::Read(editor->LastImageFile().back());
    ASSERT_EQ(result.size(), frame.size());
    // Two steps of a channel allow for the two drawing methods rounding differently. A shift or
    // turn on the gradient gives far more.
    EXPECT_LE(WindowDifference(result, Reference(picture, frame.size(), placed), frame), 2);
    // Without the user's moves the same window shows something else.
    const Placement untouched{QPointF(frame.width() / 2.0, frame.height() / 2.0), QSizeF(picture.size()) * cover, 0};
    EXPECT_GT(WindowDifference(result, Reference(picture, frame.size(), untouched), frame), 20);
}

TEST_F(FramePageTest, CloseWritesNothing)
{
    const IO::WFile picture = Testing::WritePicture(Gradient(300, 400), "close.png");
    Frame* page = OpenFramePage(picture);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsReady());
    Drag(*page, FrameCentreOnCanvas(*page), {30, 30});

    page->editor_close->click();
    ASSERT_TRUE(BackOnTheEditor());
    EXPECT_EQ(questions, 1) << "a moved picture is a change worth asking about";
    // Gives a late write time to arrive, so that the checks below would see it.
    Testing::PumpShell(100);
    editor = Testing::ShownEditor();
    // The one entry is the picture the editor was opened with, so the frame page handed nothing
    // back.
    EXPECT_EQ(editor->LastImageFile().size(), 1U);
    EXPECT_TRUE(Editor::DestinationImagePipe.IsEmpty());
}

TEST_F(FramePageTest, AFrameOrPictureThatDoesNotDecodeShowsWhyAndThePageStillCloses)
{
    struct Case {
        const char* name;
        bool badFrame;
    };
    for (const Case& c : {Case{"frame", true}, Case{"picture", false}}) {
        SCOPED_TRACE(c.name);
        const IO::WFile picture = Testing::WritePicture(Gradient(200, 100), "bad.png");
        const IO::WFile garbage(QStringLiteral("Temp/garbage.png"));
        {
            // The inner block closes the file, so its bytes are on disk before a page or the copy
            // below reads them.
            QFile file(garbage.FileFullPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not a picture at all");
        }
        // A bad frame arrives through the chooser's answer, while a bad picture needs its file
        // replaced after the editor has read it.
        if (c.badFrame)
            Testing::FrameChooserStandIn::Answer = garbage;
        editor = Testing::OpenEditorWith(picture);
        ASSERT_NE(editor, nullptr);
        if (!c.badFrame) {
            // The editor has taken the picture; now its file no longer decodes.
            ASSERT_TRUE(QFile::remove(picture.FileFullPath()));
            // QFile::copy does not overwrite an existing file, which is why the picture is removed
            // first.
            ASSERT_TRUE(QFile::copy(garbage.FileFullPath(), picture.FileFullPath()));
        }
        editor->findChild<QPushButton*>(QStringLiteral("FrameButton"))->click();
        Frame* page = nullptr;
        ASSERT_TRUE(PumpShellUntil([&] {
            page = qobject_cast<Frame*>(RootFrame().Content());
            // Waits for the failure alone, so a page that wrongly became ready would time out
            // here.
            return page && page->HasFailed();
        }, 5000));
        EXPECT_FALSE(page->IsReady());
        EXPECT_TRUE(page->ErrorText->isVisibleTo(page));
        EXPECT_EQ(page->ErrorText->text(), c.badFrame ? QStringLiteral("The frame could not be loaded.")
                                                       : QStringLiteral("The picture could not be loaded."));
        EXPECT_FALSE(page->done->isEnabled());

        page->editor_close->click();
        // The editor may leave too, on a picture that no longer decodes.
        ASSERT_TRUE(PumpShellUntil([&] { return !qobject_cast<Frame*>(RootFrame().Content()); }, 5000));
        EXPECT_EQ(questions, 0) << "nothing was changed";
        EXPECT_TRUE(Editor::DestinationImagePipe.IsEmpty());
        // The editor may or may not still be there. If it is, it is left too, so that the next
        // round opens a new one.
        if (Testing::ShownEditor())
            RootFrame().GoBack();
        // The second case needs a good frame again, since there the picture is the part that does
        // not decode.
        Testing::FrameChooserStandIn::Answer = PackagedFrame(FilmFrame);
        Testing::PumpShell();
    }
}

TEST_F(FramePageTest, TheFrameFitsTheAreaButNeverBelowThreeTenthsOfItsPixelSize)
{
    const IO::WFile picture = Testing::WritePicture(Gradient(500, 300), "fit.png");
    // A frame far larger than any area here only shrinks to 0.3.
    QImage huge(4000, 4000, QImage::Format_ARGB32);
    // A transparent frame is enough here, as the test looks at sizes and not at pixels.
    huge.fill(Qt::transparent);
    const IO::WFile hugeFrame = Testing::WritePicture(huge, "huge-frame.png");
    struct Case {
        QSize page;
        IO::WFile frame;
        bool floor;
    };
    const Case cases[] = {{{1400, 1200}, PackagedFrame(FilmFrame), false},
                          {{900, 1300}, PackagedFrame(FilmFrame), false},
                          {{900, 700}, hugeFrame, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.FilePath().toStdString() + " in " + std::to_string(c.page.width()));
        LonePage lone(picture, c.page, c.frame);
        ASSERT_TRUE(lone.page.IsReady());
        const Frame& page = lone.page;
        // A busy machine may lay the window out once more after the set-up;
        // the page fits again on that size change, so wait for the last one.
        const auto fitted = [&] {
            // Measured anew on each poll, because the viewport can change size while the test
            // waits. Touching in one direction is enough, as the frame keeps its proportions.
            const QSize now = page.ImageAreaGrid->viewport()->size();
            return c.floor || std::abs(page.DisplayWidth() - now.width()) < 1e-9
                   || std::abs(page.DisplayHeight() - now.height()) < 1e-9;
        };
        EXPECT_TRUE(PumpShellUntil(fitted)) << page.DisplayWidth() << " x " << page.DisplayHeight() << " in "
                                            << page.ImageAreaGrid->viewport()->width() << " x "
                                            << page.ImageAreaGrid->viewport()->height();
        const QSize area = page.ImageAreaGrid->viewport()->size();
        // Both sides must use one scale, or the frame would look stretched.
        EXPECT_DOUBLE_EQ(page.DisplayWidth() / page.FrameWidth(), page.DisplayHeight() / page.FrameHeight());
        if (c.floor) {
            // The huge frame stops at 0.3 * 4000 = 1200, wider than the 900 pixel page, so it goes
            // beyond the area instead of shrinking further.
            EXPECT_DOUBLE_EQ(page.DisplayWidth(), 0.3 * page.FrameWidth());
            EXPECT_GT(page.DisplayWidth(), area.width());
        } else {
            EXPECT_LE(page.DisplayWidth(), area.width() + 1e-9);
            EXPECT_LE(page.DisplayHeight(), area.height() + 1e-9);
            EXPECT_TRUE(std::abs(page.DisplayWidth() - area.width()) < 1e-9
                        || std::abs(page.DisplayHeight() - area.height()) < 1e-9);
        }
        EXPECT_EQ(page.SwapChainParentGrid->rect().size(), QSizeF(page.DisplayWidth(), page.DisplayHeight()));
        // The landscape picture covers the square frame: as high, and wider.
        EXPECT_NEAR(page.SourceSprite()->Height(), page.DisplayHeight(), 1e-3);
        // With 500 x 300 scaled to the height of a square frame, the width is 5/3 of the frame's.
        EXPECT_GT(page.SourceSprite()->Width(), page.DisplayWidth());
    }
}

TEST_F(FramePageTest, AResizeKeepsThePicturesPlaceInTheFrame)
{
    const IO::WFile picture = Testing::WritePicture(Gradient(500, 300), "resize.png");
    LonePage lone(picture, {1200, 1000});
    ASSERT_TRUE(lone.page.IsReady());
    Frame& page = lone.page;
    Drag(page, FrameCentreOnCanvas(page), {-35, 20});
    Wheel(page, 240, Qt::ControlModifier);
    // A tenth of the delta, so this turns the picture back by 30 degrees. All three kinds of move
    // are in place before the window changes.
    Wheel(page, -300, Qt::AltModifier);
    const QTransform placed = PicturePlacement(page);

    // The window goes down twice and then up past its first size. The comparison is with the first
    // placement, so errors that build up from one resize to the next would show.
    for (const QSize size : {QSize(700, 500), QSize(260, 240), QSize(1500, 900)}) {
        SCOPED_TRACE(size.width());
        page.resize(size);
        Testing::PumpShell();
        ExpectSameTransform(PicturePlacement(page), placed);
    }
}

TEST_F(FramePageTest, TheWheelZoomsWithCtrlAndTurnsWithAltAlone)
{
    const IO::WFile picture = Testing::WritePicture(Gradient(400, 400), "wheel.png");
    struct Case {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        int delta;
        int times;
        double zoom;
        double rotation;
    };
    // Notches multiply: 0.96 to the 30th is about 0.29 and 1.04 to the 60th about 10.5, so both
    // long runs go past the limits of 0.5 and 5. Two turns of -50 add up to -10 degrees.
    const Case cases[] = {
        {"one notch in", Qt::ControlModifier, 120, 1, 1.04, 0},
        {"one notch out", Qt::ControlModifier, -120, 1, 0.96, 0},
        {"a small step only keeps the size", Qt::ControlModifier, 40, 1, 1.0, 0},
        {"zooming out stops at half", Qt::ControlModifier, -120, 30, 0.5, 0},
        {"zooming in stops at five", Qt::ControlModifier, 120, 60, 5.0, 0},
        {"Ctrl with Shift does nothing", Qt::ControlModifier | Qt::ShiftModifier, 120, 1, 1.0, 0},
        {"no key does nothing", Qt::NoModifier, 120, 1, 1.0, 0},
        {"Alt turns by a tenth of the delta", Qt::AltModifier, 120, 1, 1.0, 12},
        {"Alt turns back", Qt::AltModifier, -50, 2, 1.0, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new page for each case, so no zoom or turn carries over to the next.
        LonePage lone(picture, {900, 900});
        ASSERT_TRUE(lone.page.IsReady());
        Frame& page = lone.page;
        // A reference, so the checks after the wheel read the new values. The width and centre are
        // copied beforehand to compare with. The picture and frame are square, so the width serves
        // for the height too.
        const auto& layer = *page.SourceSprite()->Layer();
        const float coverWidth = layer.Width();
        const QPointF centre(layer.TranslationX(), layer.TranslationY());
        for (int i = 0; i < c.times; ++i)
            Wheel(page, c.delta, c.modifiers);
        EXPECT_NEAR(layer.Width() / coverWidth, c.zoom, 1e-5);
        EXPECT_NEAR(layer.Height() / coverWidth, c.zoom, 1e-5) << "a square picture stays square";
        EXPECT_NEAR(layer.Rotation(), c.rotation, 1e-5);
        EXPECT_NEAR(layer.TranslationX(), centre.x(), 1e-2) << "about the picture's centre";
        EXPECT_NEAR(layer.TranslationY(), centre.y(), 1e-2);
        // Ctrl alone counts as a change even when the size stays, as with the delta of 40. Ctrl
        // with Shift is a different modifier value and does not count.
        EXPECT_EQ(page.IsChange(), c.zoom != 1.0 || c.rotation != 0 || c.modifiers == Qt::ControlModifier);
    }
}

TEST_F(FramePageTest, AFailedSaveAnswersFalseAndTheScreenIsDrawnAgain)
{
    const IO::WFile picture = Testing::WritePicture(Gradient(300, 300), "failing.png");
    LonePage lone(picture, {800, 800});
    ASSERT_TRUE(lone.page.IsReady());
    Frame& page = lone.page;
    // A first picture must be on the screen, as the end of the test compares later frames with
    // what was shown.
    ASSERT_TRUE(PumpShellUntil([&] { return !page.MainSwapChain->CurrentFrame().isNull(); }));

    // The temporary folder becomes a file: the result cannot be written.
    const QString temp = IO::WFile(QStringLiteral("Temp/x")).FileFullPath().section(u'/', 0, -2);
    // The picture is already loaded, so deleting the folder that held its file does not disturb
    // the page.
    ASSERT_TRUE(QDir(temp).removeRecursively());
    {
        // A plain file now has the folder's name, so nothing can be created below it.
        QFile blocker(temp);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    // Save is called directly to get at its answer. The failure must come as false and not as an
    // exception.
    const auto saved = Testing::Settle(page.Save());
    ASSERT_TRUE(saved.IsCompletedSuccessfully());
    EXPECT_FALSE(saved.Value());
    EXPECT_TRUE(page.DestinationPipe->IsEmpty());
    // Done would otherwise do nothing a user could see.
    EXPECT_EQ(errors, std::vector<QString>{AppResources::msg_picture_not_saved()});
    // The context has to be bound to the screen again after the save, or later drawing would not
    // reach the window.
    EXPECT_EQ(page.Context()->BoundPresenter(), page.ScreenPresenter());

    const QImage before = page.MainSwapChain->CurrentFrame();
    // The turn forces a redraw, and a frame that differs from the one before shows that it
    // arrived.
    Wheel(page, 120, Qt::AltModifier);
    EXPECT_TRUE(PumpShellUntil([&] { return page.MainSwapChain->CurrentFrame() != before; }))
        << "the turn reaches the screen";
}

} // namespace
} // namespace Quorbel::Editor
