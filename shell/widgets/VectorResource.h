#pragma once

#include "shell/widgets/VectorResourceDictionary.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <memory>

class QSvgRenderer;

namespace Quorbel {

// A vector icon from the program's shared icon dictionary, named by
// ResourceName and drawn to fill the control with its proportions kept. The
// icon is rasterised once per size (the control repaints from that picture)
// and the control lets pointer input through to what lies below it. A name
// the dictionary does not hold is logged and leaves the icon shown before
// (none at first).
class VectorResource final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString ResourceName READ ResourceName WRITE SetResourceName)

public:
    explicit VectorResource(QWidget* parent = nullptr);
    ~VectorResource() override;

    const QString& ResourceName() const { return m_resourceName; }
    void SetResourceName(const QString& name);

    // Shared by every instance; made when first asked for.
    static VectorResourceDictionary& ResourceDictionary();

    // The named icon drawn into a picture of size (its proportions kept,
    // centred) at the screen's pixel ratio; a null picture, logged, when the
    // dictionary does not hold the name.
    static QPixmap Picture(const QString& name, QSize size, qreal ratio);

    // Whether an icon is shown.
    bool HasContent() const { return m_renderer != nullptr; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_resourceName;
    std::unique_ptr<QSvgRenderer> m_renderer;
    QPixmap m_cache;
};

} // namespace Quorbel
