#pragma once

#include <QLoggingCategory>
#include <QString>

class QWidget;

namespace Quorbel {

Q_DECLARE_LOGGING_CATEGORY(QuorbelPresses)

// A developer's check of the running program, beside the bare-button one: a
// press that by design changes nothing a user sees and asks the service for
// nothing (choosing the feed already shown) says so where it happens, so
// that a pass which judges each press by what it changed tells it from a
// press that does nothing by mistake. Off unless the "quorbel.presses" info
// messages are enabled (QT_LOGGING_RULES="quorbel.presses.info=true"); then
// each such press is reported, with the page it lies on:
//   quorbel.presses: acts in place "the feed already shown" on MyNetworkPage
class InPlacePress {
public:
    static void Tell(const QWidget& where, const QString& what);
};

} // namespace Quorbel
