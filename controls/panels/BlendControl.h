#pragma once

#include "platform/drawing/BlendModes.h"

#include <QStringList>
#include <QWidget>

class QListWidget;

namespace Quorbel::Controls {

struct BlendEventArgs {
    LumetraC::BlendModes BlendMode;
};

// The list of layer blend modes of the editor's settings panels. Each item
// is named after its blend mode; choosing one (by tap or by SetBlendMode)
// names the mode to the host through OnSelectBlend.
class BlendControl : public QWidget {
    Q_OBJECT

public:
    explicit BlendControl(QWidget* parent = nullptr);

    // The item names in list order.
    static const QStringList& ItemNames();
    const QStringList LensBlends = {QStringLiteral("Screen"), QStringLiteral("Lighten"), QStringLiteral("Exclusion")};

    // Selects the item of that exact name; an unknown name changes nothing.
    void SetBlendMode(const QString& SelectItem);
    // True shows only the lens-flare modes; false shows them all.
    void LensFlareBlend(bool Islens);

    QListWidget* BlendModesStackPanel;

signals:
    void OnSelectBlend(QObject* sender, const Quorbel::Controls::BlendEventArgs& e);

private:
    void BlendModesStackPanel_SelectionChanged();
};

} // namespace Quorbel::Controls
