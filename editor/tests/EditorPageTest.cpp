/*
 * Runs the picture editor inside a launched shell app: pictures are written as temporary files,
 * opened on the editor page and changed through tool pages, undo, resizing or messages, while the
 * checks look at the shown image, the history list and the button states. Results travel as files
 * through named pipes: a tool writes to the destination pipe, and the editor's reload takes the
 * file out, adds it to the history and shows it. The fixture replaces the static error and discard
 * handlers with recorders, so tests can check what was said or asked. Much of the work is
 * asynchronous, so steps settle a returned task or run the event loop until a condition holds.
 * Editor pointers are fetched again after navigation, because the page shown may be another object
 * by then.
 */
#include "editor/core/Editor.h"
#include "foundation/pictures/PictureFailureText.h"
#include "editor/sprites/ITextInput.h"
#include "editor/core/EditorComponent.h"
#include "editor/core/HandedOverPicture.h"
#include "editor/popups/ResizeControl.h"
#include "texts/AppResources.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/tests/support/PackagedIconsOnly.h"
#include "editor/tests/support/TestPictures.h"
#include "editor/toolpages/FlipRotate.h"
#include "editor/toolpages/ToolPageMessage.h"

#include "core/files/TempStream.h"
#include "core/imaging/ImageDecoder.h"
#include "core/imaging/PictureReadAhead.h"
#include "core/pipes/PipeManager.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "core/tests/support/PictureFixtures.h"
#include "platform/ui/PageRegistry.h"
#include "foundation/analytics/AnalyticsSessionIds.h"
#include "foundation/info/QuorbelConst.h"
#include "foundation/settings/LocalCultureSetting.h"
#include "shell/tests/window/LanguageScope.h"
#include "shell/tests/window/ShellTestApp.h"
#include "tests/support/TextContrast.h"

#include <QAccessible>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QScrollBar>
#include <QThreadPool>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

#include "platform/ui/ImageView.h"
#include "foundation/settings/LocalStorageManager.h"

#include <gtest/gtest.h>

namespace Quorbel::Editor {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShellUntil;
using Testing::Read;
using Testing::Sample;
using Testing::WritePicture;
using Testing::PlainJpeg;
using Testing::PlainPng;
using Testing::PngAnnouncing;
using Testing::QuadrantPicture;

// A tool page that only records how it was opened.
class ProbeTool final : public EditorComponent {
public:
    // A probe makes no edits, so isChange starts false. What the tests look at is inherited: the
    // tool request test, for one, reads SourceImageFile from the page it finds open.
    ProbeTool() { isChange = false; }
};

// Page names that are registered with ProbeTool instead of their real pages. A tool's button shows
// only while its page exists, so this list also decides what the strip offers: ShopPage and
// FaceTool are absent, and the strip test expects their buttons to be hidden. FlipRotate is absent
// because the fixture registers the real page under that name.
const QStringList ProbeTypes{"AdjustPage", "AutoEditPage", "BorderTool", "ClonePage", "CropPage", "CurvePage",
                             "CutOutPage", "DrawPage", "EnhanceFilter", "FreeCrop", "MaskPage", "Driftel",
                             "Perspective", "ShapeCrop", "ShapeMask", "SquareFit", "TiltShift", "MagicEffects",
                             "Effect", "EditionDetailsChooser", "LensFlareChooser", "AddPage", "Frame"};

// Fingerprint of the bytes on disk, taken before and after editing to show that the opened file
// was left as it was. The open is checked with EXPECT because ASSERT returns without a value,
// which a function returning QByteArray does not allow; after a failed open the hash is that of no
// bytes.
QByteArray Hash(const IO::WFile& file)
{
    QFile f(file.FileFullPath());
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The history as plain paths, oldest first, so that whole lists can be compared in one check.
// Origins and the sticker mark are not part of the comparison; tests that care about them read the
// entries themselves.
std::vector<QString> Paths(const Editor& editor)
{
    std::vector<QString> paths;
    for (const IO::WFile& file : editor.LastImageFile())
        paths.push_back(file.FilePath());
    return paths;
}

// gtest builds a new fixture object for each test, so the recorded errors, the question count and
// the discard answer start afresh. The page registry and the handlers set below are static and
// outlive the fixture.
class EditorPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Navigation goes by page name, so the pages have to be registered before a test opens
        // one. Editor and FlipRotate are the real pages; the probes show which tool was opened,
        // and with what parameters, without running that tool.
        Platform::PageRegistry::Register<Editor>("Editor");
        Platform::PageRegistry::Register<FlipRotate>("FlipRotate");
        for (const QString& type : ProbeTypes)
            Platform::PageRegistry::Register<ProbeTool>(type);
        errors.clear();
        // Both handlers capture this fixture, so they must not stay installed once it is gone; a
        // later call would reach a destroyed object.
        Editor::ShowError = [this](QString message) { errors.push_back(message); };
        // Answers the discard question without waiting for anyone: true lets the edits go, false
        // keeps the page. The counter goes up before the answer is given, so a test can tell a
        // refused question from one that was not asked.
        EditorComponent::AskToDiscard = [this]() -> QCoro::Task<bool> {
            ++questions;
            co_return discardAnswer;
        };
    }
    void TearDown() override
    {
        // gtest runs TearDown even when an ASSERT has ended the test body early, so the two
        // handlers are cleared after a failed test as well.
        Editor::ShowError = nullptr;
        EditorComponent::AskToDiscard = nullptr;
    }

    Platform::Frame& Frame() { return *AppModel::CurrentModel().RootFrame(); }
    // Null while the page shown is not an editor. The tests use that as the sign that the editor
    // was left, and wait for it to become non-null again after a tool page closes.
    Editor* EditorPage() { return Testing::ShownEditor(); }
    Editor* Open(const IO::WFile& file) { return Testing::OpenEditorWith(file); }

    // A tool result as it arrives when the editor becomes active again.
    void Deliver(Editor& editor, const IO::WFile& file)
    {
        // The pipe has to be filled first, because the reload is what takes the value out of it.
        // Settling the reload lets the caller check the history and the shown picture on the next
        // line.
        Editor::DestinationImagePipe.Write(file);
        Testing::Settle(editor.ReloadMainImage());
    }

    // Declared first, so it is built before the other members and destroyed after them.
    LaunchedApp app;
    std::vector<QString> errors;
    int questions = 0;
    bool discardAnswer = true;
};

// A tool that still holds its result as a picture hands it over with the
// file: the editor shows it without decoding the file, once, and never for a
// file written over since it was held.
TEST_F(EditorPageTest, AHeldToolResultIsShownWithoutDecodingTheFile)
{
    // The file is blue and the held picture red at the same size, so the colour of one pixel tells
    // whether the editor decoded the file or used the held picture.
    QImage onDisk(40, 30, QImage::Format_ARGB32);
    onDisk.fill(Qt::blue);
    QImage held(40, 30, QImage::Format_ARGB32_Premultiplied);
    held.fill(Qt::red);
    const IO::WFile file = WritePicture(onDisk, "result.png");
    // Held before the editor opens the file, since the picture is looked for during the opening.
    // It is bound to its file and can be taken once: the Take after the opening finds nothing
    // left.
    HandedOverPicture::Hold(file, held);
    Editor* editor = Open(file);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->MainImage->Source().pixelColor(20, 15), QColor(Qt::red)) << "the held picture is shown";
    EXPECT_FALSE(HandedOverPicture::Take(file)) << "taken by the editor";

    // Another file's picture is not taken; a file written over holds another.
    const IO::WFile other = WritePicture(onDisk, "other.png");
    HandedOverPicture::Hold(other, held);
    EXPECT_FALSE(HandedOverPicture::Take(file));
    // The same name now gets another content, 50 by 20 instead of 40 by 30. The held red picture
    // belongs to the old content, so seeing the new size proves that it was passed over and the
    // file decoded.
    ASSERT_TRUE(QFile::remove(other.FileFullPath()));
    const IO::WFile rewritten = WritePicture(Sample(50, 20), "other.png");
    Deliver(*editor, rewritten);
    EXPECT_EQ(editor->MainImage->Source().size(), QSize(50, 20));
    EXPECT_TRUE(errors.empty());
}

TEST_F(EditorPageTest, FlipRotateSaysWhenItsPictureCannotBeReadOrItsResultWritten)
{
    std::vector<QString> told;
    // These messages come through ToolPageMessage::ShowError, which the fixture does not hook, so
    // the test brings its own recorder.
    ToolPageMessage::ShowError = [&told](QString message) { told.push_back(message); };
    // Navigates straight to the tool with the source file and the name of a result pipe as
    // parameters, without opening an editor first. The cast gives null when another page is shown,
    // so callers assert on the result before using it.
    const auto open = [&](const IO::WFile& file) {
        Frame().Navigate(QStringLiteral("FlipRotate"),
                         QVariantMap{{QStringLiteral("SourceImageFile"), EditorComponent::FileToParameter(file)},
                                     {QStringLiteral("DestinationPipe"), QStringLiteral("flip test pipe")}});
        return qobject_cast<FlipRotate*>(Frame().Content());
    };

    // A file that is no picture: the page says so and stays closable.
    const IO::WFile picture = WritePicture(Sample(6, 4), "flip.png");
    const IO::WFile garbage(QStringLiteral("Temp/garbage.png"));
    {
        // The enclosing block closes the file before the tool is opened, so that its bytes are on
        // disk by then. Creating the folder succeeds also when it is there already.
        QFile file(garbage.FileFullPath());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture at all");
    }
    FlipRotate* tool = open(garbage);
    ASSERT_NE(tool, nullptr);
    // The picture is read after the navigation has returned, so the message has to be waited for.
    ASSERT_TRUE(PumpShellUntil([&] { return !told.empty(); })) << "an unreadable picture was not said";
    EXPECT_EQ(told, std::vector<QString>{ToolPageMessage::Text("msg_corrupted_file", "Corrupted file")});
    EXPECT_TRUE(tool->close->isEnabled());
    Frame().GoBack();

    // The temporary folder becomes a file: Done cannot write the result.
    told.clear();
    tool = open(picture);
    ASSERT_NE(tool, nullptr);
    // The source must be loaded before its folder is taken away below; otherwise the reading would
    // fail, and the writing, which is meant here, would not be reached.
    ASSERT_TRUE(PumpShellUntil([&] { return tool->IsPictureLoaded(); }));
    // Cutting off the last section of the path of a made-up file gives the folder itself:
    // "/data/Temp/x" becomes "/data/Temp". An ordinary file then takes the folder's name, so
    // nothing can be created beneath it.
    const QString temp = IO::WFile(QStringLiteral("Temp/x")).FileFullPath().section(u'/', 0, -2);
    ASSERT_TRUE(QDir(temp).removeRecursively());
    {
        QFile blocker(temp);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    tool->Done->click();
    ASSERT_TRUE(PumpShellUntil([&] { return !told.empty(); })) << "a result that could not be written was not said";
    EXPECT_EQ(told, std::vector<QString>{AppResources::msg_picture_not_saved()});
    // A failed write leaves the page where it is with Done switched on again, so the save can be
    // tried once more.
    EXPECT_EQ(Frame().Content(), tool);
    EXPECT_TRUE(tool->Done->isEnabled());
    // Takes the blocking file away, so that the name is free for a folder again.
    ASSERT_TRUE(QFile::remove(temp));
    ToolPageMessage::ShowError = nullptr;
}

TEST_F(EditorPageTest, FlipRotateResultJoinsTheHistoryAndUndoRedoWalkIt)
{
    const QImage source = Sample(6, 4);
    IO::WFile a = WritePicture(source, "a.png");
    // The origin and the sticker mark are set on the opened file to show further down that a
    // tool's result takes them over from its source.
    a.OriginSources = QStringLiteral("photo-17");
    a.IsSticker = true;
    const QByteArray hashA = Hash(a);
    Editor* editor = Open(a);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Paths(*editor), std::vector<QString>{a.FilePath()});
    EXPECT_FALSE(editor->UndoEditorButton->isEnabled());
    EXPECT_FALSE(editor->RedoEditorButton->isEnabled());

    editor->RotateButton_OnClick();
    auto* tool = qobject_cast<FlipRotate*>(Frame().Content());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->SourceImageFile, a);
    ASSERT_TRUE(tool->DestinationPipe.has_value());
    // The name is the address of the pipe: the test of pictures that do not open writes to the
    // same spelling by hand. A change on one side alone would leave the result where nobody reads
    // it.
    EXPECT_EQ(tool->DestinationPipe->Name(), "open edior Pipe");
    EXPECT_EQ(EditorComponent::get_EditorItem(), "tool_fliprotate");
    ASSERT_TRUE(PumpShellUntil([&] { return tool->IsPictureLoaded(); }));
    tool->rotate_right_Click();
    tool->MirrorHoriz->click();
    // Done right away, mid-animation: the result comes from the numbers.
    tool->Done->click();
    // A second click right after the first must not hand the result over twice; the history is
    // expected to settle at two entries.
    tool->Done->click();
    // A history of two entries is not enough to go on. The new entry must also be the one shown
    // before the image size and the buttons are compared.
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() && EditorPage()->LastImageFile().size() == 2
                                                && EditorPage()->ShownFile() == EditorPage()->LastImageFile()[1]; }));
    editor = EditorPage();
    // A quarter turn right, then left and right swapped on screen.
    const QImage expected = source.transformed(QTransform().rotate(90)).mirrored(true, false);
    // The expected picture is turned first, which makes 6 by 4 into 4 by 6, and mirrored second;
    // the other order gives a different picture. It is converted to ARGB32 because QImage counts
    // two images of different formats as unequal.
    EXPECT_EQ(Read(editor->LastImageFile()[1]), expected.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(editor->curentImageIndex(), 1);
    EXPECT_EQ(editor->LastImageFile()[1].OriginSources, "photo-17");
    EXPECT_TRUE(editor->LastImageFile()[1].IsSticker);
    EXPECT_EQ(editor->ShownImage().size(), QSize(4, 6));
    EXPECT_TRUE(editor->UndoEditorButton->isEnabled());
    EXPECT_FALSE(editor->RedoEditorButton->isEnabled());

    // The result sits at index 1, so one undo shows the 6 by 4 original and switches Redo on, and
    // one redo brings the 4 by 6 result back without adding an entry.
    Testing::Settle(editor->UndoEditorButton_OnClick());
    EXPECT_EQ(editor->ShownFile(), a);
    EXPECT_EQ(editor->ShownImage().size(), QSize(6, 4));
    EXPECT_TRUE(editor->RedoEditorButton->isEnabled());
    Testing::Settle(editor->RedoEditorButton_OnClick());
    EXPECT_EQ(editor->ShownFile(), editor->LastImageFile()[1]);
    EXPECT_TRUE(errors.empty());

    // The resize popup's answer: a size that cannot be made is reported and
    // the button comes back; a good one joins the history like a tool result.
    Testing::Settle(editor->resize_OnResize(0, 0));
    ASSERT_EQ(errors.size(), 1u);
    // Said from the text table, not by the failure's own words.
    EXPECT_EQ(errors.back().toStdString(), AppResources::error_message_something_wrong().toStdString());
    EXPECT_TRUE(editor->ResizeEditorButton->isEnabled());
    // The refused size must leave no trace in the history; the good one below makes it three
    // entries.
    EXPECT_EQ(editor->LastImageFile().size(), 2u);
    Testing::Settle(editor->resize_OnResize(3, 2));
    ASSERT_TRUE(PumpShellUntil([&] { return !editor->IsReloading(); }));
    EXPECT_EQ(editor->LastImageFile().size(), 3u);
    EXPECT_EQ(editor->ShownImage().size(), QSize(3, 2));
    // After a turn, an undo, a redo and a resize the opened file still has its first bytes: edits
    // go to files of their own.
    EXPECT_EQ(Hash(a), hashA);

    // A composing tool's origins join those of the current picture.
    Editor::ImageSourcesPipe().Write(QStringLiteral("photo-9,photo-17"));
    editor->ListenNewOriginsPipe();
    // The current list is "photo-17" and "photo-9,photo-17" arrives: the present identifier stays
    // in front, photo-9 is new and joins, and the repeated photo-17 falls away. The page's source
    // file and the last history entry must both carry the merged list.
    EXPECT_EQ(editor->SourceImageFile.OriginSources, "photo-17,photo-9");
    EXPECT_EQ(editor->LastImageFile().back().OriginSources, "photo-17,photo-9");
    EXPECT_TRUE(Editor::ImageSourcesPipe().IsEmpty());
}

TEST_F(EditorPageTest, HistoryRules)
{
    // The four pictures are 5, 6, 7 and 8 pixels wide, so the size on screen says which entry is
    // shown.
    const IO::WFile a = WritePicture(Sample(5, 5), "a.png");
    const IO::WFile b = WritePicture(Sample(6, 5), "b.png");
    const IO::WFile c = WritePicture(Sample(7, 5), "c.png");
    const IO::WFile d = WritePicture(Sample(8, 5), "d.png");
    Editor* editor = Open(a);
    ASSERT_NE(editor, nullptr);
    Deliver(*editor, b);
    Deliver(*editor, c);
    // The two undos go from c at index 2 back to a at index 0 and leave b and c as the redo tail
    // that the next steps work on.
    Testing::Settle(editor->UndoEditorButton_OnClick());
    Testing::Settle(editor->UndoEditorButton_OnClick());
    EXPECT_FALSE(editor->UndoEditorButton->isEnabled());

    // A tool closed with discard hands nothing back: the redo tail stays.
    editor->RotateButton_OnClick();
    auto* tool = qobject_cast<FlipRotate*>(Frame().Content());
    ASSERT_NE(tool, nullptr);
    // The turn counts as a change, so closing the tool raises the question; discardAnswer is still
    // true, and the page leaves.
    tool->rotate_left_Click();
    tool->close->click();
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() && EditorPage()->ShownFile() == a; }));
    EXPECT_EQ(questions, 1);
    editor = EditorPage();
    EXPECT_EQ(Paths(*editor), (std::vector<QString>{a.FilePath(), b.FilePath(), c.FilePath()}));
    // A result equal to the current file changes nothing either.
    Deliver(*editor, a);
    EXPECT_EQ(editor->LastImageFile().size(), 3u);
    EXPECT_TRUE(editor->RedoEditorButton->isEnabled());

    // A new result delivered at index 0 cuts the redo tail off: a, b, c becomes a, d.
    Deliver(*editor, d);
    EXPECT_EQ(Paths(*editor), (std::vector<QString>{a.FilePath(), d.FilePath()}));

    // Two values at once: the first joins, the second is dropped.
    Editor::DestinationImagePipe.Write(b);
    Editor::DestinationImagePipe.Write(c);
    Testing::Settle(editor->ReloadMainImage());
    EXPECT_EQ(Paths(*editor), (std::vector<QString>{a.FilePath(), d.FilePath(), b.FilePath()}));
    // The dropped value must leave the pipe too; if it stayed, c would turn up as a tool result at
    // a later reload.
    EXPECT_TRUE(Editor::DestinationImagePipe.IsEmpty());

    // Fast clicks: one reload at a time, and the picture shown is the entry
    // at the index.
    editor->UndoEditorButton->click();
    editor->UndoEditorButton->click();
    editor->RedoEditorButton->click();
    ASSERT_TRUE(PumpShellUntil([&] { return !editor->IsReloading(); }));
    // The list is a, d, b with b at index 2. Taking all three clicks gives 1, 0 and 1, and taking
    // the first alone gives 1 too, so the index ends at 1 either way: d, 8 pixels wide.
    EXPECT_EQ(editor->curentImageIndex(), 1);
    EXPECT_EQ(editor->ShownFile(), editor->LastImageFile()[1]);
    EXPECT_EQ(editor->ShownImage().size(), QSize(8, 5));
}

TEST_F(EditorPageTest, ALargeOrReadOnlyPictureIsEditedFromACopy)
{
    // One row above the editing limit of this machine's budget.
    const quint32 budget = QuorbelConst::ImageMaxPixelCount();
    const int w = 2048;
    // The division rounds down, so budget / w rows still fit and one more goes over. With a budget
    // of 10,000,000 this gives 4882 + 1 = 4883 rows and 2048 × 4883 = 10,000,384 pixels.
    const int h = int(budget / w) + 1;
    QImage big(w, h, QImage::Format_RGB32);
    big.fill(qRgb(10, 120, 200));
    const IO::WFile large = WritePicture(big, "large.png");
    const QByteArray hash = Hash(large);
    // The file also loses its write permission, so this one picture covers both reasons for a
    // copy, and an edit in place would fail.
    QFile::setPermissions(large.FileFullPath(), QFileDevice::ReadOwner);

    Editor* editor = Open(large);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->LastImageFile().size(), 1u);
    const IO::WFile copy = editor->LastImageFile()[0];
    EXPECT_FALSE(copy == large);
    const QSize scaled = QImageReader(copy.FileFullPath()).size();
    // Widened to 64 bits before the multiplication, so that the product cannot overflow an int
    // whatever size comes back.
    EXPECT_LE(qint64(scaled.width()) * scaled.height(), qint64(budget));
    EXPECT_EQ(scaled, QuorbelConst::ImageMaxSize(double(w) / h, false));
    EXPECT_EQ(Hash(large), hash);

    // The copy already fits the budget, so asking for a reduction gives the same file back and no
    // second copy. For a file that does not exist, below, the task ends normally with an empty
    // optional.
    const auto small = Testing::Settle(EditorComponent::ResizeImageIfLarge(copy));
    ASSERT_TRUE(small.Value().has_value());
    EXPECT_EQ(*small.Value(), copy);
    EXPECT_FALSE(EditorComponent::IsResize());
    const auto missing = Testing::Settle(EditorComponent::ResizeImageIfLarge(IO::WFile("Temp/none.png")));
    EXPECT_FALSE(missing.Value().has_value());
}

TEST_F(EditorPageTest, ALargePhotoTurnedByItsTagIsReducedToItsUprightShape)
{
    // Stored on its side at 3:2 and over this machine's editing limit; its
    // orientation tag turns it a quarter clockwise, to 2:3.
    const quint32 budget = QuorbelConst::ImageMaxPixelCount();
    // The stored picture is 3k by 2k, thus 6k² pixels, so k is the root of budget / 6 rounded up,
    // and the added 8 puts it clearly over. With a budget of 6,000,000, k is 1000 + 8 = 1008 and
    // the picture 3024 by 2016, about 6.1 million pixels.
    const int k = int(std::ceil(std::sqrt(budget / 6.0))) + 8;
    const QByteArray jpeg = Testing::WithExifOrientation(Testing::PlainJpeg(Testing::QuadrantPicture(3 * k, 2 * k)), 6);
    const IO::WFile photo(QStringLiteral("Temp/turned.jpg"));
    QDir().mkpath(QFileInfo(photo.FileFullPath()).absolutePath());
    {
        QFile file(photo.FileFullPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpeg);
    }

    Editor* editor = Open(photo);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->LastImageFile().size(), 1u);
    const IO::WFile copy = editor->LastImageFile()[0];
    EXPECT_FALSE(copy == photo);
    const QImage written = Read(copy);
    // The allowed size is worked out from the upright ratio, 2 to 3. Using the stored 3 to 2 would
    // give a picture wider than it is high, which the next check rules out.
    EXPECT_EQ(written.size(), QuorbelConst::ImageMaxSize(2.0 / 3.0, false));
    EXPECT_LT(written.width(), written.height());
    // What the editor shows is what it edits from, upright.
    EXPECT_EQ(editor->ShownImage().convertToFormat(QImage::Format_ARGB32), written);
    // The middle of one quadrant: column 0 gives width × 1 / 4 and column 1 gives width × 3 / 4,
    // and the rows likewise. The middles keep clear of the borders, where JPEG and scaling mix the
    // colours.
    const auto at = [&](int column, int row) {
        return written.pixelColor(written.width() * (2 * column + 1) / 4, written.height() * (2 * row + 1) / 4);
    };
    // A quarter turn clockwise brings the stored bottom left to the top left and the stored top
    // left to the top right. The tolerance of 40 leaves room for the colour shifts of JPEG and
    // scaling.
    EXPECT_TRUE(Testing::Near(at(0, 0), Testing::QuadrantBottomLeft, 40));
    EXPECT_TRUE(Testing::Near(at(1, 0), Testing::QuadrantTopLeft, 40));
    EXPECT_TRUE(Testing::Near(at(0, 1), Testing::QuadrantBottomRight, 40));
    EXPECT_TRUE(Testing::Near(at(1, 1), Testing::QuadrantTopRight, 40));
}

// A photo decoded ahead while the editor was being built is shown from that
// decode, and a photo over the limit is still edited from a copy written of
// exactly what is shown; a file changed since its decode is decoded afresh.
TEST_F(EditorPageTest, APhotoDecodedAheadIsShownAndEditedFromItsCopy)
{
    // Marks what the read-ahead decoded, so the test sees which decode is shown.
    Imaging::PictureReadAhead::SetDecoder([](const QByteArray& bytes) {
        // Decodes as the editor does and then paints one corner pixel magenta, so a magenta corner
        // in the editor means that the read-ahead's picture was used. The mark is made after the
        // decode, and the checks expect it unblurred even for a photo over the limit.
        QImage picture = EditorComponent::DecodeWorkingPicture(bytes);
        picture.setPixelColor(0, 0, Qt::magenta);
        return picture;
    });
    const quint32 budget = QuorbelConst::ImageMaxPixelCount();
    QImage big(2048, int(budget / 2048) + 1, QImage::Format_RGB32);
    big.fill(qRgb(10, 120, 200));
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(qRgb(200, 120, 10));
    // Stored on its side at 3:2 over the limit, turned a quarter by its tag.
    const int k = int(std::ceil(std::sqrt(budget / 6.0))) + 8;
    const QByteArray turned =
        Testing::WithExifOrientation(Testing::PlainJpeg(Testing::QuadrantPicture(3 * k, 2 * k)), 6);
    // One row of the table: rewritten replaces the file once it has been decoded ahead, and copied
    // expects the editor to work on a file of its own. A default QSize is invalid and means that
    // the shown size is not checked.
    struct Case {
        const char* what;
        QByteArray bytes;
        bool rewritten;
        bool copied;
        QSize shown; // when it says
    };
    const Case cases[] = {
        {"within the limit", Testing::PlainPng(small), false, false, small.size()},
        {"over the limit", Testing::PlainPng(big), false, true, {}},
        {"over the limit and turned by its tag", turned, false, true, QuorbelConst::ImageMaxSize(2.0 / 3.0, false)},
        {"written over after its decode", Testing::PlainPng(small), true, false, small.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one path, so a picture left over from one of them could be mistaken for
        // the next. The check at the end of the loop makes sure that nothing is left waiting.
        const IO::WFile photo(QStringLiteral("Temp/ahead.picture"));
        QDir().mkpath(QFileInfo(photo.FileFullPath()).absolutePath());
        {
            QFile file(photo.FileFullPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        // The block above has closed the file, so the read-ahead finds all of its bytes. It has to
        // start before the editor opens, or there would be nothing to take over.
        Imaging::PictureReadAhead::Start(photo.FileFullPath());
        if (c.rewritten) {
            // Once its decode is done.
            QThreadPool::globalInstance()->waitForDone();
            // The replacement has the same dimensions and differs in colour alone, so the stale
            // decode cannot be recognised by its size. Waiting for the pool first matters: a
            // decode still under way might read the new file, and there would be no stale picture
            // to refuse.
            QImage other(small.size(), QImage::Format_RGB32);
            other.fill(qRgb(0, 200, 0));
            ASSERT_TRUE(other.save(photo.FileFullPath(), "PNG"));
        }
        errors.clear();
        Editor* editor = Open(photo);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(PumpShellUntil([&] { return !editor->IsReloading(); }));
        const QColor corner = editor->ShownImage().pixelColor(0, 0);
        EXPECT_EQ(corner == QColor(Qt::magenta), !c.rewritten) << corner.name().toStdString();
        // A photo over the limit is said with its own size and the one it is
        // edited at; one within it is not said.
        std::vector<QString> said;
        if (c.copied) {
            // QImageReader gives the size as stored, without regard to the orientation tag. For
            // the turned photo it is therefore swapped, 3k by 2k to 2k by 3k, because the note
            // speaks of the upright picture.
            const QSize original = QImageReader(photo.FileFullPath()).size();
            const bool onItsSide = c.bytes == turned;
            said.push_back(PictureFailureText::ReducedForEditingNote(onItsSide ? original.transposed() : original,
                                                                     editor->ShownImage().size()));
        }
        EXPECT_EQ(errors, said);
        if (c.rewritten) {
            EXPECT_EQ(editor->ShownImage().pixelColor(5, 5), QColor(0, 200, 0));
        }
        if (c.shown.isValid()) {
            EXPECT_EQ(editor->ShownImage().size(), c.shown);
        }
        ASSERT_EQ(editor->LastImageFile().size(), 1u);
        const IO::WFile edited = editor->LastImageFile()[0];
        EXPECT_EQ(!(edited == photo), c.copied);
        if (c.copied) {
            // Compared pixel for pixel, including the magenta corner, so the copy must come from
            // the very picture on screen and not from a second decode.
            EXPECT_EQ(Read(edited), editor->ShownImage().convertToFormat(QImage::Format_ARGB32));
        }
        QFile file(photo.FileFullPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(Imaging::PictureReadAhead::Take(photo.FileFullPath(), file.readAll()).has_value())
            << "the editor took what was read ahead";
    }
    // The decoder is a static setting, so the marking one is replaced with an empty function;
    // otherwise it would reach later tests.
    Imaging::PictureReadAhead::SetDecoder({});
}

TEST_F(EditorPageTest, ToolRequestsOpenTheNamedTool)
{
    const IO::WFile a = WritePicture(Sample(4, 4), "a.png");
    Editor* editor = Open(a);
    ASSERT_NE(editor, nullptr);
    // name, section and action go into the request; page and item are what is expected of it. A
    // null item means that the request leaves the editor item alone.
    struct Case {
        const char* name;
        const char* section;
        const char* action;
        const char* page; // empty: nothing opens
        const char* item;
    } const cases[] = {
        {"crop", "Tools", "", "CropPage", "tool_crop"},
        {"Crop", "Tools", "", "", nullptr},
        {"x", "Tools", "app://editor?component=flip_rotate&b=1", "FlipRotate", "tool_fliprotate"},
        {"crop", "Tools", "app://editor?b=1&component=flip_rotate", "CropPage", "tool_crop"},
        {"crop", "Editor", "no-query", "CropPage", "tool_crop"},
        {"tilt_shift", "Tools", "?component", "TiltShift", "tool_tilt_shift"},
        {"motion", "Tools", "", "Driftel", "tool_motion"},
        {"tool_cutout", "Tools", "", "CutOutPage", "tool_cutout"},
        {"autoedit", "Tools", "", "AutoEditPage", "auto_edit"},
        {"Hue", "Adjust", "", "AdjustPage", "tool_adjust"},
        {"Glow", "Magic Effect", "", "MagicEffects", "magic"},
        {"Vintage", "Popular Effects", "", "Effect", nullptr},
        {"frame", "Tools", "", "EditionDetailsChooser", nullptr},
        {"crop", "Stickers", "", "", nullptr},
        {"Editor", "Tools", "", "", nullptr},
    };
    // The rows pin down how a request is resolved. Names are case sensitive: "crop" opens a page
    // and "Crop" does not. A component at the start of the action's query wins over the name, so
    // "x" opens FlipRotate; the same component behind "b=1" is passed over, and "crop" decides.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" / ") + c.section + " / " + c.action);
        // A known word is put in first, so that an item left untouched can be told from one the
        // request has written.
        EditorComponent::set_EditorItem(QStringLiteral("before"));
        editor->EditorComponentPipe.Write(ToolItem{c.action, {}, {}, c.name, {}, c.section, {}});
        // A second request waits behind the first. One call must empty the pipe and act on the
        // first alone, or the crop page would open at some later activation.
        editor->EditorComponentPipe.Write(ToolItem{{}, {}, {}, "crop", {}, "Tools", {}});
        editor->OpenComponent();
        EXPECT_TRUE(editor->EditorComponentPipe.IsEmpty());
        if (*c.page == '\0') {
            EXPECT_EQ(Frame().Content(), editor);
            // Nothing was opened, so there is no page to go back from.
            continue;
        }
        EXPECT_EQ(Frame().CurrentSourcePageType(), c.page);
        EXPECT_EQ(EditorComponent::get_EditorItem(), c.item ? c.item : "before");
        if (auto* tool = dynamic_cast<EditorComponent*>(Frame().Content()); tool && c.item) {
            EXPECT_EQ(tool->SourceImageFile, a);
        }
        Frame().GoBack();
        // Coming back takes some turns of the event loop, and the next row needs the editor with
        // its picture in place.
        ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() && EditorPage()->ShownFile() == a; }));
        editor = EditorPage();
    }
    EXPECT_EQ(Editor::EditorItemFor("AddPage"), "");
    EXPECT_EQ(Editor::EditorItemFor("ShopPage"), "none");
    EXPECT_EQ(Editor::EditorItemFor("FaceTool"), "effects");
}

TEST_F(EditorPageTest, ToolStripShowsOnlyToolsOfThisBuildAndItsSubPanelOpensAndCloses)
{
    Editor* editor = Open(WritePicture(Sample(4, 4), "strip.png"));
    ASSERT_NE(editor, nullptr);
    const auto button = [&](const char* name) { return editor->findChild<QPushButton*>(QString::fromLatin1(name)); };
    // isVisibleTo asks whether the button would show if the given parent did. The Tools column is
    // still closed here, so isVisible would be false for the buttons in it.
    EXPECT_TRUE(button("RotateButton")->isVisibleTo(editor->ToolStackPanel));
    EXPECT_TRUE(button("ColorButton")->isVisibleTo(editor));
    EXPECT_FALSE(button("ShopButton")->isVisibleTo(editor)) << "no shop page in this test";
    EXPECT_FALSE(button("FaceToolButton")->isVisibleTo(editor));
    EXPECT_FALSE(button("MagicEffectsButton")->isVisibleTo(editor)) << "no server settings";

    // A tool that is not part of the build opens nothing and throws nothing.
    editor->ToolButton_OnClick(QStringLiteral("ShopButton"));
    editor->ToolButton_OnClick(QStringLiteral("FaceToolButton"));
    EXPECT_EQ(Frame().Content(), editor);

    editor->ToolsButton_OnClick();
    EXPECT_TRUE(editor->DisableTouchesGridToolsStack->isVisible());
    // The column grows from scale 0 to 1 over time, so its width is read once the scale has
    // arrived; the layer that catches touches is there at once. Closing runs the same way back,
    // and the panel is hidden when it reaches 0.
    ASSERT_TRUE(PumpShellUntil([&] { return editor->ToolStackScale() == 1; }));
    EXPECT_GT(editor->ToolStackPanel->width(), 0);
    editor->DisableTouchesGrid_OnTapped();
    EXPECT_FALSE(editor->DisableTouchesGridToolsStack->isVisible());
    ASSERT_TRUE(PumpShellUntil([&] { return editor->ToolStackScale() == 0; }));
    EXPECT_FALSE(editor->ToolStackPanel->isVisible());

    // Right to left, the column rises over the Tools button on the right.
    editor->setLayoutDirection(Qt::RightToLeft);
    editor->ToolsButton_OnClick();
    ASSERT_TRUE(PumpShellUntil([&] { return editor->ToolStackScale() == 1; }));
    const QRect column = editor->ToolStackPanel->geometry();
    // The button has a parent of its own, so its position is mapped into the editor's coordinates,
    // in which the column's geometry is given. The column must end at the editor's right edge and
    // have the button's middle beneath it.
    const QRect tools(editor->ToolsButton->mapTo(editor, QPoint(0, 0)), editor->ToolsButton->size());
    EXPECT_EQ(column.right(), editor->rect().right());
    EXPECT_GT(column.left(), 0);
    EXPECT_TRUE(column.left() <= tools.center().x() && tools.center().x() <= column.right());
    editor->DisableTouchesGrid_OnTapped();
    ASSERT_TRUE(PumpShellUntil([&] { return editor->ToolStackScale() == 0; }));
    editor->setLayoutDirection(Qt::LeftToRight);

    // Opening a tool from the sub-panel closes it; the adjust buttons carry their category.
    const std::pair<const char*, int> adjust[] = {{"ColorButton", 0}, {"LightButton", 1}, {"StructureButton", 2}};
    // The three buttons open the same page; what tells them apart is the Category parameter, 0, 1
    // or 2. Going back replaces the editor pointer, because the next round looks up its button in
    // it.
    for (const auto& [name, category] : adjust) {
        editor->ToolsButton_OnClick();
        button(name)->click();
        EXPECT_EQ(Frame().CurrentSourcePageType(), "AdjustPage");
        EXPECT_EQ(Frame().CurrentParameter().toMap().value("Category").toInt(), category) << name;
        Frame().GoBack();
        ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() != nullptr; }));
        editor = EditorPage();
        ASSERT_TRUE(PumpShellUntil([&] { return editor->ToolStackScale() == 0; }));
    }
}

// The window's smallest size leaves the Tools column room for every entry
// under the top bar.
TEST_F(EditorPageTest, AtTheWindowsSmallestSizeTheToolsColumnShowsEveryEntryAndLeavesCloseFree)
{
    Editor* editor = Open(WritePicture(Sample(6, 4), "smallest.png"));
    ASSERT_NE(editor, nullptr);
    QWidget* window = editor->window();
    // A request for 1 by 1 stops at the window's minimum size, so the test follows that minimum
    // when it changes.
    window->resize(1, 1);
    ASSERT_EQ(window->size(), window->minimumSize());
    Testing::PumpShell();
    editor->ToolsButton_OnClick();
    ASSERT_TRUE(PumpShellUntil([&] { return editor->ToolStackScale() == 1; }));
    QScrollArea* column = editor->ToolStackPanel;
    // A scroll bar whose maximum is 0 has nothing to scroll: the entries are no taller than the
    // space they have.
    EXPECT_EQ(column->verticalScrollBar()->maximum(), 0) << "the column is cut";
    for (const QPushButton* entry : column->widget()->findChildren<QPushButton*>()) {
        // Entries hidden because their tool is not available take no room and have no place to
        // check.
        if (!entry->isVisibleTo(column->widget()))
            continue;
        SCOPED_TRACE(entry->objectName().toStdString());
        // Entries may be nested deeper than the column, so their rectangle is mapped into its
        // coordinates before asking whether the column contains it.
        const QRect inColumn(entry->mapTo(column, QPoint(0, 0)), entry->size());
        EXPECT_TRUE(column->rect().contains(inColumn));
    }
    const QRect close(editor->CloseEditorButton->mapTo(editor, QPoint(0, 0)), editor->CloseEditorButton->size());
    EXPECT_FALSE(column->geometry().intersects(close)) << "the column covers Close";
}

// The strip's and the header's icons grow with the window; a strip that fits
// one row stands in the middle of the window, one that wraps keeps its rows
// packed from the left, each button where it was.
TEST_F(EditorPageTest, TheControlsGrowWithTheWindowAndTheStripIsCentred)
{
    Editor* editor = Open(WritePicture(Sample(6, 4), "wide.png"));
    ASSERT_NE(editor, nullptr);
    QList<QPushButton*> strip;
    // isHidden looks at the button's own state, so tools that are switched off drop out whatever
    // its parents are doing at the moment.
    for (QPushButton* button : editor->ToolsPanel->findChildren<QPushButton*>())
        if (!button->isHidden())
            strip << button;
    ASSERT_GE(strip.size(), 8);
    struct Case {
        QSize window;
        int icon;
        // Captions as long as a long-worded language gives them, so that the
        // strip wraps.
        bool longCaptions;
        // True where the strip is expected to fit in one row. At 960 wide the usual captions fit;
        // three times as long they wrap, at 960 and at 1280 alike.
        bool centred;
    } const cases[] = {{{960, 640}, 16, false, true},   {{960, 640}, 16, true, false},
                       {{1280, 800}, 16, true, false},  {{1920, 1080}, 24, false, true},
                       {{2560, 1440}, 32, false, true}};
    QStringList captions;
    for (const QPushButton* button : strip)
        captions << button->text();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height()
                                        << (c.longCaptions ? ", long captions" : ""));
        for (qsizetype i = 0; i < strip.size(); ++i)
            strip[i]->setText(c.longCaptions ? captions[i].repeated(3) : captions[i]);
        // Another size first, so that each case lays the strip out anew.
        editor->window()->resize(c.window + QSize(1, 1));
        ASSERT_TRUE(PumpShellUntil([&] { return editor->width() == editor->window()->width(); }));
        editor->window()->resize(c.window);
        ASSERT_TRUE(PumpShellUntil([&] { return editor->width() == c.window.width(); }));
        // The layout is activated by hand and the waiting events are run, so that the positions
        // below belong to this width and these captions and not to the ones before.
        editor->ToolsPanel->layout()->activate();
        QCoreApplication::processEvents();
        EXPECT_EQ(Editor::ToolIconSize(editor->width()), c.icon);
        // left starts at the panel's far side and right at 0, so the first button replaces both;
        // after the loop they bound the whole strip. The set keeps the distinct top edges, one for
        // each row.
        int left = editor->width();
        int right = 0;
        QSet<int> rows;
        for (const QPushButton* button : strip) {
            EXPECT_EQ(button->iconSize(), QSize(c.icon, c.icon)) << button->objectName().toStdString();
            left = std::min(left, button->geometry().left());
            right = std::max(right, button->geometry().right());
            rows << button->geometry().top();
        }
        for (const QPushButton* button : {editor->CloseEditorButton, editor->UndoEditorButton})
            EXPECT_EQ(button->iconSize(), QSize(c.icon, c.icon)) << button->objectName().toStdString();
        EXPECT_EQ(rows.size() == 1, c.centred) << rows.size() << " rows";
        // QRect::right() is the last pixel inside the rectangle, and the panel's last pixel is
        // width - 1. A panel 960 wide whose last button ends at 939 has 960 - 1 - 939 = 20 pixels
        // to spare, which is compared with the gap on the left.
        const int spare = editor->ToolsPanel->width() - 1 - right;
        // A difference of up to 12 pixels between the two gaps still passes as centred. The limit
        // of 9 separates the two layouts: a centred row begins beyond it, a wrapped strip at or
        // before it.
        if (c.centred) {
            EXPECT_LE(std::abs(left - spare), 12) << "left " << left << ", right spare " << spare;
            EXPECT_GT(left, 9) << "a row that fits is centred";
        } else {
            EXPECT_LE(left, 9) << "a wrapped strip starts at the left";
        }
    }
    for (qsizetype i = 0; i < strip.size(); ++i)
        strip[i]->setText(captions[i]);
}

TEST_F(EditorPageTest, OneClickOnResizeOpensOnePopupAndOneCancelClosesIt)
{
    Editor* editor = Open(WritePicture(Sample(6, 4), "resize.png"));
    ASSERT_NE(editor, nullptr);
    const auto shown = [&] { return app.app->Window()->findChildren<ResizeControl*>(); };
    editor->ToolsButton_OnClick();
    editor->ResizeEditorButton->click();
    // Running the loop once gives a second popup the chance to appear, so that a count of one
    // means something.
    Testing::PumpShell();
    const QList<ResizeControl*> popups = shown();
    ASSERT_EQ(popups.size(), 1);
    // The fields stand in the popup's panel beside their labels, not across the window.
    ResizeControl* const resize = popups.front();
    EXPECT_TRUE(resize->Content()->isAncestorOf(resize->WidthText));
    EXPECT_LT(resize->Content()->width(), app.app->Window()->width() / 2);
    const QList<QLabel*> labels = resize->Content()->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_LT(labels[0]->geometry().right(), resize->WidthText->geometry().left());
    // The field starts out with the width of the picture on screen, 6 from Sample(6, 4).
    EXPECT_EQ(popups[0]->WidthText->text(), QStringLiteral("6"));
    popups[0]->CancelBtn->click();
    // The popup takes a while to close, so the wait allows twice its closing time. The window is
    // searched again on each turn, because the pointers collected earlier may be dangling by then.
    EXPECT_TRUE(PumpShellUntil([&] { return shown().isEmpty(); }, Testing::PopupCloseMs * 2));
}

TEST_F(EditorPageTest, ChooserAnswersOpenTheToolsThatUseThem)
{
    Editor* editor = Open(WritePicture(Sample(4, 4), "answers.png"));
    ASSERT_NE(editor, nullptr);
    const auto answer = [](const char* name) {
        auto args = std::make_shared<Resources::DetailArgs>();
        args->Type = QString::fromLatin1(name);
        return args;
    };
    // One step back: the editor's activation may open the next tool at once.
    const auto backToEditor = [&] {
        Frame().GoBack();
        return EditorPage();
    };

    // Two frames wait: the first opens the frame page, the second stays for the next activation.
    Editor::CategoryMenuPageFramePipe().Write(answer("frame 1"));
    Editor::CategoryMenuPageFramePipe().Write(answer("frame 2"));
    editor->ListenFramePipe();
    EXPECT_EQ(Frame().CurrentSourcePageType(), "Frame");
    const QString framePipe = Frame().CurrentParameter().toMap().value("CategoryPageArgs").toString();
    // The page is given the name of a pipe and not the value itself; the value waits in that pipe,
    // and reading takes it out. The second frame is read from the same name further down.
    EXPECT_EQ(IO::Pipe<Resources::DetailArgsPtr>(framePipe).Read()->Type, "frame 1");
    EXPECT_FALSE(Editor::CategoryMenuPageFramePipe().IsEmpty());
    // No listening call follows here. Going back activates the editor, which finds the second
    // frame waiting and opens the frame page by itself, so the pointer returned at this moment is
    // not kept.
    backToEditor();
    ASSERT_TRUE(PumpShellUntil([&] { return Frame().CurrentSourcePageType() == "Frame"; })) << "the second frame at the next activation";
    EXPECT_EQ(IO::Pipe<Resources::DetailArgsPtr>(framePipe).Read()->Type, "frame 2");
    EXPECT_TRUE(Editor::CategoryMenuPageFramePipe().IsEmpty());
    editor = backToEditor();
    ASSERT_NE(editor, nullptr);

    // Stickers and a lens flare move into pipes of their own, only the first value of each.
    editor->ClipartReturnPipe.Write(Resources::DetailArgsCollection{answer("sticker a"), answer("sticker b")});
    // One value in this pipe is a whole collection, so both stickers of the first arrive together,
    // while this second collection is thrown away. Frames differ: there, the second value waits
    // for its turn.
    editor->ClipartReturnPipe.Write(Resources::DetailArgsCollection{answer("dropped")});
    editor->ListenClipartPipe();
    EXPECT_TRUE(editor->ClipartReturnPipe.IsEmpty());
    EXPECT_EQ(Frame().CurrentSourcePageType(), "AddPage");
    const QString stickerPipe = Frame().CurrentParameter().toMap().value("ClipartReturnPipe").toString();
    const auto stickers = IO::Pipe<Resources::DetailArgsCollection>(stickerPipe).Read();
    ASSERT_EQ(stickers.size(), 2);
    EXPECT_EQ(stickers[1]->Type, "sticker b");
    editor = backToEditor();

    // The flare takes the same way as the stickers: the editor reads its own pipe, writes the
    // value to another and hands the page that pipe's name as a parameter.
    editor->LensFlareCategoryMenuReturnPipe.Write(answer("LNS"));
    editor->ListenLensFlarePipe();
    EXPECT_EQ(Frame().CurrentSourcePageType(), "AddPage");
    EXPECT_EQ(IO::Pipe<Resources::DetailArgsPtr>(Frame().CurrentParameter().toMap().value("LensFlareCategoryMenuReturnPipe").toString())
                  .Read()->Type, "LNS");
    editor = backToEditor();

    // An added photo stays in its pipe for the add-items page.
    const IO::WFile photo = WritePicture(Sample(3, 3), "added.png");
    editor->OpenAddPhotoPipe.Write(photo);
    editor->ListenAddPhotoPipe();
    EXPECT_EQ(Frame().CurrentSourcePageType(), "AddPage");
    EXPECT_EQ(Frame().CurrentParameter().toMap().value("innerAddPhotoPipe").toString(), "OpenAddPhotoPipe");
    EXPECT_EQ(editor->OpenAddPhotoPipe.Read(), photo);
}

// Popups that show nothing and keep what they were asked for. The callback is stored instead of
// called, so the test decides when a text counts as confirmed.
class RecordingPopups final : public IEditorPopups {
public:
    void ChooseAddPhoto(const QString& pipe) override { addPhotoPipes.push_back(pipe); }
    void EnterText(const IO::WFile& background, const QString& text, std::function<void(QString)> entered) override
    {
        backgrounds.push_back(background);
        texts.push_back(text);
        textEntered = std::move(entered);
    }
    std::vector<QString> addPhotoPipes;
    std::vector<IO::WFile> backgrounds;
    std::vector<QString> texts;
    std::function<void(QString)> textEntered;
};

TEST_F(EditorPageTest, AConfirmedTextOpensTheAddItemsPageWithIt)
{
    RecordingPopups popups;
    Editor::Popups = &popups;
    // Text is offered only once a text input is installed.
    struct SilentTextInput final : ITextInput {
        void EnterText(const IO::WFile&, const QString&, std::function<void(QString)>) override {}
    } input;
    ITextInput::SetCurrent(&input);
    const IO::WFile a = WritePicture(Sample(4, 4), "text.png");
    Editor* editor = Open(a);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->findChild<QPushButton*>("TextButton")->isVisibleTo(editor));

    // The tool request "text" asks for the text over the current picture.
    editor->EditorComponentPipe.Write(ToolItem{{}, {}, {}, "text", {}, "Tools", {}});
    editor->OpenComponent();
    ASSERT_EQ(popups.backgrounds.size(), 1u);
    EXPECT_EQ(popups.backgrounds[0], a);
    EXPECT_EQ(popups.texts, std::vector<QString>{QString()}) << "a new text starts empty";
    // Calling an empty std::function throws, so the callback is checked first. Calling it plays
    // the part of a user confirming the text.
    ASSERT_TRUE(popups.textEntered);
    popups.textEntered(QStringLiteral("Hello"));
    EXPECT_EQ(Frame().CurrentSourcePageType(), "AddPage");
    EXPECT_EQ(Frame().CurrentParameter().toMap().value("TextReturnPipe"), QVariant(QStringLiteral("editor TextCreatorPipe")));
    // Reading takes the value out, so the check for an empty pipe further down proves that the
    // text was sent once.
    const Resources::TextParams params = Editor::TextCreatorPipe().Read();
    EXPECT_EQ(params.text, "Hello");
    EXPECT_EQ(params.fontSize, 0);
    EXPECT_TRUE(Editor::TextCreatorPipe().IsEmpty()) << "exactly one value";
    Frame().GoBack();

    // Online effects only where the downloaded settings offer them.
    editor = EditorPage();
    ASSERT_NE(editor, nullptr);
    editor->EditorComponentPipe.Write(ToolItem{{}, {}, {}, "magic", {}, "Tools", {}});
    editor->OpenComponent();
    EXPECT_EQ(Frame().Content(), editor);
    // Both static pointers refer to objects on this test's stack, so they are cleared before those
    // objects go out of scope.
    Editor::Popups = nullptr;
    ITextInput::SetCurrent(nullptr);
}

TEST(EditorOriginsTest, OriginSourcesMergeEachIdentifierOnce)
{
    // For "a,b," with "c,a," the present identifiers keep their order, c joins at the end and a is
    // known already, giving "a,b,c,". Repeats inside the new text fall away as well, so "x,y,x"
    // added to nothing gives "x,y", and the empty piece in ",b" is ignored.
    struct Case {
        const char* current;
        const char* text;
        const char* merged;
    } const cases[] = {
        {"a,b,", "c,a,", "a,b,c,"}, {"a,b", "c", "a,b,c"}, {"", "x,y,x", "x,y"}, {"a", ",b", "a,b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Editor::MergeOriginSources(c.current, c.text), c.merged) << c.current << " + " << c.text;
}

TEST_F(EditorPageTest, ToolPageCloseAsksOnlyWithChangesAndBackLeavesTheEditor)
{
    const IO::WFile a = WritePicture(Sample(4, 4), "a.png");
    Editor* editor = Open(a);
    ASSERT_NE(editor, nullptr);

    editor->RotateButton_OnClick();
    auto* tool = qobject_cast<FlipRotate*>(Frame().Content());
    ASSERT_NE(tool, nullptr);
    tool->rotate_right_Click();
    discardAnswer = false;
    // The question is answered with No: it counts as asked, and the tool page must stay with its
    // change.
    Testing::Settle(tool->Close());
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(Frame().Content(), tool);
    tool->rotate_left_Click(); // back at 0 turns, but still a change
    discardAnswer = true;
    // Back takes the same road as Close, so a changed tool asks here too. The second question also
    // proves that turning there and back again still counts as a change.
    EXPECT_TRUE(Testing::SendBack());
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() && EditorPage()->ShownFile() == a; }));
    editor = EditorPage();
    EXPECT_EQ(questions, 2);
    // A discarded tool hands nothing back, so the history still holds the opened picture alone.
    EXPECT_EQ(editor->LastImageFile().size(), 1u);

    editor->RotateButton_OnClick();
    tool = qobject_cast<FlipRotate*>(Frame().Content());
    ASSERT_NE(tool, nullptr);
    tool->close->click(); // untouched: no question
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() && EditorPage()->ShownFile() == a; }));
    editor = EditorPage();
    EXPECT_EQ(questions, 2);

    // Given a value beforehand, so that the last check can see that leaving the editor empties it.
    AnalyticsSessionIds::editor_sid = QStringLiteral("sid");
    EXPECT_TRUE(Testing::SendBack());
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() == nullptr; }));
    EXPECT_EQ(AnalyticsSessionIds::editor_sid, "");
}

TEST_F(EditorPageTest, LeavingAnEditorWithEditsAsksFirstAndStaysOnNo)
{
    const IO::WFile a = WritePicture(Sample(4, 4), "a.png");
    const IO::WFile b = WritePicture(Sample(6, 4), "b.png");
    Editor* editor = Open(a);
    ASSERT_NE(editor, nullptr);
    // The delivered result makes the history two entries long, which is the edit that leaving
    // would lose.
    Deliver(*editor, b);
    ASSERT_TRUE(editor->UndoEditorButton->isEnabled());
    // Close and back with an edit: each asks, and No keeps the editor.
    discardAnswer = false;
    editor->CloseEditorButton->click();
    ASSERT_TRUE(PumpShellUntil([&] { return questions == 1; }));
    // The question has been asked, but its answer may still be on its way. Running the loop once
    // more lets a page that left in spite of the No be gone before the check.
    Testing::PumpShell();
    EXPECT_EQ(EditorPage(), editor);
    EXPECT_TRUE(Testing::SendBack());
    ASSERT_TRUE(PumpShellUntil([&] { return questions == 2; }));
    Testing::PumpShell();
    EXPECT_EQ(EditorPage(), editor);
    // Undone back to the opened photo, the edit can still be redone: still asked.
    Testing::Settle(editor->UndoEditorButton_OnClick());
    discardAnswer = true;
    editor->CloseEditorButton->click();
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() == nullptr; }));
    // The three are Close, Back, and Close after the undo.
    EXPECT_EQ(questions, 3);
}

// A version of the picture that no longer opens (its file moved away since
// the session was saved) is said by name; the editor goes back to the version
// it showed, so No on the question keeps an editor that works, and coming
// back to it (the question closing) does not meet the same file again.
TEST_F(EditorPageTest, AVersionThatNoLongerOpensIsSaidAndNoKeepsTheEditorOnTheOneShown)
{
    const IO::WFile a = WritePicture(Sample(4, 4), "gone.png");
    const IO::WFile b = WritePicture(Sample(6, 4), "b.png");
    Editor* editor = Open(a);
    ASSERT_NE(editor, nullptr);
    Deliver(*editor, b);
    ASSERT_EQ(editor->ShownFile(), b);
    // The file is renamed behind the editor's back while the history still holds its old path, so
    // the undo from b to a finds no file there.
    ASSERT_TRUE(QFile::rename(a.FileFullPath(), a.FileFullPath() + ".moved"));

    discardAnswer = false;
    Testing::Settle(editor->UndoEditorButton_OnClick());
    ASSERT_TRUE(PumpShellUntil([&] { return questions == 1; }));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.back(), "gone.png cannot be found. It may have been moved or deleted.");
    Testing::PumpShell();
    EXPECT_EQ(EditorPage(), editor);
    // The failed step is taken back: the index is 1 again with b on screen. The missing version
    // stays in the history, which is why Undo remains enabled and can meet it once more below.
    EXPECT_EQ(editor->curentImageIndex(), 1);
    EXPECT_EQ(editor->ShownFile(), b);
    EXPECT_EQ(editor->ShownImage().size(), QSize(6, 4));
    EXPECT_TRUE(editor->UndoEditorButton->isEnabled());
    // The page becomes active again as the question closes: nothing more.
    Testing::Settle(editor->ReloadMainImage());
    Testing::PumpShell();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(EditorPage(), editor);

    // Asked again at the next undo, Discard leaves.
    discardAnswer = true;
    // The same missing file is met a second time; with the answer now Yes, the editor leaves.
    Testing::Settle(editor->UndoEditorButton_OnClick());
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() == nullptr; }));
    EXPECT_EQ(questions, 2);
}

// Every picture that does not open says why in the words of the decoder's
// reason, and a JPEG cut short opens as far as it goes with a note; the
// version edited from then on is a whole copy, so every tool reads it.
TEST_F(EditorPageTest, APictureThatDoesNotOpenSaysWhyAndACutShortOneOpensWithANote)
{
    // The probe picture is written to learn where the temporary folder lies and to have it in
    // place for the files below.
    const QDir folder(QFileInfo(WritePicture(Sample(2, 2), "probe.png").FileFullPath()).absolutePath());
    // Stores the bytes exactly as given and returns the file by its name under Temp, the form in
    // which the editor gets it. Passing no bytes makes an empty file.
    const auto write = [&folder](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return IO::WFile(QStringLiteral("Temp/") + name);
    };
    const QByteArray png = PlainPng(QuadrantPicture(64, 64));
    struct Case {
        IO::WFile file;
        QString message;
    } const cases[] = {
        {write("empty.jpg", {}), "empty.jpg is empty: it holds no picture."},
        {write("words.jpg", "no picture here, only words\n"), "words.jpg is not a picture."},
        {write("huge.png", PngAnnouncing(png, 65535, 65535)), "huge.png is too large to open: 65535 × 65535 pixels."},
        {write("scan.tif", QByteArray("MM\0*\0\0\0\x08", 8) + QByteArray(64, '\0')),
         "scan.tif is a TIFF picture, a format Quorbel cannot open."},
        {write("broken.png", png.left(png.size() / 2)), "broken.png is damaged and cannot be opened."},
        {IO::WFile(QStringLiteral("Temp/nowhere.png")), "nowhere.png cannot be found. It may have been moved or deleted."},
    };
    // The messages follow from the bytes and not from the names: words.jpg holds plain text, and
    // huge.png announces 65535 by 65535 pixels over the data of a 64 by 64 picture, so it is
    // refused for its announced size. The TIFF bytes are given with their length, because a plain
    // C string would end at the first zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        errors.clear();
        // Navigates by hand, since the sign to wait for is a message and not a shown picture. The
        // file goes into the pipe before the page is opened, because the page is told the pipe's
        // name and fetches the file from there.
        IO::Pipe<IO::WFile>(QStringLiteral("open edior Pipe")).Write(c.file);
        Frame().Navigate(QStringLiteral("Editor"), QVariantMap{{"DestinationImagePipe", QStringLiteral("open edior Pipe")},
                                                               {"EditorOpenTime", QDateTime::currentDateTime()}});
        ASSERT_TRUE(PumpShellUntil([&] { return !errors.empty(); }));
        EXPECT_EQ(errors, std::vector<QString>{c.message});
        // Runs the loop once more, so that what the failed opening left pending does not spill
        // into the next case with its own message.
        Testing::PumpShell();
    }

    errors.clear();
    const QByteArray jpeg = PlainJpeg(QuadrantPicture(640, 960));
    // Two thirds of the bytes keep the JPEG's header and lose the end of its picture data. The
    // header holds the dimensions, so the picture still opens at the full 640 by 960.
    const IO::WFile cut = write("cut.jpg", jpeg.left(jpeg.size() * 2 / 3));
    Editor* editor = Open(cut);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(errors, std::vector<QString>{"This picture is cut short: it was opened as far as it goes."});
    EXPECT_EQ(editor->ShownImage().size(), QSize(640, 960));
    const IO::WFile edited = editor->LastImageFile().front();
    EXPECT_FALSE(edited == cut);
    QFile copy(edited.FileFullPath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(Imaging::ImageDecoder::Decode(copy.readAll()).size(), QSize(640, 960));
    // Shown again (a tool left without a result): no second note.
    Testing::Settle(editor->ReloadMainImage());
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(EditorPageTest, LeavingAnEditorWithoutEditsAsksNothing)
{
    Editor* editor = Open(WritePicture(Sample(4, 4), "a.png"));
    ASSERT_NE(editor, nullptr);
    editor->CloseEditorButton->click();
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() == nullptr; }));
    EXPECT_EQ(questions, 0);
}

// A tool whose Save ends without waiting, as a save whose work on the pool is
// already over by the time it is awaited does: Done runs to its end inside
// the click.
class InstantSaveTool final : public EditorComponent {
public:
    // The button is wired straight to done_Click, so a click runs the handler before it returns.
    // isChange is cleared because this page has no edits of its own.
    InstantSaveTool() : done(new QPushButton(this))
    {
        isChange = false;
        connect(done, &QPushButton::clicked, this, [this] { done_Click(done); });
    }
    // There is no co_await in it, so once called it runs through to its answer. With answer true
    // the source file itself goes to the pipe as the result, and the true returned tells Done that
    // the page may leave; with false nothing is written.
    QCoro::Task<bool> Save() override
    {
        ++saves;
        if (answer && DestinationPipe)
            DestinationPipe->Write(SourceImageFile);
        co_return answer;
    }

    QPushButton* const done;
    // Both are static because navigation creates the page: the test can choose the answer before
    // there is one and read the count without going through the page. They last beyond a test, so
    // the test sets them at its start.
    static inline int saves = 0;
    static inline bool answer = false;
};

TEST_F(EditorPageTest, DoneKeepsItsButtonOffOnceTheResultIsHandedOverEvenWhenTheSaveDidNotWait)
{
    const IO::WFile a = WritePicture(Sample(4, 4), "instant.png");
    ASSERT_NE(Open(a), nullptr);
    Platform::PageRegistry::Register<InstantSaveTool>(QStringLiteral("InstantSaveTool"));
    const QString pipe = QStringLiteral("instant save result");
    InstantSaveTool::saves = 0;
    InstantSaveTool::answer = false;
    Frame().Navigate(QStringLiteral("InstantSaveTool"),
                     QVariantMap{{QStringLiteral("SourceImageFile"), EditorComponent::FileToParameter(a)},
                                 {QStringLiteral("DestinationPipe"), pipe}});
    auto* tool = dynamic_cast<InstantSaveTool*>(Frame().Content());
    ASSERT_NE(tool, nullptr);

    // Refused: the page stays and its Done comes back.
    tool->done->click();
    // Checked without running the event loop in between, since the whole save has taken place
    // inside the click.
    EXPECT_EQ(InstantSaveTool::saves, 1);
    EXPECT_EQ(Frame().Content(), tool);
    EXPECT_TRUE(tool->done->isEnabled());

    // Handed over within the click: the page has left (it is deleted only
    // once the loop runs again), its Done stays off and does not save again.
    InstantSaveTool::answer = true;
    tool->done->click();
    EXPECT_EQ(InstantSaveTool::saves, 2);
    EXPECT_NE(Frame().Content(), tool);
    EXPECT_FALSE(tool->done->isEnabled());
    // The handler is called directly, because Qt ignores a click on a disabled button and that
    // would prove nothing about the handler itself.
    tool->done_Click(tool->done);
    EXPECT_EQ(InstantSaveTool::saves, 2);
    int results = 0;
    // Empties the pipe while counting. One result shows that the refused save wrote nothing and
    // the accepted one wrote once.
    for (; !IO::PipeManager::IsEmpty(pipe); ++results)
        IO::PipeManager::Read(pipe);
    EXPECT_EQ(results, 1);
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() != nullptr; }));
}

} // namespace
} // namespace Quorbel::Editor

namespace Quorbel::Editor {
namespace {

TEST_F(EditorPageTest, OpeningsAreCountedPerDayAndTheVideoAdIsAskedFromTheSecondOn)
{
    std::vector<qint64> asked;
    // What the handler answers when a video is asked for. With false the count is taken back; with
    // true or with no value it stands, as the three pages below show.
    std::optional<bool> answer = false;
    Editor::ShowVideoAd = [&](qint64 count) {
        asked.push_back(count);
        return answer;
    };
    const IO::WFile a = WritePicture(Sample(6, 4), "count.png");

    // The first opening after installation asks nothing.
    Editor* editor = Open(a);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->BlockVideoAd);
    EXPECT_EQ(editor->EditorOpenCountToday, 1);
    EXPECT_TRUE(asked.empty());

    // A video due but not ready: the count goes back so the next opening tries again.
    Editor second;
    // The page is built without navigation, and Editor_Loaded is called by hand to count as
    // another opening. The count goes from 1 to 2, the handler is asked with 2, and its false puts
    // the count back to 1.
    second.Editor_Loaded();
    EXPECT_EQ(asked, std::vector<qint64>{2});
    EXPECT_EQ(second.EditorOpenCountToday, 1);
    second.Editor_Loaded();
    EXPECT_EQ(asked.size(), 1u) << "once per page";

    answer = true;
    Editor third;
    third.Editor_Loaded();
    // Because the attempt before was taken back, this opening is number 2 again; with true as the
    // answer the 2 stays in the settings.
    EXPECT_EQ(asked.back(), 2);
    EXPECT_EQ(LocalStorageManager::GetValue<qint64>(QStringLiteral("editor_open_count")), 2);

    // Another day starts again at one.
    LocalStorageManager::SetValue(QStringLiteral("editor_last_run_time"),
                                  QDateTime::currentDateTime().addDays(-1).toString(Qt::ISODate));
    answer = std::nullopt;
    Editor nextDay;
    nextDay.Editor_Loaded();
    // With the last run set to yesterday, the stored 2 no longer counts and the day starts at 1.
    // The handler is asked even so: the first opening was let off for being the first after
    // installation, not the first of a day.
    EXPECT_EQ(asked.back(), 1);
    EXPECT_EQ(nextDay.EditorOpenCountToday, 1);
    // The handler refers to asked and answer, which end with this test.
    Editor::ShowVideoAd = nullptr;
}

TEST_F(EditorPageTest, ThePictureFitsTheViewerOnItsLongerRelativeSide)
{
    // The expected sizes follow the smaller of the two ratios of available to pixel size. 4000 by
    // 3000 in 800 by 800 has the ratios 0.2 and 0.27, and 0.2 gives 800 by 600; 100 by 50 in 800
    // by 600 has 8 and 12, and 8 gives 800 by 400. A picture without width gives a default QSizeF.
    const struct {
        QSize pixels;
        QSizeF available;
        QSizeF fitted;
    } cases[] = {
        {{4000, 3000}, {800, 800}, {800, 600}},
        {{3000, 4000}, {800, 800}, {600, 800}},
        {{100, 50}, {800, 600}, {800, 400}},   // enlarged when smaller
        {{1000, 1000}, {400, 800}, {400, 400}},
        {{0, 10}, {400, 800}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Editor::FittedImageSize(c.pixels, c.available), c.fitted) << c.pixels.width() << "x" << c.pixels.height();

    Editor* editor = Open(WritePicture(Sample(60, 20), "wide.png"));
    ASSERT_TRUE(editor);
    const QSize viewer = editor->ScrollViewerZoom->viewport()->size();
    const QSize shown = editor->MainImage->size();
    EXPECT_TRUE(shown.width() == viewer.width() || shown.height() == viewer.height()) << shown.width() << "x" << shown.height();
    // The picture is 60 by 20, a ratio of 3. The tolerance is needed because the shown sides are
    // whole pixels.
    EXPECT_NEAR(double(shown.width()) / shown.height(), 3.0, 0.05);
}

class LaidOutTool final : public EditorComponent {
public:
    // The page needs a layout because the ad row is expected as the last item in it. The layout
    // belongs to the page through its parent.
    LaidOutTool() { new QVBoxLayout(this); }
};

TEST_F(EditorPageTest, ToolPagesGetOneBottomAdRowOnlyOnlineAndUnlessTheyPlaceTheirOwn)
{
    const auto loaded = [](const QString& name, bool online) {
        // Captured by value, because the handler stays installed after this helper has returned.
        EditorComponent::IsOnline = [online] { return online; };
        auto page = std::make_unique<LaidOutTool>();
        // All pages here are of one type, so the object name is what makes one count as a page
        // that places its own banners.
        page->setObjectName(name);
        page->show();
        // Showing the page has brought on one Loaded call already; this is the second, and it must
        // not add a second row.
        page->EditorComponent_Loaded();
        // Waits up to 200 milliseconds for a row to appear. For pages that get none the time
        // simply runs out, so the result of the wait is not checked.
        PumpShellUntil([&] { return page->AdRow() != nullptr; }, 200);
        return page;
    };
    const auto online = loaded(QStringLiteral("FlipRotate"), true);
    ASSERT_TRUE(online->AdRow());
    EXPECT_EQ(online->layout()->indexOf(online->AdRow()), online->layout()->count() - 1);
    EXPECT_EQ(online->findChildren<QWidget*>(QStringLiteral("AdRow")).size(), 1) << "one row for both Loaded calls";
    EXPECT_FALSE(loaded(QStringLiteral("FlipRotate"), false)->AdRow());
    EXPECT_FALSE(loaded(QStringLiteral("Effect"), true)->AdRow());
    EXPECT_FALSE(loaded(QStringLiteral("CropPage"), true)->AdRow());
    // Their banners stand either side of the picture.
    EXPECT_FALSE(loaded(QStringLiteral("Driftel"), true)->AdRow());
    EXPECT_FALSE(loaded(QStringLiteral("SquareFit"), true)->AdRow());
    EditorComponent::IsOnline = nullptr;
}

TEST_F(EditorPageTest, CtrlAndTheWheelZoomThePictureWithinItsLimits)
{
    Editor* editor = Open(WritePicture(Sample(60, 40), "zoom.png"));
    ASSERT_NE(editor, nullptr);
    editor->window()->resize(800, 600);
    ASSERT_TRUE(PumpShellUntil([&] { return editor->ScrollViewerZoom->viewport()->width() > 300; }));
    // Fits the picture to the viewport as it is after the resize, so that the size noted next
    // belongs to zoom factor 1.
    editor->SetImageSize(editor->MainImage->Source());
    const QSize fitted = editor->MainImage->size();
    const auto wheel = [&](int notches, Qt::KeyboardModifiers modifiers) {
        QWidget* viewport = editor->ScrollViewerZoom->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        // One notch of a usual wheel is 120 units of angle in Qt, so 5 notches make 600 and a
        // negative number turns the wheel back. The pointer stands in the middle of the viewport.
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &event);
    };
    wheel(5, Qt::ControlModifier);
    // A notch multiplies the factor by 1.15, so five give about 2.01.
    EXPECT_NEAR(editor->ZoomFactor(), std::pow(1.15, 5), 1e-9);
    EXPECT_NEAR(editor->MainImage->width(), fitted.width() * editor->ZoomFactor(), 1.0);
    // The middle stays under the pointer.
    const QScrollBar* bar = editor->ScrollViewerZoom->horizontalScrollBar();
    // The scroll position plus half the viewport is the picture point in the middle of the view.
    // With a picture 1600 wide in a viewport of 800 the bar stands at 400, and 400 + 400 is half
    // of 1600.
    EXPECT_NEAR(bar->value() + editor->ScrollViewerZoom->viewport()->width() / 2.0, editor->MainImage->width() / 2.0, 2.0);
    wheel(40, Qt::ControlModifier);
    // 45 notches in all would give a factor of about 540; it stops at 8. The 60 notches back would
    // go far below 1 and stop at 1, where the picture has its fitted size again.
    EXPECT_EQ(editor->ZoomFactor(), 8);
    wheel(-60, Qt::ControlModifier);
    EXPECT_EQ(editor->ZoomFactor(), 1);
    EXPECT_EQ(editor->MainImage->size(), fitted);
    wheel(3, Qt::NoModifier);
    EXPECT_EQ(editor->ZoomFactor(), 1) << "the wheel alone scrolls";
}

// The photo is the stop of the Tab key after Share, named for a reader, and
// zoomed in its arrow keys move about the picture.
TEST_F(EditorPageTest, ThePhotoIsANamedTabStopWhoseArrowsMoveAboutTheZoomedPicture)
{
    Editor* editor = Open(WritePicture(Sample(60, 40), "keys.png"));
    ASSERT_NE(editor, nullptr);
    editor->window()->resize(800, 600);
    ASSERT_TRUE(PumpShellUntil([&] { return editor->ScrollViewerZoom->viewport()->width() > 300; }));
    editor->SetImageSize(editor->MainImage->Source());
    editor->window()->activateWindow();
    // QApplication::focusWidget gives a widget of the active window only, so the window must be
    // active before the Tab key is tried.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor->window()));
    editor->ShareEditorButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(editor->ShareEditorButton, Qt::Key_Tab);
    QWidget* const photo = QApplication::focusWidget();
    ASSERT_EQ(photo, editor->ScrollViewerZoom);
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(photo);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->text(QAccessible::Name), AppResources::gen_photo());

    editor->SetZoomFactor(4);
    const QScrollBar* const across = editor->ScrollViewerZoom->horizontalScrollBar();
    const QScrollBar* const down = editor->ScrollViewerZoom->verticalScrollBar();
    // Without room to scroll the arrow keys could move nothing, so the zoom above has to make the
    // picture wider than its view first.
    ASSERT_GT(across->maximum(), 0);
    const int left = across->value();
    const int top = down->value();
    QTest::keyClick(photo, Qt::Key_Right);
    QTest::keyClick(photo, Qt::Key_Down);
    EXPECT_GT(across->value(), left);
    EXPECT_GT(down->value(), top);
}

// With Arabic chosen the editor's rows run from right to left, while the
// photo and the zoom over it keep their sides.
TEST(EditorRightToLeftTest, CloseStandsAtTheRightAndThePhotoIsNotFlipped)
{
    // Declared first and so destroyed last, after the app and the setting built for Arabic.
    const Testing::LanguageScope scope;
    Platform::PageRegistry::Register<Editor>("Editor");
    LocalCultureSetting::SetCultureString(QStringLiteral("ar"));
    const LocalCultureSetting arabic;
    // The app is given a pointer to the setting, so the setting is built before it and destroyed
    // after it. The setting in turn is built after the culture string has been stored.
    const LaunchedApp app(&arabic);
    QImage halves(80, 40, QImage::Format_RGB32);
    halves.fill(Qt::red);
    // The left half stays red and the right half turns blue, so a mirrored photo shows by its
    // colours. The painter is a temporary that ends with this statement, which releases the image
    // before it is written.
    QPainter(&halves).fillRect(40, 0, 40, 40, Qt::blue);
    Editor* editor = Testing::OpenEditorWith(WritePicture(halves, "halves.png"));
    ASSERT_NE(editor, nullptr);
    editor->window()->resize(800, 600);
    QWidget* viewport = editor->ScrollViewerZoom->viewport();
    ASSERT_TRUE(PumpShellUntil([&] { return viewport->width() > 300; }));
    editor->SetImageSize(editor->MainImage->Source());

    const auto middleX = [editor](const QWidget* widget) {
        return widget->mapTo(editor, QPoint(widget->width() / 2, 0)).x();
    };
    EXPECT_GT(middleX(editor->CloseEditorButton), editor->width() / 2);
    EXPECT_LT(middleX(editor->ShareEditorButton), editor->width() / 2);

    const QImage shown = viewport->grab().toImage();
    // PictureRect is given in the image view's own coordinates; adding the view's position turns
    // it into those of the viewport, which are the pixels of the grabbed image.
    const QRectF picture = editor->MainImage->PictureRect().translated(editor->MainImage->pos());
    const int y = static_cast<int>(picture.center().y());
    // A quarter of the width in from either side is the middle of that half, well away from the
    // border between the colours.
    EXPECT_EQ(shown.pixelColor(static_cast<int>(picture.left() + picture.width() / 4), y), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(static_cast<int>(picture.right() - picture.width() / 4), y), QColor(Qt::blue));

    // Zoomed about a point left of the middle, the picture point under it stays.
    const QPointF at(viewport->width() / 4.0, viewport->height() / 2.0);
    // The place under the pointer as a share of the picture's width, which can be compared across
    // zoom levels while pixels cannot. With the picture at x = -200, 1600 wide and the pointer at
    // 200, it is 400 / 1600 = 0.25.
    const auto under = [&] { return (at.x() - editor->MainImage->x()) / editor->MainImage->width(); };
    const double before = under();
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 360), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
    ASSERT_GT(editor->ZoomFactor(), 1.0);
    EXPECT_NEAR(under(), before, 0.01);
}

TEST_F(EditorPageTest, EveryBarButtonDrawsItsIconWithoutAnIconThemeAndNamesItsKeys)
{
    // Created before the editor opens, so that it is in force while the page picks its icons.
    const Testing::PackagedIconsOnly noTheme;
    Editor* editor = Open(WritePicture(Sample(6, 4), "icons.png"));
    ASSERT_NE(editor, nullptr);
    std::vector<QPushButton*> bars{editor->CloseEditorButton, editor->UndoEditorButton, editor->RedoEditorButton,
                                   editor->ShareEditorButton};
    for (const Editor::ToolButtonRow& row : Editor::ToolButtons())
        bars.push_back(editor->findChild<QPushButton*>(QString::fromLatin1(row.objectName)));
    for (QPushButton* button : bars) {
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(Testing::IconDraws(button->icon())) << button->objectName().toStdString();
        EXPECT_FALSE(button->text().isEmpty()) << "the text stays the label";
        // The tooltip begins with the button's label and may go on after it, which is where the
        // keys for Undo and Redo are looked for below.
        EXPECT_TRUE(button->toolTip().startsWith(button->text())) << button->objectName().toStdString();
    }
    // Key names differ between platforms, such as Ctrl+Z and ⌘Z, so the expected text is made in
    // the platform's own form instead of being spelled out.
    const auto native = [](const QKeySequence& key) { return key.toString(QKeySequence::NativeText); };
    EXPECT_TRUE(editor->UndoEditorButton->toolTip().contains(native(QKeySequence::Undo)));
    EXPECT_TRUE(editor->RedoEditorButton->toolTip().contains(native(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z))));
}

TEST_F(EditorPageTest, TheBarsTextsReadBesideTheirIcons)
{
    Editor* editor = Open(WritePicture(Sample(6, 4), "readable.png"));
    ASSERT_NE(editor, nullptr);
    editor->window()->resize(1280, 800);
    // Once the page has faded in.
    ASSERT_TRUE(PumpShellUntil([editor] { return !editor->graphicsEffect(); }));
    Testing::PumpShell();
    std::vector<QPushButton*> bars{editor->CloseEditorButton, editor->UndoEditorButton, editor->RedoEditorButton,
                                   editor->ShareEditorButton};
    for (QPushButton* button : editor->ToolsPanel->findChildren<QPushButton*>())
        bars.push_back(button);
    int measured = 0;
    for (QPushButton* button : bars) {
        // Undo and Redo are disabled in an editor that has just opened, and tools that are
        // switched off are hidden, so neither kind is measured.
        if (!button->isVisible() || !button->isEnabled())
            continue;
        SCOPED_TRACE(button->objectName().toStdString());
        // The text alone: the icon's light strokes would pass for it.
        const QIcon icon = button->icon();
        button->setIcon(QIcon());
        // The whole window is grabbed, so the text is measured against what really lies behind it.
        // The icon is put back right afterwards.
        const QImage shown = button->window()->grab().toImage();
        button->setIcon(icon);
        const Testing::TextContrast text = Testing::MeasureTextContrast(shown, Testing::AreaInWindow(*button));
        // Counts the pixels that reach the contrast instead of trusting the best one, so that a
        // single stray pixel does not pass for readable text.
        EXPECT_GE(text.pixelsAtRatio, 20) << "background " << text.background.name().toStdString()
                                          << ", best contrast " << text.bestRatio << " : 1";
        ++measured;
    }
    // Keeps the test from passing when the loop has skipped nearly all the buttons.
    EXPECT_GE(measured, 10);
}

TEST_F(EditorPageTest, TheDesktopKeysUndoAndRedoAsTheButtonsDo)
{
    const IO::WFile a = WritePicture(Sample(5, 5), "a.png");
    const IO::WFile b = WritePicture(Sample(6, 5), "b.png");
    const IO::WFile c = WritePicture(Sample(7, 5), "c.png");
    Editor* editor = Open(a);
    ASSERT_NE(editor, nullptr);
    Deliver(*editor, b);
    Deliver(*editor, c);
    QWidget* window = editor->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Pressed as the window system delivers them, so shortcuts see them first.
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(window->windowHandle(), key, modifiers);
        // Waits for the reload to end, so that the next key does not meet one still running. A
        // failed ASSERT inside a lambda leaves the lambda alone; the test itself goes on to the
        // index check after the press.
        ASSERT_TRUE(PumpShellUntil([&] { return !editor->IsReloading(); }));
    };
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->curentImageIndex(), 1);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->curentImageIndex(), 0);
    // Nothing left to undo: the key does what the disabled button does, nothing.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->curentImageIndex(), 0);
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor->curentImageIndex(), 1);
    // Two key combinations redo: Ctrl+Shift+Z has gone from index 0 to 1, and Ctrl+Y goes on from
    // 1 to 2.
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor->curentImageIndex(), 2);
    EXPECT_EQ(editor->ShownFile(), c);

    // Under a tool page the editor's keys rest; the page's own Done is Return.
    editor->RotateButton_OnClick();
    auto* tool = qobject_cast<FlipRotate*>(Frame().Content());
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return tool->isVisible() && tool->IsPictureLoaded(); }));
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Frame().Content(), tool);
    tool->rotate_left_Click();
    // The page's canvas took the window's activation with it.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    int doneClicks = 0;
    // Counted at the button's own signal, so the check shows that Return pressed Done, and pressed
    // it once.
    QObject::connect(tool->Done, &QAbstractButton::clicked, [&] { ++doneClicks; });
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(doneClicks, 1);
    // Four entries also prove that Ctrl+Z did nothing under the tool page. Had it undone from
    // index 2 to 1, the result would have cut off c and left three.
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() && EditorPage()->LastImageFile().size() == 4u; }));
    EXPECT_EQ(EditorPage()->curentImageIndex(), 3);
}

// In the languages with the longest captions every tool button of the strip
// shows its caption whole, inside the strip, at the width of the language
// screenshots; and in Russian none of them is left in English.
TEST(EditorLanguagesTest, ToolCaptionsAreTranslatedAndShownWhole)
{
    const Testing::LanguageScope scope;
    Platform::PageRegistry::Register<Editor>("Editor");
    // A tool's button shows only while its page exists.
    for (const QString& type : ProbeTypes)
        Platform::PageRegistry::Register<ProbeTool>(type);
    for (const char* code : {"ru", "de", "pt", "hi", "bn", "th", "ar"}) {
        SCOPED_TRACE(code);
        // The culture is stored before the setting and the app are built in this round. Both are
        // locals of the loop body, so a language's app is gone before the next one starts.
        LocalCultureSetting::SetCultureString(QString::fromLatin1(code));
        const LocalCultureSetting setting;
        const LaunchedApp app(&setting);
        Editor* editor = Testing::OpenEditorWith(WritePicture(Testing::Sample(80, 60), "photo.png"));
        ASSERT_NE(editor, nullptr);
        editor->window()->resize(1280, 800);
        ASSERT_TRUE(PumpShellUntil([&] { return editor->width() > 1200; }));
        QCoreApplication::processEvents();
        int shown = 0;
        for (const Editor::ToolButtonRow& row : Editor::ToolButtons()) {
            // The rows marked inToolStack belong to the Tools column and not to the strip measured
            // here.
            if (row.inToolStack)
                continue;
            const auto* button = editor->ToolsPanel->findChild<QPushButton*>(QString::fromLatin1(row.objectName));
            ASSERT_NE(button, nullptr) << row.objectName;
            if (button->isHidden())
                continue;
            ++shown;
            const QString caption = button->text();
            // The text's own width catches a caption that is cut off. The size hint on the next
            // line also takes in the icon and the style's margins, so it catches a button that is
            // merely squeezed.
            EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(caption)) << row.objectName;
            EXPECT_GE(button->width(), button->sizeHint().width()) << row.objectName << " is squeezed";
            EXPECT_TRUE(editor->ToolsPanel->rect().contains(button->geometry())) << row.objectName << " lies outside";
            if (std::string_view(code) == "ru") {
                EXPECT_NE(caption, QString::fromUtf8(row.caption)) << row.objectName << " is in English";
            }
        }
        // Without a lower bound the test would pass with all the buttons hidden and nothing
        // measured.
        EXPECT_GE(shown, 8);
    }
}

TEST(EditorComponentTest, DisplayScaleFactorsAndVisualState)
{
    // 125, 175 and 200 percent answer 1.0, while the others in the table give percent / 100: 140
    // gives 1.4 and 225 gives 2.25. A caller therefore cannot take the factor for the display
    // scale itself.
    const std::pair<int, double> factors[] = {{100, 1.0}, {120, 1.2}, {125, 1.0}, {140, 1.4}, {150, 1.5},
                                              {160, 1.6}, {175, 1.0}, {180, 1.8}, {200, 1.0}, {225, 2.25}};
    for (const auto& [percent, factor] : factors)
        EXPECT_DOUBLE_EQ(EditorComponent::ResolutionFactorFor(percent), factor) << percent;

    QWidget tall;
    tall.resize(300, 600);
    // 300 by 600 is higher than wide and so Portrait; swapping the sides gives Landscape. The
    // state is returned and also left on the widget as its VisualState property.
    EXPECT_EQ(EditorComponent::SetVisualState(&tall), QStringLiteral("Portrait"));
    EXPECT_EQ(tall.property("VisualState").toString(), QStringLiteral("Portrait"));
    tall.resize(600, 300);
    EXPECT_EQ(EditorComponent::SetVisualState(&tall), QStringLiteral("Landscape"));
}

} // namespace
} // namespace Quorbel::Editor
