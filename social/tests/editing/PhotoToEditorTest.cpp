/*
 * Runs PhotoToEditor in a launched shell window against a fake picture service, with a probe page
 * registered in the editor's place. A photo tagged as reworkable is fetched and handed to the
 * editor through one pipe; a photo of type sticker goes into a second pipe while a popup asks for
 * the picture to put it on. Open returns a task, which the tests settle before they look at the
 * probe. The probe's count and picture and both pipes outlive a single test, so the fixture's
 * constructor clears them.
 */
#include "social/editing/PhotoToEditor.h"

#include "api/records/community/Photo.h"
#include "api/tests/lists/SignedInFixture.h"
#include "controls/popups/ChoosePicNew.h"
#include "controls/tests/support/FakePhotoChooser.h"
#include "core/files/WFile.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "platform/ui/NavigationEventArgs.h"
#include "platform/ui/Page.h"
#include "platform/ui/PageRegistry.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeRequest;
using Testing::LaunchedApp;
using Testing::PumpShellUntil;

// The editor in small: it takes the picture its pipe holds, as the real one.
class ProbeEditor final : public Platform::Page {
public:
    void OnNavigatedTo(const Platform::NavigationEventArgs& e) override
    {
        ++Opened;
        // The parameter holds the pipe's name, not the picture, so the page opens the pipe itself.
        // An empty pipe leaves Picture without a value instead of being read.
        const IO::Pipe<IO::WFile> pipe(e.Parameter.toMap().value(QStringLiteral("DestinationImagePipe")).toString());
        Picture = pipe.IsEmpty() ? std::nullopt : std::optional<IO::WFile>(pipe.Read());
        // Asked after the one read, so it is true when a second picture was still queued.
        LeftInPipe = !pipe.IsEmpty();
    }
    // Static because the registry creates the page by its type and the tests hold no instance to
    // ask.
    static inline int Opened = 0;
    static inline std::optional<IO::WFile> Picture;
    static inline bool LeftInPipe = false;
};

QByteArray Png()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class PhotoToEditorTest : public Testing::SignedInFixture {
protected:
    PhotoToEditorTest()
    {
        ProbeEditor::Opened = 0;
        ProbeEditor::Picture.reset();
        // A chooser of an earlier test may outlive it until its app goes.
        Testing::FakePhotoChooser::Last = nullptr;
        Platform::PageRegistry::Register<ProbeEditor>(PhotoToEditor::EditorPageType);
        service.Route("GET", "/pictures/34.png", [](const FakeRequest&) {
            FakeAnswer answer = FakeAnswer::Raw(Png(), 200, "image/png");
            answer.DelayMs = 150; // long enough for a second tap to land
            return answer;
        });
        // Tests leave things behind here: the sticker test ends with its sticker still in the
        // pipe, and the last one with later.png in the other.
        PhotoToEditor::OpenEditorPipe().Clear();
        PhotoToEditor::OpenAddPhotoPipe().Clear();
    }
    std::shared_ptr<Photo> PhotoOf(QStringList tags, QString type = {}) const
    {
        auto photo = std::make_shared<Photo>();
        photo->set_mainId(QStringLiteral("34"));
        photo->set_url(service.Url(QStringLiteral("/pictures/34.png")));
        photo->set_tags(std::move(tags));
        photo->type = std::move(type);
        return photo;
    }
    IO::WFile LocalPicture(const QString& name) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(Png());
        // WFile is given just the path; the QFile closes as it goes out of scope at the return, so
        // the bytes are written out before a caller reads them.
        return IO::WFile(path);
    }

    QTemporaryDir folder;
    Testing::FakePhotoChooser::Installed chooser;
};

TEST_F(PhotoToEditorTest, AReworkablePhotoJoinsThePicturesOrigins)
{
    // The tag is matched without regard to case, and a photo that has it adds its id and a comma:
    // "12," with id 34 becomes "12,34,". Without the tag the origin comes back unchanged.
    struct Case {
        const char* origin;
        QStringList tags;
        const char* expected;
    } const cases[] = {
        {"", {"Reworkable"}, "34,"},
        {"12,", {"sea", "REWORKABLE"}, "12,34,"},
        {"12,", {"sea"}, "12,"},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(PhotoToEditor::WithOrigin(c.origin, *PhotoOf(c.tags)), c.expected);
    }
}

TEST_F(PhotoToEditorTest, APhotoOpensTheEditorOnceOnItsPictureHoweverOftenTapped)
{
    const LaunchedApp launched;
    PhotoToEditor opener;
    auto first = opener.Open(PhotoOf({"reworkable"}));
    EXPECT_TRUE(opener.IsRunning());
    // The first call is still waiting for the delayed picture, so this one is refused: its task
    // ends normally, with false.
    auto second = opener.Open(PhotoOf({"reworkable"}));
    const auto again = Testing::Settle(second);
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_FALSE(again.Value());

    const auto opened = Testing::Settle(first);
    ASSERT_TRUE(opened.IsCompletedSuccessfully());
    EXPECT_TRUE(opened.Value());
    EXPECT_FALSE(opener.IsRunning());
    ASSERT_TRUE(PumpShellUntil([] { return ProbeEditor::Opened > 0; }));
    EXPECT_EQ(ProbeEditor::Opened, 1);
    ASSERT_TRUE(ProbeEditor::Picture);
    EXPECT_EQ(ProbeEditor::Picture->OriginSources, "34,");
    EXPECT_FALSE(ProbeEditor::LeftInPipe) << "the picture was written once";
    EXPECT_EQ(service.RequestCount("/pictures/34.png"), 1);
}

TEST_F(PhotoToEditorTest, AStickerGoesOnThePicturePickedInThePhotoSourcePopup)
{
    const LaunchedApp launched;
    PhotoToEditor opener;
    auto opening = opener.Open(PhotoOf({}, QStringLiteral("sticker")));
    // The constructor cleared Last, so a value here means that this test's popup has opened.
    ASSERT_TRUE(PumpShellUntil([] { return Testing::FakePhotoChooser::Last != nullptr; }, 3000));
    EXPECT_EQ(ProbeEditor::Opened, 0);
    EXPECT_FALSE(PhotoToEditor::OpenAddPhotoPipe().IsEmpty()) << "the sticker waits for the editor";

    const IO::WFile picked = LocalPicture(QStringLiteral("picked.png"));
    Testing::FakePhotoChooser::Last->Choose(picked);
    const auto opened = Testing::Settle(opening);
    ASSERT_TRUE(opened.IsCompletedSuccessfully());
    EXPECT_TRUE(opened.Value());
    ASSERT_TRUE(PumpShellUntil([] { return ProbeEditor::Opened > 0; }));
    EXPECT_EQ(ProbeEditor::Opened, 1);
    ASSERT_TRUE(ProbeEditor::Picture);
    EXPECT_EQ(ProbeEditor::Picture->FilePath(), picked.FilePath());
    EXPECT_FALSE(PhotoToEditor::OpenAddPhotoPipe().IsEmpty());
}

TEST_F(PhotoToEditorTest, ClosingThePhotoSourcePopupWithoutAPictureEndsTheWait)
{
    const LaunchedApp launched;
    PhotoToEditor opener;
    auto opening = opener.Open(PhotoOf({}, QStringLiteral("sticker")));
    ASSERT_TRUE(PumpShellUntil([] { return Testing::FakePhotoChooser::Last != nullptr; }, 3000));
    // Closing without a choice must still finish the task, or Open would wait for ever; it yields
    // false, and the unused sticker is taken out of its pipe.
    Testing::FakePhotoChooser::Last->PopupHost.CloseChoosePic();
    const auto opened = Testing::Settle(opening);
    ASSERT_TRUE(opened.IsCompletedSuccessfully());
    EXPECT_FALSE(opened.Value());
    EXPECT_FALSE(opener.IsRunning());
    EXPECT_TRUE(PhotoToEditor::OpenAddPhotoPipe().IsEmpty());

    // A picture that comes later for another reason is nobody's to take here.
    PhotoToEditor::OpenEditorPipe().Write(LocalPicture(QStringLiteral("later.png")));
    // Time for a wait left over from the closed popup to take the picture, if one were still
    // listening.
    Testing::PumpShell(100);
    EXPECT_FALSE(PhotoToEditor::OpenEditorPipe().IsEmpty());
    EXPECT_EQ(ProbeEditor::Opened, 0);
}

} // namespace
} // namespace Quorbel
