#pragma once

#include <QLabel>

namespace Quorbel {

// The "new" mark laid over a tool or category that the user has not seen
// yet. It has no state: a page shows or hides it.
class NewFeature : public QLabel {
    Q_OBJECT

public:
    explicit NewFeature(QWidget* parent = nullptr);
};

} // namespace Quorbel
