#pragma once

#include "platform/ui/Path.h"

#include <QString>

namespace Quorbel {

// A path whose geometry and fill are given as text: StringData in the path
// markup, StringFill as "#RRGGBB", "#AARRGGBB" or a colour name (no text: no
// fill). Each set announces itself (PropertyChanged), also when the text is
// the same. Text that does not parse fails with std::invalid_argument
// (PathMarkupError for the markup) and changes nothing.
class StringPathControl final : public Platform::Path {
    Q_OBJECT

public:
    explicit StringPathControl(QWidget* parent = nullptr);

    const QString& StringData() const { return data; }
    void SetStringData(const QString& value);
    const QString& StringFill() const { return fill; }
    void SetStringFill(const QString& value);

signals:
    void PropertyChanged(const QString& propertyName);

private:
    QString data;
    QString fill;
};

} // namespace Quorbel
