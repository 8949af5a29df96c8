#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace Quorbel::Platform {
class AdControl;
}

namespace Quorbel::Shop {

// The two banner ad columns beside a shop page's content. A column shows
// only while the page is wide enough and its slot holds an ad: without an
// ad service the page keeps no empty strips.
class ShopAdColumns final : public QObject {
    Q_OBJECT

public:
    ShopAdColumns(QWidget* left, QWidget* right, QObject* parent);

    // Fresh slots in both columns (none on a phone), replacing the last ones.
    void Place();
    // Whether the page is wide enough for the columns now.
    void SetFits(bool fits);

private:
    void Show();

    QWidget* m_left;
    QWidget* m_right;
    QPointer<Platform::AdControl> m_adLeft;
    QPointer<Platform::AdControl> m_adRight;
    bool m_fits = false;
};

} // namespace Quorbel::Shop
