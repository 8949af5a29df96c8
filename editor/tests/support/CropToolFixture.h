/*
 * Sets up a test of the crop pages inside a launched shell with no outside service or user input.
 * SetUp registers the editor and its crop pages, puts a fake request session and a signed-in user
 * in place, and routes uploads to a local service whose answer the test picks through uploadFails.
 * A test then writes a picture, opens it in the editor, sends mouse events to the shown page and
 * reads back the upload count, messages and questions. TearDown clears the hooks and the user
 * pointer that refer to the fixture, since these are reached statically and would outlast it.
 */
#pragma once

#include "api/client/Merovant.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "api/users/IUserSession.h"
#include "api/users/User.h"
#include "resources/StickersResourceManager.h"
#include "editor/core/Editor.h"
#include "editor/core/EditorComponent.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/toolpages/FreeCrop.h"
#include "editor/toolpages/ShapeBorder.h"
#include "editor/toolpages/ShapeCrop.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "platform/ui/PageRegistry.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

namespace Quorbel::Editor::Testing {

// A signed-in user for the sticker uploads.
class SignedInSession final : public IUserSession {
public:
    SignedInSession()
    {
        // The key equals the UserKey that SetUp gives the request session, so both describe the
        // same user.
        user = std::make_shared<User>();
        user->set_id(QStringLiteral("u-1"));
        user->key = QStringLiteral("key-1");
    }
    bool IsRegistered() const override { return true; }
    std::shared_ptr<User> SignedInUser() const override { return user; }
    QString DefaultAvatarUrl() const override { return {}; }
    void StartSaveUserData(std::shared_ptr<User>) override {}
    std::shared_ptr<User> user;
};

// A picture whose every pixel differs from its neighbours.
inline QImage Sample(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // A step right moves red by 37 and a step down moves green by 53, both modulo 256, so adjacent
    // pixels can't match: at x = 7 red is 259 % 256 = 3, after 222 at x = 6.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, (x + y) % 256));
    return image;
}

// A press, move or release of the left button, sent to the widget.
inline void Mouse(QWidget* target, QEvent::Type type, QPointF position, Qt::MouseButtons buttons)
{
    // Qt names no button as the cause of a move; the buttons still held travel in the separate
    // buttons argument, which the caller must pass.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, position, target->mapToGlobal(position), button, buttons, Qt::NoModifier);
    // sendEvent delivers before it returns, so the event can live on the stack.
    QCoreApplication::sendEvent(target, &event);
}

inline IO::WFile WritePicture(const QImage& image, const QString& name)
{
    IO::WFile file(QStringLiteral("Temp/") + name);
    // QImage::save doesn't create missing folders.
    QDir().mkpath(QFileInfo(file.FileFullPath()).absolutePath());
    EXPECT_TRUE(image.save(file.FileFullPath(), "PNG"));
    return file;
}

// The editor with the crop tools on the root frame, the sticker service on
// 127.0.0.1 and the discard question answered by the test.
class CropToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The packaged outlines, read where the build keeps them.
        qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
        Platform::PageRegistry::Register<Editor>("Editor");
        Platform::PageRegistry::Register<FreeCrop>("FreeCrop");
        Platform::PageRegistry::Register<ShapeCrop>("ShapeCrop");
        Platform::PageRegistry::Register<ShapeBorder>("ShapeBorder");
        // The client installs its own session when first asked for; it is
        // asked now, so that the test's session lies over it.
        Merovant::Instance();
        session->BaseAddress = service.BaseUrl();
        session->Registered = true;
        session->UserKey = QStringLiteral("key-1");
        installed = Quorbel::Testing::FakeRequestSession::Install(session);
        IUserSession::SetCurrent(&users);
        Resources::StickersResourceManager::Instance().ShowSavedMessage = [](const QString&) {};
        // The flag is read at each request, so a test may set uploadFails after SetUp has run.
        service.Route("POST", "/photos/add.json", [this](const Quorbel::Testing::FakeRequest&) {
            return uploadFails ? Quorbel::Testing::FakeAnswer::Drop()
                               : Quorbel::Testing::FakeAnswer::Json({{"status", "success"}});
        });
        ToolPageMessage::ShowError = [this](const QString& message) { messages << message; };
        // Counts the question and answers yes without waiting, so leaving a page goes on at once.
        EditorComponent::AskToDiscard = [this]() -> QCoro::Task<bool> {
            ++questions;
            co_return true;
        };
    }
    void TearDown() override
    {
        // These handlers capture this and must be gone before the fixture is destroyed.
        ToolPageMessage::ShowError = nullptr;
        EditorComponent::AskToDiscard = nullptr;
        // SetCurrent was given the address of the member users, which dies with the fixture.
        IUserSession::SetCurrent(nullptr);
        qunsetenv("QUORBEL_ASSETS");
    }

    Platform::Frame& Frame() { return *AppModel::CurrentModel().RootFrame(); }
    // Null when the root frame shows a page of another type, so callers can test which page is
    // open.
    template<typename Page>
    Page* Shown() { return qobject_cast<Page*>(Frame().Content()); }
    Editor* OpenEditor(const IO::WFile& file) { return Quorbel::Testing::OpenEditorWith(file); }
    int Uploads() const { return service.RequestCount(QStringLiteral("/photos/add.json")); }
    QPushButton* ToolButton(Editor& editor, const char* name)
    {
        return editor.findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Members are built in this order and destroyed in reverse: the application comes first and
    // goes last, and the installation ends before the session and service it relies on.
    Quorbel::Testing::LaunchedApp app;
    Quorbel::Testing::FakeCommunityService service;
    std::shared_ptr<Quorbel::Testing::FakeRequestSession> session =
        std::make_shared<Quorbel::Testing::FakeRequestSession>();
    std::unique_ptr<Quorbel::Testing::FakeRequestSession::Installation> installed;
    SignedInSession users;
    // The upload's connection is closed without an answer.
    bool uploadFails = false;
    QStringList messages;
    int questions = 0;
};

} // namespace Quorbel::Editor::Testing
