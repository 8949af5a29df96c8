/*
 * Runs the four avatar and cover operations against a fake service and compares what was sent with
 * what the account then holds. One table of operations drives both tests, so uploads and clears
 * pass through the same loop. After an operation the picture addresses are read twice, from the
 * client's user in memory and from the user file, because a change has to reach both and a failure
 * neither. The message boxes outlast an operation, so each round closes its own before the next
 * begins.
 */
#include "social/profile/UploadDataManager.h"

#include "api/answers/FailureText.h"
#include "api/client/ClientDefaults.h"
#include "api/secrets/InMemoryKeyring.h"
#include "api/tests/support/FakeProfiles.h"
#include "api/users/SignedInUserFile.h"
#include "api/users/User.h"
#include "home/tests/HomePageFixture.h"
#include "social/tests/profile/ShownMessages.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <functional>

namespace Quorbel::Testing {
namespace {

// The avatar and cover operations signed in on the fake service, whose
// record of the own account keeps what they send; the popups show in the
// launched program's window.
class UploadDataManagerTest : public HomePageFixture {
protected:
    void SetUp() override
    {
        HomePageFixture::SetUp();
        FakeProfiles::AddRoutes(service);
        SignIn();
        LaunchHome();
        // A real PNG is written because the upload test compares the bytes that were sent with the
        // bytes of this file.
        const QString path = QDir(CurrentQuorbelHome()).filePath(QStringLiteral("picture.png"));
        QImage image(16, 12, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        ASSERT_TRUE(image.save(path));
        file = IO::WFile(path);
    }

    QStringList Messages() const { return ShownMessages(app->Window()); }

    // The own account as the user file on disk holds it.
    static std::shared_ptr<User> SavedUser()
    {
        // Each call reads the file again through a new reader, so the result shows what was saved
        // and not what the client still has in memory.
        return Settle(SignedInUserFile(std::make_shared<InMemoryKeyring>()).ReadAsync()).Value();
    }

    IO::WFile file;
};

// Which picture an operation changes: the avatar lives in "photo" (with the
// size the client adds), the cover in "cover".
struct Operation {
    const char* name;
    // The file comes by value, so an upload can move it on to the manager while the fixture's own
    // stays usable for the next operation. The clears ignore it.
    std::function<QCoro::Task<bool>(IO::WFile)> run;
    bool isCover;
    bool uploads;
};

// Called with the flag negated it gives the other picture, which is how the first test finds the
// address that must stay.
QString Held(const User& user, bool isCover) { return isCover ? user.cover() : user.HeldPhoto(); }

const QList<Operation>& Operations()
{
    static const QList<Operation> operations{
        {"upload avatar", [](IO::WFile file) { return UploadDataManager::Instance().UploadAvatarAsync(std::move(file)); },
         false, true},
        {"upload cover", [](IO::WFile file) { return UploadDataManager::Instance().UploadCoverAsync(std::move(file)); },
         true, true},
        {"remove avatar", [](IO::WFile) { return UploadDataManager::Instance().RemoveAvatarAsync(); }, false, false},
        {"remove cover", [](IO::WFile) { return UploadDataManager::Instance().RemoveCoverAsync(); }, true, false},
    };
    return operations;
}

TEST_F(UploadDataManagerTest, EachPictureIsSentUnderItsOwnNameAndKeptInTheUserAndItsFile)
{
    for (const Operation& operation : Operations()) {
        SCOPED_TRACE(operation.name);
        const QString path = operation.uploads ? operation.isCover ? QStringLiteral("/users/cover/add.json")
                                                                   : QStringLiteral("/users/photo/add.json")
                                               : QStringLiteral("/users/update.json");
        const QString title = operation.isCover ? QStringLiteral("cover") : QStringLiteral("Avatar");
        // Both clears post to /users/update.json, so the second of them starts from a count that
        // is already above zero. Only the rise by one is checked.
        const int before = service.RequestCount(path);
        // Something to replace or clear, distinct from what comes back.
        client->GetCurrentUser()->set_cover(QStringLiteral("https://img.example/old-cover.png"));
        client->GetCurrentUser()->set_photo(QStringLiteral("https://img.example/old-photo.png"));
        const QString otherBefore = Held(*client->GetCurrentUser(), !operation.isCover);

        ASSERT_TRUE(Settle(operation.run(file)).Value());
        ASSERT_EQ(service.RequestCount(path), before + 1);
        const FakeRequest sent = service.RequestsTo(path).last();
        QString expected;
        if (operation.uploads) {
            // The title leads, the file comes last, and the text of the part just before the file
            // is the stem of its name: "abc" there requires the filename "abc_uploadimage.png".
            const QList<FakeFormPart> parts = sent.MultipartParts();
            ASSERT_EQ(parts.size(), 7);
            EXPECT_TRUE(parts[0].Disposition.contains("name=\"title\""));
            EXPECT_EQ(QString::fromUtf8(parts[0].Body), title);
            EXPECT_TRUE(parts[6].Disposition.contains("filename=\"" + parts[5].Body + "_uploadimage.png\""));
            QFile picture(file.FilePath());
            ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
            EXPECT_EQ(parts[6].Body, picture.readAll()) << "the file's bytes as they are";
            // Where the service answered that it keeps the picture.
            expected = service.Url(operation.isCover ? QStringLiteral("/uploads/cover-") : QStringLiteral("/uploads/avatar-"))
                           .toString();
            EXPECT_TRUE(Messages().contains(QStringLiteral("Success")));
        } else {
            // A clear sends one space, not an empty value, in the field of its picture. The lists
            // are compared in order, so a field that is added, missing or moved fails here too.
            EXPECT_EQ(sent.FormFields(), (QList<QPair<QString, QString>>{{"title", title},
                                                                         {"desc", ""},
                                                                         {"itemCategory", "photo"},
                                                                         {"is_public", "1"},
                                                                         {"is_mature", "0"},
                                                                         {operation.isCover ? "cover" : "photo", " "}}));
            // The two clears end differently: the cover becomes empty, while the avatar falls back
            // to the default address.
            expected = operation.isCover ? QString() : ClientDefaults::Current().DefaultAvatar;
            EXPECT_TRUE(Messages().isEmpty()) << "a clear shows no popup";
        }
        const std::shared_ptr<User> saved = SavedUser();
        ASSERT_TRUE(saved);
        for (const User* const user : {client->GetCurrentUser().get(), saved.get()}) {
            const QString held = Held(*user, operation.isCover);
            // Any text starts with an empty string, so the prefix check below would pass for a
            // cover that was not cleared. That case needs the exact comparison; the others allow
            // for what follows the expected start of the address.
            if (operation.isCover && !operation.uploads)
                EXPECT_EQ(held, expected);
            else
                EXPECT_TRUE(held.startsWith(expected)) << held.toStdString();
            EXPECT_EQ(Held(*user, !operation.isCover), otherBefore) << "the other picture stays";
        }
        // The clears come after the uploads in the table and expect no popup, so the "Success"
        // boxes of the uploads must be gone by then.
        CloseShownMessages(app->Window());
    }
}

TEST_F(UploadDataManagerTest, AFailureShowsOnePopupAndLeavesBothPicturesAsTheyWere)
{
    // The three routes below refer to this variable instead of copying it. Assigning to it changes
    // what they answer from the next request on, without registering them again, and it has to
    // live as long as they are used.
    FakeAnswer answer = FakeAnswer::Drop();
    for (const char* path : {"/users/photo/add.json", "/users/cover/add.json", "/users/update.json"})
        service.Route("POST", QString::fromLatin1(path), [&answer](const FakeRequest&) { return answer; });
    struct Failure {
        const char* name;
        FakeAnswer answer;
        QString message;
        bool uploadsOnly;
    };
    const QList<Failure> failures{
        {"no answer", FakeAnswer::Drop(), FailureText::ChangeMayHaveBeenMade(), false},
        {"refused", FakeAnswer::Json({{"status", "error"}, {"message", "Too large."}}, 400), "Too large.", false},
        {"turned down", FakeAnswer::Json({{"status", "error"}, {"message", "Not now."}}), "Not now.", false},
        {"the service fails", *FakeCommunityService::FailureOf(QStringLiteral("500")), FailureText::ServiceFailed(),
         false},
        {"unreadable", *FakeCommunityService::FailureOf(QStringLiteral("garbage")), FailureText::Unreadable(), false},
        // An upload counts only with the picture's address.
        {"no address", FakeAnswer::Json({{"status", "success"}, {"message", "Not an image."}}), "Not an image.", true},
    };
    client->GetCurrentUser()->set_cover(QStringLiteral("https://img.example/old-cover.png"));
    client->GetCurrentUser()->set_photo(QStringLiteral("https://img.example/old-photo.png"));
    // The file must hold the old addresses before the first failure, or the comparison with the
    // saved user would not show whether a failed operation had written to it.
    Settle(client->SaveUserDataAsync(client->GetCurrentUser()));
    const QString cover = client->GetCurrentUser()->cover();
    // The expected values are read back from the user rather than taken from the literals above,
    // so they are in the form that HeldPhoto gives.
    const QString photo = client->GetCurrentUser()->HeldPhoto();
    for (const Failure& failure : failures) {
        // Five failures meet all four operations and the sixth only the two uploads, which makes 5
        // * 4 + 2 = 22 rounds.
        for (const Operation& operation : Operations()) {
            if (failure.uploadsOnly && !operation.uploads)
                continue;
            SCOPED_TRACE(std::string(failure.name) + ", " + operation.name);
            answer = failure.answer;
            EXPECT_FALSE(Settle(operation.run(file)).Value());
            // Leaves time for a second popup to appear, so that the comparison with a list of one
            // text really proves there is just one.
            PumpShortly();
            EXPECT_EQ(Messages(), QStringList{failure.message});
            for (const std::shared_ptr<User>& user : {client->GetCurrentUser(), SavedUser()}) {
                ASSERT_TRUE(user);
                EXPECT_EQ(user->cover(), cover);
                EXPECT_EQ(user->HeldPhoto(), photo);
            }
            CloseShownMessages(app->Window());
        }
    }
}

} // namespace
} // namespace Quorbel::Testing
