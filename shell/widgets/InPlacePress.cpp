#include "shell/widgets/InPlacePress.h"

#include "platform/ui/ScreenNames.h"

#include <QWidget>

namespace Quorbel {

Q_LOGGING_CATEGORY(QuorbelPresses, "quorbel.presses", QtWarningMsg)

void InPlacePress::Tell(const QWidget& where, const QString& what)
{
    if (!QuorbelPresses().isInfoEnabled())
        return;
    // The page or popup: the nearest that carries its type's name as its
    // accessible description.
    QString page;
    for (const QWidget* above = &where; above && page.isEmpty(); above = above->parentWidget())
        page = above->accessibleDescription();
    if (page.isEmpty())
        page = Platform::ScreenNames::TypeOf(*where.window());
    qCInfo(QuorbelPresses).noquote() << QStringLiteral("acts in place \"%1\" on %2").arg(what, page);
}

} // namespace Quorbel
