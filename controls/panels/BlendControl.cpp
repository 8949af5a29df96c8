/*
 * Lists blend modes under localized names and reports the chosen one as an engine value. Each row
 * carries its item name under Qt::UserRole, and that name, not the shown text, ties the parts
 * together: SetBlendMode finds a row by it, LensFlareBlend filters by it and the selection handler
 * parses it. A row chosen by code passes through the same handler as one chosen by the user.
 */
#include "controls/panels/BlendControl.h"

#include "texts/AppResources.h"

#include <QListWidget>
#include <QVBoxLayout>
#include <optional>

namespace Quorbel::Controls {
namespace {

struct Item {
    // Has to equal the engine's own name for the mode, or choosing the row emits nothing.
    const char* name;
    const char* textKey;
    const char* fallback;
};

// The order here is the order of the rows and of ItemNames.
const Item Items[] = {
    {"Normal", "blendmode_layer_normal", "Normal"},
    {"Screen", "blendmode_layer_screen", "Screen"},
    {"Multiply", "blendmode_layer_multiply", "Multiply"},
    {"Darken", "blendmode_layer_darken", "Darken"},
    {"Lighten", "blendmode_layer_lighten", "Lighten"},
    {"Overlay", "blendmode_layer_overlay", "Overlay"},
    {"ColorBurn", "blendmode_layer_color_burn", "Color Burn"},
    {"SoftLight", "blendmode_layer_soft_light", "Soft Light"},
    {"HardLight", "blendmode_layer_hard_light", "Hard Light"},
    {"Difference", "blendmode_layer_difference", "Difference"},
    {"Dissolve", "effect_blendmode_dissolve", "Dissolve"},
    {"Exclusion", "effect_blendmode_exclusion", "Exclusion"},
    {"HardMix", "effect_blendmode_hardmix", "Hard Mix"},
    {"Division", "effect_blendmode_division", "Division"},
    {"Subtract", "effect_blendmode_subtract", "Subtract"},
    {"LinearLight", "effect_blendmode_linearlight", "Linear Light"},
};

// The member of the engine's enumeration with exactly that name.
std::optional<LumetraC::BlendModes> ParseBlendMode(const QString& name)
{
    // Tries the values -1 to 63 and skips those that are no mode; a mode numbered 64 or higher
    // would not be found. The match is exact: "ColorBurn" can fit where "Color Burn" does not.
    for (int value = -1; value < 64; ++value) {
        const auto mode = LumetraC::ToBlendMode(value);
        if (mode && name == QLatin1String(LumetraC::BlendModeName(*mode)))
            return mode;
    }
    return std::nullopt;
}

} // namespace

const QStringList& BlendControl::ItemNames()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QStringList names = [] {
        QStringList list;
        for (const Item& item : Items)
            list.append(QString::fromLatin1(item.name));
        return list;
    }();
    return names;
}

BlendControl::BlendControl(QWidget* parent) : QWidget(parent), BlendModesStackPanel(new QListWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BlendModesStackPanel);
    for (const Item& item : Items) {
        // Giving the list as parent appends the entry and makes the list its owner. The fallback
        // text is used when the resources hold none.
        auto* entry = new QListWidgetItem(
            AppResources::GetString(QString::fromLatin1(item.textKey)).value_or(QString::fromLatin1(item.fallback)),
            BlendModesStackPanel);
        entry->setData(Qt::UserRole, QString::fromLatin1(item.name));
    }
    connect(BlendModesStackPanel, &QListWidget::itemSelectionChanged, this,
            &BlendControl::BlendModesStackPanel_SelectionChanged);
}

void BlendControl::SetBlendMode(const QString& SelectItem)
{
    for (int i = 0; i < BlendModesStackPanel->count(); ++i) {
        QListWidgetItem* item = BlendModesStackPanel->item(i);
        // Skipping the current row keeps a repeated call from selecting it again. Any other match
        // changes the selection and so can emit OnSelectBlend; an unknown name leaves the list as
        // it was.
        if (item->data(Qt::UserRole).toString() == SelectItem && BlendModesStackPanel->currentItem() != item)
            BlendModesStackPanel->setCurrentItem(item);
    }
}

void BlendControl::LensFlareBlend(bool Islens)
{
    for (int i = 0; i < BlendModesStackPanel->count(); ++i) {
        QListWidgetItem* item = BlendModesStackPanel->item(i);
        // With Islens false every row is shown again. The selection is not touched, even if its
        // row becomes hidden.
        item->setHidden(Islens && !LensBlends.contains(item->data(Qt::UserRole).toString()));
    }
}

void BlendControl::BlendModesStackPanel_SelectionChanged()
{
    const QListWidgetItem* item = BlendModesStackPanel->currentItem();
    if (!item)
        return;
    const auto mode = ParseBlendMode(item->data(Qt::UserRole).toString());
    // The list widget is passed as the sender, not this control.
    if (mode)
        emit OnSelectBlend(BlendModesStackPanel, BlendEventArgs{*mode});
}

} // namespace Quorbel::Controls
