#pragma once

#include <QObject>

namespace Quorbel {

// Where a page says that work worth keeping has changed without a press of
// the user's (a finished step that landed after its tool's page closed): the
// application keeps the session soon after. Used on the UI thread.
class SessionChanges final : public QObject {
    Q_OBJECT

public:
    static SessionChanges& Instance();
    static void Notify() { emit Instance().Changed(); }

signals:
    void Changed();

private:
    SessionChanges() = default;
};

} // namespace Quorbel
