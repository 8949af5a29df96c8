#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace Quorbel::Testing {

// Collects every Qt warning (and worse) while it lives; one at a time.
// Warnings come from any thread (the web engine's own warn while the test's
// thread reads), so the list is only touched under its lock, and read as a
// copy.
class QtWarnings {
public:
    QtWarnings() : m_previous(qInstallMessageHandler(&QtWarnings::Handle))
    {
        const QMutexLocker locker(&Lock());
        Messages().clear();
    }
    ~QtWarnings() { qInstallMessageHandler(m_previous); }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    static QStringList Collected()
    {
        const QMutexLocker locker(&Lock());
        return Messages();
    }

private:
    static QMutex& Lock()
    {
        static QMutex lock;
        return lock;
    }
    static QStringList& Messages()
    {
        static QStringList messages;
        return messages;
    }
    static void Handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtDebugMsg || type == QtInfoMsg)
            return;
        const QMutexLocker locker(&Lock());
        Messages() << message;
    }

    QtMessageHandler m_previous;
};

} // namespace Quorbel::Testing
