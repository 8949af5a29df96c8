#pragma once

#include "shell/window/ActivationRequest.h"

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace Quorbel {

// Keeps the program to one running copy per user and local folder. The copy
// that takes the lock file in the runtime folder is the primary, for as long
// as it runs; only it listens on the local socket, so a socket file it finds
// there was left by a copy that died. Any other start sends its activation
// request to that socket and ends. A lock whose holder is gone is taken over.
// Both live by their full paths in the runtime folder, which is private to
// the user (made so when it is the program's own, refused when it cannot be):
// no other user of the machine can take their names first. Each side asks
// the system who is at the other end of a connection and talks only to its
// own user. The names come from the local folder, so programs with their own
// QUORBEL_HOME (tests) never reach each other.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString ServerName();
    static QString LockFilePath();

    // Whether another live copy holds the lock now, asked without taking it
    // for long and without an application object: a second start learns it
    // is one before it sets up the window system.
    static bool PrimaryRunning();

    enum class Claim {
        Primary,       // holds the lock and listens
        HeldElsewhere, // another live copy holds the lock
        NotListening,  // holds the lock, but cannot listen: other starts cannot reach it
        NoLock,        // the runtime folder cannot hold the lock (full, read-only, not private)
    };

    // Takes the lock and listens; Problem() says why when neither or only
    // the first could be done.
    Claim TryBecomePrimary();
    bool IsPrimary() const { return m_server != nullptr; }
    const QString& Problem() const { return m_problem; }

    // Hands a request to the running copy. The primary may hold the lock a
    // moment before it listens, so connecting is retried for up to
    // connectMs; its answer is awaited for up to answerMs. False when no
    // copy took the request.
    static bool SendToPrimary(const ActivationRequest& request, int connectMs = 5000, int answerMs = 10000);

signals:
    void ActivationReceived(const Quorbel::ActivationRequest& request);

private:
    void OnNewConnection();

    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    QString m_problem;
};

} // namespace Quorbel
