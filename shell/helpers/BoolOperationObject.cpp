#include "shell/helpers/BoolOperationObject.h"

#include <stdexcept>

namespace Quorbel {

void BoolOperationObject::SetOperator(const QString& value)
{
    if (value == m_operator)
        return;
    m_operator = value;
    emit PropertyChanged(QStringLiteral("Operator"));
    emit PropertyChanged(QStringLiteral("Result"));
}

void BoolOperationObject::SetOperand1(bool value)
{
    if (value == m_operand1)
        return;
    m_operand1 = value;
    emit PropertyChanged(QStringLiteral("Result"));
}

void BoolOperationObject::SetOperand2(bool value)
{
    if (value == m_operand2)
        return;
    m_operand2 = value;
    emit PropertyChanged(QStringLiteral("Result"));
}

bool BoolOperationObject::Result() const
{
    if (m_operator == QLatin1String("&"))
        return m_operand1 && m_operand2;
    if (m_operator == QLatin1String("|"))
        return m_operand1 || m_operand2;
    if (m_operator == QLatin1String("^"))
        return m_operand1 != m_operand2;
    if (m_operator == QLatin1String("=="))
        return m_operand1 == m_operand2;
    throw std::invalid_argument(QStringLiteral("Operator (%1) not supported").arg(m_operator).toStdString());
}

} // namespace Quorbel
