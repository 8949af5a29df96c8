#pragma once

#include "api/actions/ActionMessages.h"
#include "api/tests/functions/SignedInSession.h"
#include "api/tests/lists/SignedInFixture.h"
#include "api/tests/support/FakePhotoDetails.h"
#include "api/users/SimpleUser.h"
#include "shell/tests/window/ShellTestApp.h"
#include "texts/TextDirection.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

namespace Quorbel::Testing {

// The program launched offscreen over the fake service with its details
// routes, the user "me" signed in, and the messages the actions show
// recorded instead of shown.
class DetailsFixture : public SignedInFixture {
protected:
    // As a user reads them: a name in a message is isolated.
    DetailsFixture()
    {
        ActionMessages::SetSink([this](const QString& text) { messages << TextDirection::WithoutIsolates(text); });
    }
    ~DetailsFixture() override { ActionMessages::SetSink(nullptr); }

    static void Click(QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }

    static std::shared_ptr<SimpleUser> Owner(const QString& id)
    {
        auto owner = std::make_shared<SimpleUser>();
        owner->set_id(id);
        owner->set_username(QStringLiteral("owner"));
        return owner;
    }

    FakePhotoDetails details{service};
    LaunchedApp launched;
    // After the launch, which installs the program's own session.
    std::optional<SignedInSession> signedIn{std::in_place, MakeUser(FakePhotoDetails::MeId, FakePhotoDetails::MeName)};
    QStringList messages;
};

} // namespace Quorbel::Testing
