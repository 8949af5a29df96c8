#pragma once

#include "controls/colors/Color.h"

#include <QStringList>
#include <QWidget>

class QListWidget;
class QLabel;

namespace Quorbel::ColorPicker {

// The palette page of the colour picker: preset swatches and empty slots
// for the user's own colours, kept across runs in the setting "PicColors"
// (a JSON array of the swatch texts in grid order). Tapping a filled swatch
// picks its colour (onChanged); tapping an empty slot stores the dialog's
// current colour (cp) there; dragging a swatch onto the trash zone empties
// it in place. Text dropped on the grid adds the colours it holds.
class ColorsGrid : public QWidget {
    Q_OBJECT

public:
    static inline const QString SettingKey = QStringLiteral("PicColors");
    static inline const QString EmptySlot = QStringLiteral("#00FFFFFF");
    // The most swatches the palette holds; drops beyond it are refused.
    static constexpr int MaxSwatches = 96;

    explicit ColorsGrid(QWidget* parent = nullptr);

    static QStringList DefaultColors();
    // "AARRGGBB" (no "#"); anything else raises std::invalid_argument.
    static Color HexToColor(const QString& hex);

    const QStringList& ColorsList() const { return m_colors; }

    // A tap on the swatch at index.
    void gr_ItemClick(int index);
    // The end of a drag of `text` onto the trash zone: its first occurrence
    // becomes an empty slot.
    void DeleteSwatch(const QString& text);
    // Text dropped on the grid: each line that is a colour ("#RRGGBB" or
    // "RRGGBB", surrounding white space ignored) is appended; answers how
    // many were.
    int DropText(const QString& text);

    Color cp;

signals:
    void onChanged(Quorbel::ColorPicker::Color newValue);

private:
    void Load();
    void Store() const;
    void Rebuild();
    void RefreshSwatch(int index);

    QStringList m_colors;
    QListWidget* gr;
    QLabel* TargetTextBlock;
};

} // namespace Quorbel::ColorPicker
