// The sub-tool entries: each opens its page on the face tool's working
// image with the shared return pipe; whatever the page answers becomes the
// face tool's picture, marked changed; a page that cannot open leaves the
// face tool usable.
#include "retouch/tests/face-tool/FaceToolTestSupport.h"

#include <QImageReader>

namespace Quorbel::Editor::FaceTool::Testing {
namespace {

// The title is held by reference, so the string passed in has to outlive the case. The page name
// is what the frame reports once that sub-tool is shown.
struct SubToolCase {
    const QString& title;
    const char* page;
};

TEST_F(FaceToolTest, EachSubToolOpensOnTheWorkingImageAndItsDoneReloadsTheFaceToolChanged)
{
    // All cases run on one shell in turn, so each sub-tool after the first opens on the picture
    // the one before it answered with.
    const std::vector<SubToolCase> cases = {
        {FaceCatalogue::BlemishFix, "BlemishFixPage"},
        {FaceCatalogue::RedEye, "RedEye_Page"},
        {FaceCatalogue::ColorEye, "ColorEye_Page"},
    };
    const IO::WFile photo = CopyPhoto(QStringLiteral("sub.png"), QStringLiteral("photo-5"));
    FaceTool* page = OpenThroughEditor(photo);
    ASSERT_NE(page, nullptr);
    for (const SubToolCase& c : cases) {
        SCOPED_TRACE(c.page);
        // Only the first pass has the same page pointer as the front case, so only there must the
        // face tool start unchanged. Later passes arrive already changed by the previous Done.
        ASSERT_FALSE(page->IsChange() && c.page == cases.front().page);
        Pick(*page, c.title);
        // Pick may return as soon as the preview pipeline is idle, which can be before the
        // sub-tool has replaced the face tool, so the page name is waited for here.
        ASSERT_TRUE(PumpShellUntil([&] { return Frame().CurrentSourcePageType() == c.page; }, 20000));
        auto* tool = qobject_cast<Effects::PointRetouchPage*>(Frame().Content());
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(tool->DestinationPipe.has_value());
        EXPECT_EQ(tool->DestinationPipe->Name(), FaceTool::ComponentReturnImagePipe().Name());
        EXPECT_EQ(QImageReader(tool->SourceImageFile.FileFullPath()).format(), "png");
        EXPECT_EQ(QImageReader(tool->SourceImageFile.FileFullPath()).size(), QSize(150, 100));
        ASSERT_TRUE(PumpShellUntil([&] { return tool->IsLoaded(); }, 20000));

        tool->done->click();
        // The pointer is fetched again after every return, because navigation may have put another
        // face tool object in the frame.
        page = WaitReady();
        ASSERT_NE(page, nullptr);
        // An empty pipe shows that the answer was taken out, so none is left over for the next
        // sub-tool.
        EXPECT_TRUE(FaceTool::ComponentReturnImagePipe().IsEmpty());
        EXPECT_TRUE(page->IsChange());
        EXPECT_TRUE(page->returnidImagePip);
        EXPECT_FALSE(page->blocFiltersClick) << "the menu takes taps again";
        EXPECT_TRUE(page->done->isEnabled());
        EXPECT_TRUE(page->editor_close->isEnabled());
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(FaceToolTest, DiscardOnASubToolBringsBackThePictureHandedOverWithAnEarlierApply)
{
    FaceTool* page = OpenThroughEditor(CopyPhoto(QStringLiteral("discard.png"), {}));
    ASSERT_NE(page, nullptr);
    Pick(*page, FaceCatalogue::FaceFix);
    Stroke(*page->parentGridSwapChain, 50, 10, 140);
    Quorbel::Testing::Settle(page->ApplyBtn_Click_1());
    const QImage applied = ImageOf(*page->working._source_images.back());
    const QImage opened = QImage(page->SourceImageFile.FileFullPath()).convertToFormat(QImage::Format_ARGB32);
    // Without a visible difference the last comparison could not tell the applied picture from the
    // file first opened.
    ASSERT_NE(applied, opened);

    Pick(*page, FaceCatalogue::ColorEye);
    ASSERT_TRUE(PumpShellUntil([&] { return Frame().CurrentSourcePageType() == "ColorEye_Page"; }, 20000));
    auto* tool = qobject_cast<Effects::PointRetouchPage*>(Frame().Content());
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return tool->IsLoaded(); }, 20000));
    // No stroke is made in the sub-tool; the mark alone makes its close button ask, and the
    // fixture answers yes.
    tool->SetIsChange(true);
    tool->editor_close->click();
    page = WaitReady();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(page->IsChange());
    EXPECT_EQ(ImageOf(*page->working._source_images.back()), applied);
}

TEST_F(FaceToolTest, ASubToolThatCannotOpenLeavesTheMenuAndButtonsUsableAndSaysSo)
{
    // The factory hands out a null page under the real name. SetUp registers the real page again
    // before the next test.
    Platform::PageRegistry::Register(QStringLiteral("RedEye_Page"), [] { return std::unique_ptr<Platform::Page>(); });
    FaceTool* page = OpenStraight(CopyPhoto(QStringLiteral("fail.png"), {}));
    ASSERT_NE(page, nullptr);
    Pick(*page, FaceCatalogue::RedEye);
    EXPECT_EQ(FacePage(), page);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(page->blocFiltersClick);
    EXPECT_TRUE(page->done->isEnabled());
    EXPECT_TRUE(page->editor_close->isEnabled());
    // The next tap is taken.
    Pick(*page, FaceCatalogue::FaceFix);
    // The stored index is one above the strip position, with 0 for no entry: Face Fix is at
    // position 3, so 4.
    EXPECT_EQ(page->_itemIndexOld, 4);
    EXPECT_TRUE(page->parentGridSwapChain->ClickCorectionEffects());
}

}  // namespace
}  // namespace Quorbel::Editor::FaceTool::Testing
