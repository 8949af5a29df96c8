#pragma once

#include <QObject>

namespace Quorbel::Detail {

// What a wait for another object's signal listens to. It belongs to the wait,
// so the wait ends whatever becomes of the object it listens to.
class SignalRelay final : public QObject {
    Q_OBJECT

signals:
    void Relayed();
};

} // namespace Quorbel::Detail
