#pragma once

#include "shell/app/ActivationRequest.h"

#include <QObject>
#include <QString>

class QLocalServer;

namespace Quorbel {

// Keeps the program to one running copy per user and local folder: the first
// start listens on a local socket only its user can reach; a later start sends
// its activation request there and ends. The socket's name comes from the user
// and the local folder, so programs with their own QUORBEL_HOME (tests) never
// reach each other.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString ServerName();

    // Listens when no other copy does. Answers false when another copy is
    // running (or the socket cannot be made).
    bool TryBecomePrimary();
    bool IsPrimary() const { return m_server != nullptr; }

    // Hands a request to the running copy; false when none took it in time.
    static bool SendToPrimary(const ActivationRequest& request, int timeoutMs = 3000);

signals:
    void ActivationReceived(const Quorbel::ActivationRequest& request);

private:
    void OnNewConnection();

    QLocalServer* m_server = nullptr;
};

} // namespace Quorbel
