#pragma once

#include <QObject>
#include <QString>

namespace Quorbel {

// Two booleans combined by an operator ("&", "|", "^" or "=="), for bindings.
// Changing an operand announces "Result"; changing the operator announces
// "Operator" and then "Result".
class BoolOperationObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Operator READ Operator WRITE SetOperator)
    Q_PROPERTY(bool Operand1 READ Operand1 WRITE SetOperand1)
    Q_PROPERTY(bool Operand2 READ Operand2 WRITE SetOperand2)
    Q_PROPERTY(bool Result READ Result)

public:
    explicit BoolOperationObject(QObject* parent = nullptr) : QObject(parent) {}

    const QString& Operator() const { return m_operator; }
    void SetOperator(const QString& value);
    bool Operand1() const { return m_operand1; }
    void SetOperand1(bool value);
    bool Operand2() const { return m_operand2; }
    void SetOperand2(bool value);

    // Fails with std::invalid_argument "Operator (<op>) not supported" for an
    // unknown operator.
    bool Result() const;

signals:
    void PropertyChanged(const QString& propertyName);

private:
    QString m_operator = QStringLiteral("&");
    bool m_operand1 = false;
    bool m_operand2 = false;
};

} // namespace Quorbel
