#include "texts/NumberedName.h"

namespace Quorbel {

QString NumberedName(const QString& kind, int number) { return QStringLiteral("%1 %2").arg(kind).arg(number); }

} // namespace Quorbel
