#pragma once

#include "api/tests/client/ClientFixture.h"
#include "api/tests/support/FakePublishing.h"
#include "shell/popups/MessagePopup.h"
#include "shell/tests/window/ShellTestApp.h"
#include "social/share/ShareBase.h"
#include "social/signin/LoginPage.h"
#include "social/signin/LoginPopup.h"
#include "social/signin/RegisterPage.h"
#include "tests/support/QuorbelHomeGuard.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

namespace Quorbel::Social {

using namespace Quorbel::Testing;

// The program's shell with its own sign-in gate, the test's client over the
// community fake (publishing routes added) as the session, and a small
// picture to publish in the test's home.
class CommunityShellFixture : public ClientFixture {
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        Merovant::SetConnectivityProbe([] { return true; });
        launched = std::make_unique<LaunchedApp>();
        LoginPage::RegisterPageType();
        RegisterPage::RegisterPageType();
        // The program's own client installs itself as the session on first
        // use (the shell's pages reach it); made first, so that the test's
        // client over the fake is the session the popup and the gate see.
        Merovant::Instance();
        client = NewClient();
        ISignInGate::SetCurrent(LoginPopup::Gate());
        FakePublishing::AddRoutes(service);
        picture = QDir(CurrentQuorbelHome()).filePath(QStringLiteral("edited.png"));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(picture, "PNG"));
        ShareBase::UploadPhotoPipe.Clear();
    }

    void TearDown() override
    {
        ShareBase::UploadPhotoPipe.Clear();
        ISignInGate::SetCurrent(nullptr);
        Merovant::SetConnectivityProbe({});
        launched.reset();
        ClientFixture::TearDown();
    }

    // The service's tag suggestions: the tags that start with the asked one.
    void ServeTagSuggestions(const QStringList& tags)
    {
        service.Route("GET", QStringLiteral("/tags/suggestions.json"), [tags](const FakeRequest& request) {
            nlohmann::json found = nlohmann::json::array();
            for (const QString& tag : tags)
                if (tag.startsWith(request.QueryValue(QStringLiteral("tag"))))
                    found.push_back({{"tag", tag.toStdString()}});
            return FakeAnswer::Json({{"status", "success"}, {"response", found}});
        });
    }

    void SignIn() { Run(client->SignInAsync(NetworkType::Site, FakeSignIn::UserName, FakeSignIn::Password)); }

    // The texts of the message boxes on screen.
    QStringList Messages() const
    {
        QStringList texts;
        for (MessagePopup* message : launched->app->Window()->findChildren<MessagePopup*>())
            texts << message->Text();
        return texts;
    }

    // A click on a check box's own box, where a user taps it.
    static void Flip(QCheckBox* toggle) { QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(8, toggle->height() / 2)); }

    static void Type(QPlainTextEdit* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClicks(box, text);
    }

    static QStringList PartNames(const FakeRequest& request)
    {
        QStringList names;
        for (const FakeFormPart& part : request.MultipartParts())
            names << QString::fromUtf8(part.Disposition).section(QStringLiteral("name=\""), 1).section(u'"', 0, 0);
        return names;
    }

    static QString Part(const FakeRequest& request, const QString& name)
    {
        for (const FakeFormPart& part : request.MultipartParts())
            if (QString::fromUtf8(part.Disposition).contains(QStringLiteral("name=\"%1\"").arg(name)))
                return QString::fromUtf8(part.Body);
        return {};
    }

    std::unique_ptr<LaunchedApp> launched;
    std::shared_ptr<Merovant> client;
    QString picture;
};

} // namespace Quorbel::Social
