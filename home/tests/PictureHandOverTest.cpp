/*
 * Starts the program with a picture, then runs a second copy with another one and checks how the
 * running program takes it over. The second copy passes its path through the single-instance
 * socket to the app, which either shows the picture at once or first asks about unsaved work. The
 * plain test covers pages without changes, the parameterised one both kinds of unsaved work with
 * both answers. Since the hand-over crosses processes and pictures load later, the tests pump the
 * event loop until the expected state appears.
 */
#include "controls/popups/ConfirmActionPopup.h"
#include "editor/core/Editor.h"
#include "editor/toolpages/FlipRotate.h"
#include "shell/window/SingleInstance.h"
#include "home/page/PictureHandOver.h"
#include "home/tests/HomePageFixture.h"
#include "shell/popups/MessagePopup.h"
#include "shell/tests/window/ShellTestApp.h"
#include "texts/AppResources.h"

#include <QPushButton>

namespace Quorbel {
namespace {

using Testing::PumpShellUntil;

// Writes a small picture of one colour into the test's own home folder. A failed save is reported,
// but the path is still returned, because a fatal assertion cannot be used in a function with a
// result.
QString WritePicture(const QString& name, Qt::GlobalColor colour)
{
    const QString path = QDir(Testing::CurrentQuorbelHome()).filePath(name);
    QImage image(12, 9, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// The running program with the real editor, taking second starts over the
// real local socket as the program's entry wires it.
class PictureHandOverTest : public Testing::HomePageFixture {
protected:
    void SetUp() override
    {
        HomePageFixture::SetUp();
        Platform::PageRegistry::Register<Editor::Editor>("Editor");
        Platform::PageRegistry::Register<Editor::FlipRotate>("FlipRotate");
        other = WritePicture("other.png", Qt::blue);
        // The instance must own the socket before a second copy starts; otherwise that copy would
        // have nobody to hand its picture to.
        ASSERT_EQ(instance.TryBecomePrimary(), SingleInstance::Claim::Primary);
        Launch({ActivationKind::File, picture});
        // Connected after the launch, because the app object serves as the receiver. From here on
        // a second start reaches the app like any other activation.
        QObject::connect(&instance, &SingleInstance::ActivationReceived, app.get(), &App::OnActivated);
        // Waits for the decoded picture, so that the tests begin with the editor in full use and
        // not in the middle of loading.
        ASSERT_TRUE(PumpShellUntil([this] { return Shows(picture); }, 5000));
    }

    // Null while another page is in front, so Shows is also false as long as a tool page covers
    // the editor.
    static Editor::Editor* ShownEditor() { return qobject_cast<Editor::Editor*>(Root()->Content()); }

    // The editor shows this picture, decoded.
    static bool Shows(const QString& path)
    {
        const Editor::Editor* editor = ShownEditor();
        return editor && editor->ShownFile().FileFullPath() == path && !editor->ShownImage().isNull();
    }

    // The flip and rotate page over the editor, its picture loaded.
    static Editor::FlipRotate* OpenFlipRotate()
    {
        // The editor must be the page on show here, as the pointer is used without a check.
        ShownEditor()->RotateButton_OnClick();
        const auto tool = [] { return qobject_cast<Editor::FlipRotate*>(Root()->Content()); };
        // Waits for the tool's picture, not just for the page, since the caller may rotate it
        // straight away. After a timeout the result can be null, so callers check it.
        EXPECT_TRUE(PumpShellUntil([&] { return tool() && tool()->IsPictureLoaded(); }, 5000));
        return tool();
    }

    // Runs the real executable with the same home folder, which is how it finds the running copy,
    // and returns its exit code. The tests expect 0 when the picture was handed over.
    int SecondStart(const QString& path)
    {
        return Testing::RunSecondCopy(QString::fromUtf8(QUORBEL_EXECUTABLE), {path}, Testing::CurrentQuorbelHome());
    }

    // Null when no question has been opened, which the first test uses to show that nothing was
    // asked.
    ConfirmActionPopup* Question() const { return app->Window()->findChild<ConfirmActionPopup*>(); }

    QStringList Messages() const
    {
        QStringList texts;
        for (const MessagePopup* popup : app->Window()->findChildren<MessagePopup*>())
            texts << popup->Text();
        return texts;
    }

    // Type names of the pages behind the current one, in the order of the back stack.
    QStringList BackStackTypes() const
    {
        QStringList types;
        for (const Platform::PageStackEntry& entry : Root()->BackStack())
            types << entry.SourcePageType;
        return types;
    }

    SingleInstance instance;
    QString other;
};

// The two rounds build on each other: the first replaces the launch picture with the other one,
// the second opens a tool over that and hands the first picture back. The next picture always
// differs from the one on show, so the wait cannot succeed too early.
TEST_F(PictureHandOverTest, APictureHandedOverReplacesPagesThatHoldNoChanges)
{
    // The editor as opened, then a tool page that was not touched.
    for (const bool inTool : {false, true}) {
        SCOPED_TRACE(inTool ? "untouched tool page" : "editor");
        const QString next = inTool ? picture : other;
        if (inTool) {
            ASSERT_NE(OpenFlipRotate(), nullptr);
        }
        EXPECT_EQ(SecondStart(next), 0);
        ASSERT_TRUE(PumpShellUntil([&] { return Shows(next); }, 5000));
        EXPECT_FALSE(Question());
        // A single entry means that the editor started anew with this picture and did not add it
        // to the earlier session's list.
        EXPECT_EQ(ShownEditor()->LastImageFile().size(), 1u);
        // The session left behind is gone from the history both ways.
        EXPECT_EQ(BackStackTypes(), QStringList{HomePage::PageType});
        EXPECT_FALSE(Root()->CanGoForward());
    }
}

// The two places where work can be lost: a change in a tool that was not applied, and a picture in
// the editor that was already changed.
enum class Work { ToolPage, EditedPicture };

struct QuestionCase {
    Work work;
    bool discard;
};

// GoogleTest finds this function by the type of its argument and uses it to print a failing case
// in words instead of bytes.
void PrintTo(const QuestionCase& c, std::ostream* out)
{
    *out << (c.work == Work::ToolPage ? "changed tool page, " : "edited picture, ") << (c.discard ? "Discard" : "No");
}

class PictureHandOverQuestionTest : public PictureHandOverTest, public testing::WithParamInterface<QuestionCase> {};

TEST_P(PictureHandOverQuestionTest, UnsavedWorkIsAskedAboutAndNoKeepsIt)
{
    const QuestionCase c = GetParam();
    if (c.work == Work::ToolPage) {
        Editor::FlipRotate* const tool = OpenFlipRotate();
        ASSERT_TRUE(tool);
        // One rotation is enough to turn the tool page into one with changes.
        tool->RotateRight->click();
    } else {
        // Gives the editor a changed picture without going through a tool: the file goes into the
        // pipe the editor reads its results from, and the reload takes it up.
        const QString edited = WritePicture("edited.png", Qt::green);
        Editor::Editor::DestinationImagePipe.Write(IO::WFile(edited));
        Testing::Settle(ShownEditor()->ReloadMainImage());
        ASSERT_TRUE(Shows(edited));
    }
    // Kept as a pointer so that the checks below compare the page itself; a new page of the same
    // type would not pass.
    Platform::Page* const working = Root()->Content();

    EXPECT_EQ(SecondStart(other), 0);
    // Existing is not enough: the question must be visible before its buttons are clicked.
    ASSERT_TRUE(PumpShellUntil([this] { return Question() && Question()->isVisible(); }, 5000));
    EXPECT_EQ(Question()->TitleText, AppResources::dialog_discard_changes());
    EXPECT_EQ(Root()->Content(), working) << "nothing moves before the answer";
    (c.discard ? Question()->btnConfirm : Question()->btnCancel)->click();

    if (c.discard) {
        ASSERT_TRUE(PumpShellUntil([this] { return Shows(other); }, 5000));
        EXPECT_EQ(ShownEditor()->LastImageFile().size(), 1u);
        EXPECT_EQ(BackStackTypes(), QStringList{HomePage::PageType});
        EXPECT_FALSE(Root()->CanGoForward());
    } else {
        // The refused picture is named in a message, so the user learns that it was not opened.
        const QString told = PictureHandOver::KeptWorkMessage(other);
        ASSERT_TRUE(PumpShellUntil([&] { return Messages().contains(told); }, 3000)) << told.toStdString();
        EXPECT_EQ(Root()->Content(), working);
        // The refused picture must not wait in the pipe, where it could be picked up later.
        EXPECT_TRUE(HomePage::OpenWithQuorbelEditorPipe.IsEmpty());
        // The history is untouched: home and editor lie behind the tool page, which makes 2, and
        // just the home page lies behind the editor, which makes 1.
        EXPECT_EQ(BackStackTypes().size(), c.work == Work::ToolPage ? 2 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, PictureHandOverQuestionTest,
                         testing::Values(QuestionCase{Work::ToolPage, true}, QuestionCase{Work::ToolPage, false},
                                         QuestionCase{Work::EditedPicture, true},
                                         QuestionCase{Work::EditedPicture, false}),
                         [](const testing::TestParamInfo<QuestionCase>& info) {
                             // GoogleTest allows letters and digits in these names, so the parts
                             // are joined without a separator, as in "ToolPageDiscard".
                             return std::string(info.param.work == Work::ToolPage ? "ToolPage" : "EditedPicture")
                                    + (info.param.discard ? "Discard" : "No");
                         });

} // namespace
} // namespace Quorbel
