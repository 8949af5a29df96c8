// The tilt-shift, enhance and border tools as the editor reaches them: the
// strip button opens the page, Done adds the result to the history, Close
// asks only where the page holds a change, and a picture that cannot be
// opened is reported without harm.
#include "editor/tests/support/DrawingToolPageTest.h"
#include "editor/tests/support/WidgetInput.h"

#include "controls/sliders/SliderControl.h"
#include "platform/drawing/BorderBrush.h"
#include "platform/ui/Slider.h"

#include <QFile>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>

#include <functional>

namespace Quorbel::Editor::Testing {
namespace {

// One tool as the two tests below see it. The functions hide the differences between the page
// classes, so the same steps can run for each tool.
struct Road {
    // Used as the registered page name, in failure messages and as the suffix of the test's name,
    // so it has to be unique and made of letters, digits or underscores.
    const char* type;
    const char* button;
    // Polled after opening and again after a change, so it must turn true only when the page can
    // take the next step.
    std::function<bool(EditorComponent&)> ready;
    // A change as the user makes it.
    std::function<void(EditorComponent&)> change;
    // Reads the live page for the border tool, so it has to be called before Done takes the page
    // away.
    std::function<QSize(EditorComponent&, QSize picture)> resultSize;
    bool asksAfterChange;
    std::function<QPushButton*(EditorComponent&)> doneButton;
    std::function<QPushButton*(EditorComponent&)> closeButton;
};

// GoogleTest finds this by its argument's type and prints the tool's name instead of the raw bytes
// of the struct.
void PrintTo(const Road& road, std::ostream* os)
{
    *os << road.type;
}

template<typename Page>
Page& As(EditorComponent& page)
{
    // The cast gives null for another page class and is dereferenced unchecked, so a road's
    // functions may only be handed the page its type names.
    return *qobject_cast<Page*>(&page);
}

const std::vector<Road>& Roads()
{
    // Built on the first call, which lets the suite below use the list during static
    // initialisation without depending on its order.
    static const std::vector<Road> roads{
        {"TiltShift", "TiltShiftButton", [](EditorComponent& p) { return As<TiltShift>(p).IsSetUp(); },
         [](EditorComponent& p) { As<TiltShift>(p).Inverse->click(); },
         [](EditorComponent&, QSize picture) { return picture; }, true,
         [](EditorComponent& p) { return As<TiltShift>(p).done; },
         [](EditorComponent& p) { return As<TiltShift>(p).editor_close; }},
        {"EnhanceFilter", "EnhanceButton",
         [](EditorComponent& p) {
             // A result has to exist, no run may be going and Done has to be enabled; after a
             // change this makes the test wait for the run that follows it.
             auto& page = As<EnhanceFilter>(p);
             return page.DestinationBitmap() && !page.IsRunning() && page.done->isEnabled();
         },
         [](EditorComponent& p) {
             // The key changes the value, and the mouse release is sent after it as at the end of
             // a drag.
             QSlider* slider = As<EnhanceFilter>(p).ClaritySlider->PropsSlider->InnerSlider();
             Key(slider, Qt::Key_Right);
             Release(slider, QPointF(slider->width() / 2.0, slider->height() / 2.0));
         },
         [](EditorComponent&, QSize picture) { return picture; }, true,
         [](EditorComponent& p) { return As<EnhanceFilter>(p).done; },
         [](EditorComponent& p) { return As<EnhanceFilter>(p).editor_close; }},
        {"BorderTool", "BorderButton", [](EditorComponent& p) { return As<BorderTool>(p).IsPrepared(); },
         [](EditorComponent& p) { Key(As<BorderTool>(p).outerSlider->PropsSlider->InnerSlider(), Qt::Key_Right); },
         [](EditorComponent& p, QSize picture) {
             // Outside: the picture with both borders around it, the spare
             // margin of the canvas cut away.
             const auto& brush = *As<BorderTool>(p).Brush();
             // The frame is added on both sides of each dimension: were it 15, a 90x60 picture
             // would come out as 120x90.
             const int frame = qRound(brush.GetMax() - brush.TranslateX());
             return picture + QSize(2 * frame, 2 * frame);
         },
         false, [](EditorComponent& p) { return As<BorderTool>(p).done; },
         [](EditorComponent& p) { return As<BorderTool>(p).editor_close; }},
    };
    return roads;
}

// Takes the pictures, pumps and recorded dialogs from ToolPageTest and the tool to run from its
// parameter.
class ToolPagesRoadTest : public ToolPageTest, public ::testing::WithParamInterface<Road> {};

TEST_P(ToolPagesRoadTest, DoneAddsTheResultAndCloseAsksOnlyAfterAChange)
{
    const Road& road = GetParam();
    const QSize picture(90, 60);
    IO::WFile a = WritePicture(Pattern(picture.width(), picture.height()), QStringLiteral("Temp/road.png"));
    // Neither value is a default of a new picture file, so finding both on the result shows that
    // Done carried them over.
    a.OriginSources = QStringLiteral("photo-5");
    a.IsSticker = true;

    // Close without a change: nothing asked, nothing written.
    auto* page = [&] {
        auto* editor = Quorbel::Testing::OpenEditorWith(a);
        auto* strip = editor->findChild<QAbstractButton*>(QString::fromLatin1(road.button));
        // Asks whether the button shows within its panel, which can be true before the panel
        // itself is opened by the next call.
        EXPECT_TRUE(strip && strip->isVisibleTo(editor->ToolStackPanel)) << "the strip shows the button";
        editor->ToolsButton_OnClick();
        strip->click();
        return qobject_cast<EditorComponent*>(Frame().Content());
    }();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Frame().CurrentSourcePageType(), road.type);
    ASSERT_TRUE(PumpShellUntil([&] { return road.ready(*page); }, 5000));
    // Listed only once the page is ready, so files written while it was opening do not count
    // against Close.
    const QStringList before = TempFiles();
    road.closeButton(*page)->click();
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() != nullptr; }));
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(EditorPage()->LastImageFile().size(), 1u);
    EXPECT_TRUE(NothingNewStays(before));

    // Close after a change: the tools that ask do; "No" keeps the page.
    EditorPage()->ToolButton_OnClick(QString::fromLatin1(road.button));
    page = qobject_cast<EditorComponent*>(Frame().Content());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return road.ready(*page); }, 5000));
    road.change(*page);
    // The enhance page works again after a change, and its Done and Close are to be met in a
    // settled state.
    ASSERT_TRUE(PumpShellUntil([&] { return road.ready(*page); }, 5000));
    // From here on the question about discarding is answered with No.
    discardAnswer = false;
    road.closeButton(*page)->click();
    // A page that stays gives no event to wait for, so the loop is simply run for a short while
    // before looking.
    Quorbel::Testing::PumpShell(50);
    EXPECT_EQ(questions, road.asksAfterChange ? 1 : 0);
    if (road.asksAfterChange) {
        ASSERT_EQ(Frame().Content(), page) << "the answer No keeps the page";
    } else {
        ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() != nullptr; }));
        // The border tool closed without asking and its change is gone, so the page is opened and
        // changed anew to give Done something to save.
        EditorPage()->ToolButton_OnClick(QString::fromLatin1(road.button));
        page = qobject_cast<EditorComponent*>(Frame().Content());
        ASSERT_TRUE(PumpShellUntil([&] { return road.ready(*page); }, 5000));
        road.change(*page);
    }

    // Done: a PNG of the expected size with the source's origin record.
    const QSize expected = road.resultSize(*page, picture);
    road.doneButton(*page)->click();
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() && EditorPage()->LastImageFile().size() == 2; }, 5000));
    const IO::WFile result = EditorPage()->LastImageFile().back();
    QFile written(result.FileFullPath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The eight bytes each PNG file starts with, so the result is checked by content and not by
    // its file name.
    EXPECT_EQ(written.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    const QImage saved = ReadPicture(result);
    EXPECT_EQ(saved.size(), expected);
    EXPECT_NE(saved, Pattern(picture.width(), picture.height())) << "the tool changed the picture";
    EXPECT_EQ(result.OriginSources, "photo-5");
    EXPECT_TRUE(result.IsSticker);
    EXPECT_TRUE(errors.empty());
}

TEST_P(ToolPagesRoadTest, APictureThatCannotBeOpenedIsReportedAndThePageCloses)
{
    const Road& road = GetParam();
    const IO::WFile a = WritePicture(Pattern(40, 30), QStringLiteral("Temp/good.png"));
    IO::WFile broken(QStringLiteral("Temp/broken.png"));
    {
        // The inner scope closes the file, so its bytes are on disk before a page reads it. The
        // signature is right and the rest is not, so the failure comes from decoding and not from
        // an unknown type.
        QFile out(broken.FileFullPath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("\x89PNG\r\n\x1a\n not a picture");
    }
    // Only a path; no file is ever made for it, and the check near the end of the loop holds the
    // page to that.
    const IO::WFile missing(QStringLiteral("Temp/missing.png"));
    for (const IO::WFile& source : {broken, missing}) {
        // Both sources run in one test, so the errors of the first must not satisfy the wait of
        // the second.
        errors.clear();
        Editor* editor = Quorbel::Testing::OpenEditorWith(a);
        ASSERT_NE(editor, nullptr);
        const QStringList before = TempFiles();
        auto* page = OpenOn<EditorComponent>(*editor, QString::fromLatin1(road.type), source);
        ASSERT_NE(page, nullptr) << source.FilePath().toStdString();
        ASSERT_TRUE(PumpShellUntil([&] { return !errors.empty(); }, 5000)) << source.FilePath().toStdString();
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_FALSE(road.doneButton(*page)->isEnabled() && road.ready(*page));
        // Clicked even so: with no picture loaded the page must neither save nor leave.
        road.doneButton(*page)->click();
        Quorbel::Testing::PumpShell(50);
        EXPECT_EQ(Frame().Content(), page) << "Done has nothing to save";
        road.closeButton(*page)->click();
        ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() != nullptr; })) << source.FilePath().toStdString();
        EXPECT_EQ(questions, 0);
        EXPECT_EQ(EditorPage()->LastImageFile().size(), 1u);
        EXPECT_EQ(EditorPage()->ShownFile(), a);
        EXPECT_TRUE(NothingNewStays(before)) << "nothing written";
        EXPECT_FALSE(QFileInfo::exists(missing.FileFullPath()));
        // Leaves the editor and waits until it is gone, so that the next source starts with a
        // fresh one.
        Frame().GoBack();
        PumpShellUntil([&] { return EditorPage() == nullptr; });
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolPagesRoadTest, ::testing::ValuesIn(Roads()),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.type); });

} // namespace
} // namespace Quorbel::Editor::Testing
