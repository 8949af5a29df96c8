/*
 * Runs the share popup in a launched shell against a local HTTP server and checks what reaches the
 * clipboard, the Facebook page, the saved file and the desktop. SetUp starts each test signed out
 * and maps the popup's Facebook page type to a recording page. A test usually builds a photo
 * record with CommunityPhoto, passes it to Open, which waits for the download to end, then clicks
 * buttons. Tests of the state before the download call Show directly with the slow address. File
 * hashes show that the popup works on copies and leaves the image cache's file unchanged.
 */
#include "export/tests/ExportTestSupport.h"

#include "api/records/community/Photo.h"
#include "api/tests/functions/SignedInSession.h"
#include "api/users/SimpleUser.h"
#include "api/users/User.h"
#include "core/files/WFileParameter.h"
#include "core/imaging/ImageEncoder.h"
#include "core/net/ImageDownloader.h"
#include "core/tests/support/HeldPort.h"
#include "core/tests/support/LocalHttpServer.h"
#include "import/chooser/OriginRecord.h"
#include "import/chooser/PictureMetadata.h"
#include "export/ShareFromPBPopup.h"
#include "platform/ui/PageRegistry.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"
#include "shell/popups/PopupFrame.h"
#include "foundation/settings/LocalStorageManager.h"
#include "texts/AppResources.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QPushButton>

namespace Quorbel {
namespace {

using Testing::Bytes;
using Testing::FilesIn;

using Testing::PumpShell;
using Testing::PumpShellUntil;

// The page the share popup opens for Facebook, keeping what it was given.
class RecordingFacebookPage final : public BasePage {
public:
    // Static because the page is created through the registry and the tests hold no pointer to it.
    // It outlives a test, so SetUp empties it.
    static inline QList<QVariantMap> Received;

protected:
    void LoadState(LoadStateEventArgs& e) override { Received.append(e.NavigationParameter.toMap()); }
};

// The share popup over the launched shell: a community photo served from a
// local server, the viewer chosen by the test, the export services of the
// fixture (network, save dialog, clock, desktop).
class ShareFromPBPopupTest : public Testing::ExportFixture {
protected:
    void SetUp() override
    {
        ExportFixture::SetUp();
        session.emplace(nullptr);
        // The share link is this host, then /i/ and the photo's mainId, so the tests can compare
        // it literally.
        LocalStorageManager::SetValue(ShareFromPBPopup::WebHostKey, SettingValue(QStringLiteral("pics.example")));
        server.Serve(QStringLiteral("/full.jpg"), {200, photoBytes});
        server.Serve(QStringLiteral("/slow.jpg"), {200, photoBytes, true, -1, false, 4000});
        // Registered under the popup's own page type, so its navigation lands on the recording
        // page.
        Platform::PageRegistry::Register<RecordingFacebookPage>(ShareFromPBPopup::FacebookPageType);
        RecordingFacebookPage::Received.clear();
    }

    void TearDown() override
    {
        // The session was made after the base fixture was set up, so it goes first.
        session.reset();
        ExportFixture::TearDown();
    }

    // A null ownerId leaves the record without a user, and an empty tag list leaves the tags
    // unset. The type is written Quorbel::Photo since plain Photo, as in Photo(90, 60) below,
    // makes a picture here.
    std::shared_ptr<Quorbel::Photo> CommunityPhoto(const QString& ownerId, QStringList tags = {},
                                          const QString& path = QStringLiteral("/full.jpg")) const
    {
        auto photo = std::make_shared<Quorbel::Photo>();
        photo->set_mainId(QStringLiteral("own-7"));
        photo->set_url(QUrl(server.Url(path)));
        if (!tags.isEmpty())
            photo->set_tags(tags);
        if (!ownerId.isNull()) {
            auto owner = std::make_shared<SimpleUser>();
            owner->set_id(ownerId);
            owner->set_username(QStringLiteral("u"));
            photo->set_user(owner);
        }
        return photo;
    }

    void SignInAs(const QString& id)
    {
        session.reset();
        session.emplace(Testing::MakeUser(id, QStringLiteral("viewer")));
    }

    // Shows the popup and waits for its download to end.
    QPointer<ShareFromPBPopup> Open(std::shared_ptr<Quorbel::Photo> photo)
    {
        // QPointer turns null when the popup is deleted, so the wait below also ends for a popup
        // that goes away by itself. The checks are EXPECT because ASSERT cannot be used in a
        // function that returns a value; callers assert the result before using it.
        QPointer<ShareFromPBPopup> popup = ShareFromPBPopup::Show(std::move(photo));
        EXPECT_TRUE(popup);
        // The download also counts as finished after a failure or for a null photo, so a caller
        // that needs the picture must check SourceImageFile too.
        EXPECT_TRUE(PumpShellUntil([&] { return !popup || popup->IsDownloadFinished(); }, 5000));
        PumpShell();
        return popup;
    }

    static void Close(ShareFromPBPopup* popup)
    {
        if (!popup)
            return;
        // Set before Close so that no closing animation is left running when the next popup opens.
        popup->closeWithoutAnimation = true;
        popup->Close();
        PumpShell();
    }

    static QStringList Offered(const ShareFromPBPopup& popup)
    {
        // Names come out in this fixed order, which expected lists must follow. isHidden asks only
        // about the button itself, whereas isVisible would also depend on its parents.
        // WallPaperBtnPhone is included although no case expects it, so showing it makes a
        // comparison fail.
        QStringList names;
        for (const QPushButton* button : {popup.OtherBtn, popup.FacebookBtn, popup.LockScreenBtn,
                                          popup.WallPaperBtnPhone, popup.WallpaperBtn, popup.SaveBtn})
            if (!button->isHidden())
                names << button->objectName();
        return names;
    }

    // The image cache's file of the photo (downloaded first when absent).
    QString CachedPath() const
    {
        const std::optional<IO::WFile> cached =
            Testing::Settle(ImageCache::ImageDownloader::PrefetchImageAsync(server.Url(QStringLiteral("/full.jpg")))).Value();
        EXPECT_TRUE(cached);
        return cached ? cached->FileFullPath() : QString();
    }

    // Fields are built in the order they are declared: photoBytes encodes picture, so picture must
    // stay above it.
    QImage picture = Photo(90, 60);
    QByteArray photoBytes = Imaging::ImageEncoder::EncodeJpeg(picture);
    Testing::LocalHttpServer server;
    std::optional<Testing::SignedInSession> session;
};

// The lock screen, wallpaper and save buttons are offered to the owner, and to anyone when the
// photo is tagged ReWorkable, has no owner record or is null. For example, the viewer "other" gets
// two buttons for a photo of "me", but all five once the tag is there.
TEST_F(ShareFromPBPopupTest, TheViewerAndTheDeviceDecideWhichDestinationsAreOffered)
{
    const QStringList all{"OtherBtn", "FacebookBtn", "LockScreenBtn", "WallpaperBtn", "SaveBtn"};
    // Another's work goes out by its link only: the picture's own destinations are not offered.
    const QStringList linkOnly{"OtherBtn", "FacebookBtn"};
    struct Case {
        const char* name;
        QString signedIn; // null: nobody
        QString owner;    // null: no owner record
        QStringList tags;
        bool nullPhoto;
        QStringList offered;
    } const cases[] = {
        {"the owner", "me", "me", {}, false, all},
        {"another viewer", "other", "me", {}, false, linkOnly},
        {"signed out", {}, "me", {}, false, linkOnly},
        {"a reworkable photo, another viewer", "other", "me", {"ReWorkable"}, false, all},
        {"no owner record", "other", {}, {}, false, all},
        {"a null photo", "other", {}, {}, true, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.reset();
        // A fresh signed-out session keeps the user of one row from carrying over to the next.
        session.emplace(nullptr);
        if (!c.signedIn.isNull())
            SignInAs(c.signedIn);
        const QPointer<ShareFromPBPopup> popup = Open(c.nullPhoto ? nullptr : CommunityPhoto(c.owner, c.tags));
        ASSERT_TRUE(popup);
        EXPECT_EQ(Offered(*popup).join(",").toStdString(), c.offered.join(",").toStdString());
        // The name comes from the photo's owner, not from the viewer: username u gives @u.
        EXPECT_EQ(popup->UserName, c.owner.isNull() ? QString() : QStringLiteral("@u"));
        EXPECT_EQ(popup->SourceImageFile.has_value(), !c.nullPhoto);
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
        Close(popup);
    }
}

// Both rows carry the origin orig-3, so the tag decides on the credit: REWORKABLE matches in spite
// of its letter case and yields the id with a comma after it, while sea yields nothing. The link
// uses the photo's own id in both.
TEST_F(ShareFromPBPopupTest, AReworkablePhotoCreditsItsOriginOnAPrivateCopyAndTheLinkKeepsItsOwnId)
{
    struct Case {
        const char* name;
        QStringList tags;
        QString message;
        QString origins; // null: no credit
    } const cases[] = {
        {"tag in other letter case", {"sea", "REWORKABLE"}, {}, QStringLiteral("orig-3,")},
        {"neither", {"sea"}, QStringLiteral("plain"), QString()},
    };
    const QString cachedPath = CachedPath();
    const QByteArray cached = Hash(cachedPath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<Quorbel::Photo> photo = CommunityPhoto(QStringLiteral("me"), c.tags);
        photo->set_message(c.message);
        auto origin = std::make_shared<Quorbel::Photo>();
        origin->set_mainId(QStringLiteral("orig-3"));
        photo->set_origin(origin);
        const QPointer<ShareFromPBPopup> popup = Open(photo);
        // Nobody is signed in here, yet the picture is downloaded all the same; the viewer affects
        // the buttons offered.
        ASSERT_TRUE(popup && popup->SourceImageFile);
        EXPECT_EQ(popup->ID, QStringLiteral("own-7"));
        EXPECT_EQ(popup->ShareURL(), QStringLiteral("https://pics.example/i/own-7"));
        EXPECT_EQ(popup->SourceImageFile->OriginSources.isEmpty(), c.origins.isNull());
        if (!c.origins.isNull()) {
            EXPECT_EQ(popup->SourceImageFile->OriginSources, c.origins);
        }
        // Another path with the same bytes: the popup has its own copy, and the credit sits on the
        // WFile object without changing the file's content.
        EXPECT_NE(popup->SourceImageFile->FileFullPath(), cachedPath);
        EXPECT_EQ(Hash(popup->SourceImageFile->FileFullPath()), cached);
        Close(popup);
    }
    EXPECT_EQ(Hash(cachedPath), cached);
}

TEST_F(ShareFromPBPopupTest, OtherProgramsGetTheLinkAsTextOnceThePictureIsThereAndNothingAfterTheClose)
{
    const QPointer<ShareFromPBPopup> early = ShareFromPBPopup::Show(
        CommunityPhoto(QStringLiteral("me"), {}, QStringLiteral("/slow.jpg")));
    ASSERT_TRUE(early);
    // Show returns without waiting, so this click comes before the slow download has ended.
    early->OtherBtn->click();
    PumpShell();
    EXPECT_EQ(Messages(), QStringList{AppResources::error_message_network()});
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(Testing::Settle(Platform::ShareContract::ForCurrentView().ShowShareUIAsync()).Value(),
              Platform::ShareResult::NothingToShare);
    Close(early);

    const QPointer<ShareFromPBPopup> popup = Open(CommunityPhoto(QStringLiteral("me")));
    ASSERT_TRUE(popup);
    for (int press = 0; press < 2; ++press) {
        // Emptied before each press, so the text found must come from that press. The second round
        // proves that the button works more than once.
        QGuiApplication::clipboard()->clear();
        popup->OtherBtn->click();
        ASSERT_TRUE(PumpShellUntil([&] { return popup->OtherBtn->isEnabled(); }));
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->text(), QStringLiteral("Check out what @u made with #Quorbel https://pics.example/i/own-7"));
        EXPECT_FALSE(data->hasUrls());
        EXPECT_FALSE(data->hasImage());
    }
    EXPECT_TRUE(packages.empty()) << "no program is handed the picture";
    // Closed, even before the popup has gone, it fills no other share.
    popup->closeWithoutAnimation = true;
    // The Close helper is not used here because it pumps the shell, and the share must be asked
    // for directly after the close.
    popup->Close();
    EXPECT_EQ(Testing::Settle(Platform::ShareContract::ForCurrentView().ShowShareUIAsync()).Value(),
              Platform::ShareResult::NothingToShare);
}

// A picture that does not come says why: refused, failed, or no connection.
TEST_F(ShareFromPBPopupTest, APictureThatDoesNotComeSaysWhy)
{
    // A 404 counts as refused, a 500 as failed, and a connection that cannot be made as no
    // network. The bodies of the answers must not show up in the message.
    server.Serve(QStringLiteral("/gone.jpg"), {404, QByteArray("not here")});
    server.Serve(QStringLiteral("/broken.jpg"), {500, QByteArray("<html><body>oops</body></html>")});
    const Testing::HeldPort closed;
    const QUrl nowhere = closed.Url(QStringLiteral("/photo.jpg"));
    const struct {
        QUrl address;
        QString shown;
    } cases[] = {
        {server.Url(QStringLiteral("/gone.jpg")), AppResources::error_service_refused()},
        {server.Url(QStringLiteral("/broken.jpg")), AppResources::error_service_failed()},
        {nowhere, AppResources::no_network()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toString().toStdString());
        // The check below compares the whole message list, so one left from the previous row would
        // make it fail.
        DismissMessages();
        const std::shared_ptr<Quorbel::Photo> photo = CommunityPhoto(QStringLiteral("me"));
        photo->set_url(c.address);
        const QPointer<ShareFromPBPopup> popup = Open(photo);
        ASSERT_TRUE(popup);
        EXPECT_EQ(Messages(), QStringList{c.shown});
        Close(popup);
    }
}

TEST_F(ShareFromPBPopupTest, FacebookOpensItsPageWithThePictureTheLinkAndTheNameAndClosesThePopup)
{
    internet = false;
    const QPointer<ShareFromPBPopup> offline = Open(CommunityPhoto(QStringLiteral("me")));
    ASSERT_TRUE(offline);
    offline->FacebookBtn->click();
    // Nothing signals that a page did not open, so the shell is pumped for a while before the
    // check.
    PumpShell(100);
    EXPECT_TRUE(RecordingFacebookPage::Received.isEmpty());
    EXPECT_TRUE(offline && offline->IsOpen());
    Close(offline);

    internet = true;
    const QPointer<ShareFromPBPopup> popup = Open(CommunityPhoto(QStringLiteral("me")));
    ASSERT_TRUE(popup && popup->SourceImageFile);
    // Copied now, because the popup that holds it goes away once the page has opened.
    const IO::WFile downloaded = *popup->SourceImageFile;
    popup->FacebookBtn->click();
    ASSERT_TRUE(PumpShellUntil([] { return !RecordingFacebookPage::Received.isEmpty(); }));
    const QVariantMap received = RecordingFacebookPage::Received.front();
    // A QVariantMap keeps its keys sorted, so this order is reliable, and an extra key would fail
    // the comparison.
    EXPECT_EQ(received.keys(), (QStringList{"ImageFile", "ImgUri", "UserName"}));
    const IO::WFile handed = IO::WFileParameter::FromParameter(received.value("ImageFile"));
    EXPECT_EQ(handed.FileFullPath(), downloaded.FileFullPath());
    EXPECT_EQ(handed.OriginSources, downloaded.OriginSources);
    EXPECT_EQ(received.value("ImgUri").toString(), QStringLiteral("https://pics.example/i/own-7"));
    EXPECT_EQ(received.value("UserName").toString(), QStringLiteral("@u"));
    EXPECT_TRUE(PumpShellUntil([&] { return !popup; }));
    auto* const frame = qobject_cast<PopupFrame*>(app.Presenter().TopElement());
    ASSERT_TRUE(frame);
    // The frame holding the page is saved with the session: its parameters
    // are plain values.
    EXPECT_NO_THROW(frame->GetNavigationState());
}

// The extension chosen in the dialog decides the format, and each file keeps the 90 by 60 size. A
// JPEG carries the origin list, a line break and the word photo in its DateTimeOriginal field; PNG
// and BMP carry nothing there.
TEST_F(ShareFromPBPopupTest, SavingEncodesFromThePixelsWithTheOriginRecordOnlyInAJpeg)
{
    // A fixed clock makes the suggested name predictable. The day is written before the month, so
    // 9 November 2017 gives 2017-09-11.
    ExportControl::Services().Now = [] { return QDateTime(QDate(2017, 11, 9), QTime(8, 5, 3)); };
    const QString cachedPath = CachedPath();
    const QByteArray cached = Hash(cachedPath);
    const QPointer<ShareFromPBPopup> popup = Open(CommunityPhoto(QStringLiteral("me")));
    ASSERT_TRUE(popup && popup->SourceImageFile);
    // Set by hand, since an untagged photo brings no credit and the JPEG row needs one to look
    // for.
    popup->SourceImageFile->OriginSources = QStringLiteral("p0,p9,");
    QDir().mkpath(Pictures());

    struct Case {
        QString name;
        QString chosen;
        bool jpeg;
        const char* format;
    } const cases[] = {
        {"a.jpeg", ".jpeg", true, "jpeg"},
        {"b.png", ".png", false, "png"},
        {"c.bmp", ".bmp", false, "bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString target = QDir(Pictures()).filePath(c.name);
        // A longer file was there before: none of its bytes may stay.
        {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(4 << 20, 'x'));
        }
        dialog->Answer = PickedSaveFile{target, c.chosen};
        // Nobody is signed in, so this button is hidden, but click works on an enabled button
        // whether or not it is shown.
        popup->SaveBtn->click();
        // The old file has 4 << 20, that is 4,194,304 bytes, while 90 by 60 pixels at four bytes
        // each need 21,600 plus headers. A smaller size therefore shows that the save has reached
        // the file.
        ASSERT_TRUE(PumpShellUntil([&] { return QFileInfo(target).size() < (4 << 20); }, 5000));
        PumpShell();
        EXPECT_EQ(dialog->Types, DeviceSave::FileTypes(false));
        EXPECT_EQ(dialog->SuggestedName, QStringLiteral("2017-09-11--08-05-03"));
        EXPECT_EQ(QImageReader(target).format(), c.format);
        EXPECT_EQ(QImageReader(target).size(), picture.size());
        EXPECT_FALSE(Bytes(target).contains(QByteArray(64, 'x')));
        const std::optional<QString> stored = Controls::PictureMetadata::ReadDateTimeOriginal(Bytes(target));
        if (c.jpeg) {
            ASSERT_TRUE(stored.has_value());
            EXPECT_EQ(*stored, QStringLiteral("p0,p9,\nphoto"));
        } else {
            EXPECT_FALSE(stored.has_value());
        }
        // One message at a time, and the same words are not shown twice at once.
        EXPECT_EQ(Messages(), QStringList{"Saved"});
        DismissMessages();
    }

    const QStringList before = FilesIn(Pictures());
    // No answer stands for a cancelled dialog. There is no event to wait for, so the shell is
    // pumped for a while before the folder is compared.
    dialog->Answer.reset();
    popup->SaveBtn->click();
    PumpShell(200);
    EXPECT_EQ(FilesIn(Pictures()), before);
    EXPECT_TRUE(Messages().isEmpty()) << "a cancelled save says nothing";
    EXPECT_EQ(Hash(cachedPath), cached);
    Close(popup);
}

TEST_F(ShareFromPBPopupTest, LockScreenAndWallpaperGetANewCopyEachAndAreEnabledAfterwards)
{
    // Before the download the wallpaper fails at once and the desktop is
    // never asked; the button is never disabled.
    const QPointer<ShareFromPBPopup> early = ShareFromPBPopup::Show(
        CommunityPhoto(QStringLiteral("me"), {}, QStringLiteral("/slow.jpg")));
    ASSERT_TRUE(early);
    early->WallpaperBtn->click();
    // Nothing is pumped after the click, so the failure message must already be there when click
    // returns.
    EXPECT_TRUE(early->WallpaperBtn->isEnabled());
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Failed to set image as a wallpaper")});
    EXPECT_TRUE(runner->Runs.empty());
    Close(early);
    DismissMessages();

    const QPointer<ShareFromPBPopup> popup = Open(CommunityPhoto(QStringLiteral("me")));
    ASSERT_TRUE(popup && popup->SourceImageFile);
    // The hash is computed before the helper starts, so it describes the picture as it was before
    // either button is pressed.
    ExpectACopyPerDesktopAttempt(popup->WallpaperBtn, popup->LockScreenBtn,
                                 Hash(popup->SourceImageFile->FileFullPath()));
    for (QPushButton* button : {popup->OtherBtn, popup->FacebookBtn, popup->LockScreenBtn, popup->WallpaperBtn,
                                popup->SaveBtn})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    Close(popup);
}

} // namespace
} // namespace Quorbel
