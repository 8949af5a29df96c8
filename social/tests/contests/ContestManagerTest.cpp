/*
 * Sends contest entries and tag updates to a local fake service and checks both ends: the exact
 * form that arrives and the message box the user gets. Enter uploads one entry and returns the
 * request the fake recorded, which the tests on form parts and camera pictures then take apart.
 * The tests on messages, failures and updates call the manager directly, because there the outcome
 * matters more than the form. Message boxes outlive the call that raised them, so a test with
 * several outcomes must close them in between.
 */
#include "social/contests/ContestManager.h"

#include "api/answers/FailureText.h"
#include "api/records/community/Photo.h"
#include "shell/popups/ShowMessage.h"
#include "social/tests/CommunityShellFixture.h"
#include "texts/AppResources.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>

namespace Quorbel::Social {
namespace {

using namespace Quorbel::Testing;

const QString UploadPath = FakePublishing::PhotoUploadPath;

// An unreadable path gives an empty array, the same result as an empty file.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Entries sent by the real contest manager to the community fake, on the
// program's shell, whose message boxes are what the user reads.
class ContestManagerTest : public CommunityShellFixture {
protected:
    // Runs before each test, so the uploads and updates below are made by a signed-in user.
    void SetUp() override
    {
        CommunityShellFixture::SetUp();
        SignIn();
    }

    // Expects the upload to add exactly one request, so a silent skip and a double send both fail.
    // The count is compared with the one taken just before, which lets a test call this
    // repeatedly, as the case loop does.
    FakeRequest Enter(IO::WFile file, const QString& contest = QStringLiteral("abc"))
    {
        const int before = service.RequestCount(UploadPath);
        Run(ContestManager::Instance()->Upload(std::move(file), contest));
        EXPECT_EQ(service.RequestCount(UploadPath), before + 1);
        return service.RequestsTo(UploadPath).last();
    }
};

TEST_F(ContestManagerTest, AnEntryIsAPublicPhotoTaggedWithTheContestItsFieldsInOrder)
{
    // An empty optional in sources means the part must be missing from the form, which is not the
    // same as being sent empty.
    struct Case {
        const char* name;
        QString origin;
        bool sticker;
        std::optional<QString> sources;
    };
    // The third case tells cutting one comma from stripping them all: "12,," must become "12,",
    // where stripping would give "12".
    const QList<Case> cases{
        {"no sources", {}, false, std::nullopt},
        {"one trailing comma goes", QStringLiteral("12,34,"), false, QStringLiteral("12,34")},
        {"only one of two goes", QStringLiteral("12,,"), false, QStringLiteral("12,")},
        {"no trailing comma", QStringLiteral("7"), true, QStringLiteral("7")},
    };
    // Compared as a whole list, so a missing, extra or moved part fails. The sources part, when
    // there is one, stands between type and file, and the file comes last.
    const QStringList fixed{"tags", "title", "desc", "itemCategory", "is_public", "is_mature", "timestamp", "type"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IO::WFile file(picture, c.origin);
        file.IsSticker = c.sticker;
        const FakeRequest sent = Enter(file);
        EXPECT_EQ(PartNames(sent), fixed + (c.sources ? QStringList{"sources"} : QStringList{}) + QStringList{"file"});
        EXPECT_EQ(Part(sent, "tags"), "abc");
        EXPECT_EQ(Part(sent, "title"), "#abc");
        EXPECT_EQ(Part(sent, "desc"), "");
        EXPECT_EQ(Part(sent, "itemCategory"), "photo");
        EXPECT_EQ(Part(sent, "is_public"), "1");
        EXPECT_EQ(Part(sent, "is_mature"), "0");
        EXPECT_EQ(Part(sent, "type"), c.sticker ? "sticker" : "photo");
        if (c.sources) {
            EXPECT_EQ(Part(sent, "sources"), *c.sources);
        }
        // The stamp is not known beforehand, so it is read from the form and then expected in the
        // file name: a stamp of 123 needs "123_uploadimage.png". Without the check for an empty
        // one, two missing stamps would agree with each other.
        const QString stamp = Part(sent, "timestamp");
        ASSERT_FALSE(stamp.isEmpty());
        EXPECT_TRUE(sent.MultipartParts().last().Disposition.contains(
            QStringLiteral("filename=\"%1_uploadimage.png\"").arg(stamp).toUtf8()))
            << sent.MultipartParts().last().Disposition.toStdString();
        EXPECT_EQ(sent.MultipartParts().last().Body, Bytes(picture)) << "a picture from the gallery travels as it is";
    }
}

// The service's words where it gives any, else what kind of failure it was.
TEST_F(ContestManagerTest, TheUserReadsTheServiceMessageOrWhatWentWrong)
{
    // Words from the service win on success, on refusal and even on a status 500. Without words
    // the text depends on the kind of outcome. A dropped connection has its own text, since the
    // service may have taken the entry before the line broke.
    const QList<std::tuple<const char*, FakeAnswer, QString>> answers{
        {"success with words", FakeAnswer::Json({{"status", "success"}, {"id", "5"}, {"message", "Entered #abc"}}),
         QStringLiteral("Entered #abc")},
        {"success without", FakeAnswer::Json({{"status", "success"}, {"id", "5"}}), AppResources::gen_success()},
        {"refused with words", FakeAnswer::Json({{"status", "error"}, {"message", "Entries closed"}}),
         QStringLiteral("Entries closed")},
        {"refused without", FakeAnswer::Json({{"status", "error"}}), FailureText::ServiceRefused()},
        {"server fault with words", FakeAnswer::Json({{"status", "error"}, {"message", "boom"}}, 500),
         QStringLiteral("boom")},
        {"server fault", *FakeCommunityService::FailureOf(QStringLiteral("500")), FailureText::ServiceFailed()},
        {"unreadable", FakeAnswer::Raw("<html>"), FailureText::Unreadable()},
        {"dropped", FakeAnswer::Drop(), FailureText::ChangeMayHaveBeenMade()},
    };
    for (const auto& [name, answer, expected] : answers) {
        SCOPED_TRACE(name);
        // The handler owns a copy of its answer, because the service belongs to the fixture and
        // outlives this test's table.
        service.Route("POST", UploadPath, [answer = answer](const FakeRequest&) { return answer; });
        // A dropped connection may be tried again by the request layer, so
        // only the outcome is counted here.
        EXPECT_NO_THROW(Run(ContestManager::Instance()->Upload(IO::WFile(picture), QStringLiteral("abc"))));
        // The box may appear only after the upload has finished, so the shell's events are pumped
        // until there is one.
        ASSERT_TRUE(PumpShellUntil([&] { return !Messages().isEmpty(); }, Quorbel::Testing::BusyMachineMs));
        EXPECT_EQ(Messages(), QStringList{expected});
        // The user closes the box (long words stay until dismissed), so the
        // next case starts clear.
        for (MessagePopup* message : launched->app->Window()->findChildren<MessagePopup*>())
            message->Close();
        // A box still open here would satisfy the next case's wait at once, with the previous
        // case's words.
        ASSERT_TRUE(PumpShellUntil([&] { return Messages().isEmpty(); }, Quorbel::Testing::BusyMachineMs));
    }
}

// The flag for camera pictures selects the re-encoding. Without it the file would travel byte for
// byte, as the gallery pictures above do.
TEST_F(ContestManagerTest, ACameraPictureTravelsAsAPngCopyAndTheUsersFileStaysAsItWas)
{
    const QString shot = QDir(CurrentQuorbelHome()).filePath(QStringLiteral("camera.jpg"));
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    ASSERT_TRUE(image.save(shot, "JPG"));
    // Read after the save and before the upload, so any rewriting of the file on disk shows as a
    // difference.
    const QByteArray original = Bytes(shot);
    IO::WFile file(shot);
    file.IsCameraCaptured = true;

    const FakeRequest sent = Enter(file);

    EXPECT_EQ(Bytes(shot), original) << "the user's own file is not rewritten";
    const QByteArray body = sent.MultipartParts().last().Body;
    // PNG data starts with the byte 0x89 and the letters PNG. The hex escape ends before the P,
    // which is not a hex digit.
    EXPECT_TRUE(body.startsWith("\x89PNG")) << "the camera's JPEG is re-encoded";
    QImage travelled;
    // The body must decode before its size means anything. Size is compared rather than pixels, as
    // JPEG is lossy.
    ASSERT_TRUE(travelled.loadFromData(body));
    EXPECT_EQ(travelled.size(), image.size());
}

// Unlike a refusal by the service, which ends in a message box without an exception, a picture
// that cannot be decoded makes the task itself throw, before any request goes out.
TEST_F(ContestManagerTest, AnUnreadableCameraPictureFailsTheTaskAndSendsNothing)
{
    const QString shot = QDir(CurrentQuorbelHome()).filePath(QStringLiteral("broken.jpg"));
    QFile broken(shot);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    // Closing flushes the text to disk, so the upload meets a file that exists and opens but holds
    // no picture.
    broken.close();
    IO::WFile file(shot);
    file.IsCameraCaptured = true;
    const int before = service.RequestCount(UploadPath);
    EXPECT_ANY_THROW(Run(ContestManager::Instance()->Upload(file, QStringLiteral("abc"))));
    EXPECT_EQ(service.RequestCount(UploadPath), before);
}

TEST_F(ContestManagerTest, AnUpdateTagsTheExistingPhotoAndSpeaksOnlyOfAFailure)
{
    // The address carries the photo's main id, set to 77 below.
    const QString path = QStringLiteral("/photos/update/77.json");
    // Captured by reference, so flipping it later changes the answer without a new route.
    bool refuse = false;
    service.Route("POST", path, [&](const FakeRequest&) {
        return refuse ? FakeAnswer::Json({{"status", "error"}, {"message", "Not yours"}})
                      : FakeAnswer::Json({{"status", "success"}, {"message", "Updated"}});
    });
    auto photo = std::make_shared<Photo>();
    photo->set_mainId(QStringLiteral("77"));

    Run(ContestManager::Instance()->Update(photo, QStringLiteral("abc")));
    ASSERT_EQ(service.RequestCount(path), 1);
    const FakeRequest sent = service.RequestsTo(path).last();
    // Compared in order and in full: an update sends no timestamp, type or file, and its title is
    // empty, where a new entry's title is "#abc".
    EXPECT_EQ(sent.FormFields(), (QList<QPair<QString, QString>>{{"tags", "abc"},
                                                                {"title", ""},
                                                                {"desc", ""},
                                                                {"itemCategory", "photo"},
                                                                {"is_public", "1"},
                                                                {"is_mature", "0"}}));
    // The condition never holds, so this pumps for the full 300 ms and gives an unwanted message
    // time to appear.
    PumpShellUntil([] { return false; }, 300);
    EXPECT_TRUE(Messages().isEmpty());

    refuse = true;
    Run(ContestManager::Instance()->Update(photo, QStringLiteral("abc")));
    ASSERT_TRUE(PumpShellUntil([&] { return !Messages().isEmpty(); }, Quorbel::Testing::BusyMachineMs));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Not yours")});
}

} // namespace
} // namespace Quorbel::Social
