/*
 * Stores gradients under their ids for later lookup, and makes both checks before the insert, so a
 * refused call leaves the collection unchanged.
 */
#include "resources/SvgBean.h"

#include "resources/SvgElement.h"

namespace Quorbel::Svg {

void SvgBean::addToGradientCollection(const QString& key, std::shared_ptr<GradientBean> gradient)
{
    if (key.isEmpty())
        throw SvgFormatError("a gradient has no id");
    if (m_gradients.contains(key))
        throw SvgFormatError(QStringLiteral("two gradients have the id \"%1\"").arg(key).toStdString());
    m_gradients.insert(key, std::move(gradient));
}

} // namespace Quorbel::Svg
