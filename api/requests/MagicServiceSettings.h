#pragma once

#include <QString>
#include <QUrl>

namespace Quorbel {

// Where the online effects service lives and the constant its request token
// is made from. Both are local settings with no built-in value: a deployment
// that talks to such a service stores them, and without either the online
// effects stay off.
struct MagicServiceSettings {
    static inline const QString BaseAddressKey = QStringLiteral("Magic.BaseAddress");
    static inline const QString TokenConstantKey = QStringLiteral("Magic.TokenConstant");
    static constexpr qsizetype TokenConstantLength = 5;

    // Empty unless a stored address is https, or plain http to this machine.
    QUrl BaseAddress;
    // Empty unless the stored text has exactly TokenConstantLength characters.
    QString TokenConstant;

    bool IsComplete() const { return !BaseAddress.isEmpty() && !TokenConstant.isEmpty(); }

    static MagicServiceSettings FromLocalSettings();
};

} // namespace Quorbel
