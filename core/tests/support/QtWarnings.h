#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace Quorbel::Testing {

// Collects every Qt warning (and worse) while it lives; one at a time.
class QtWarnings {
public:
    QtWarnings() : m_previous(qInstallMessageHandler(&QtWarnings::Handle)) { Collected().clear(); }
    ~QtWarnings() { qInstallMessageHandler(m_previous); }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    static QStringList& Collected()
    {
        static QStringList messages;
        return messages;
    }

private:
    static void Handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            Collected() << message;
    }

    QtMessageHandler m_previous;
};

} // namespace Quorbel::Testing
