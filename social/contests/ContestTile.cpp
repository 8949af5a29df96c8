#include "social/contests/ContestTile.h"

namespace Quorbel {

ContestTile::ContestTile(const QString& contestName, QWidget* parent) : QPushButton(parent)
{
    setObjectName(QStringLiteral("contestItem"));
    setAccessibleName(contestName);
    // A button's own policy keeps to its text's height; a tile takes the
    // room of what lies on it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("#contestItem { background: rgba(255, 255, 255, 22); border: 1px solid transparent;"
                                 " border-radius: 6px; }"
                                 "#contestItem:hover { background: rgba(255, 255, 255, 34); }"
                                 "#contestItem:pressed { background: rgba(255, 255, 255, 14); }"
                                 "#contestItem:focus { border-color: palette(highlight); }"));
}

} // namespace Quorbel
