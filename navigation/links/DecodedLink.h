#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace Quorbel {

// An action link taken apart: the host ("WebURL" for a web link, empty for
// anything that is no link of ours) and the query pairs in link order.
struct DecodedLink {
    static inline const QString WebUrlHost = QStringLiteral("WebURL");

    QString host;
    QList<QPair<QString, QString>> query;

    bool Has(const QString& key) const;
    // The value of the first pair with that key; a null text when none.
    QString Value(const QString& key) const;
};

} // namespace Quorbel
