/*
 * Offers a strip of swatches and a button for the full picker, and reports both through
 * ColorChanged. A strip copies the shared arr when it is built, so a page must change arr before
 * it constructs the strip; the destructor then puts the defaults back for the next one. Swatch
 * texts travel in Qt::UserRole and are parsed by HexToColor on selection. A colour from the dialog
 * clears the swatch selection before it is passed on.
 */
#include "controls/colors/ColorsListControl.h"

#include "controls/colors/ColorPickerDialog.h"
#include "controls/colors/ColorSpokenName.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>

namespace Quorbel::Controls {

QStringList ColorsListControl::arr = ColorsListControl::DefaultColors();

QStringList ColorsListControl::DefaultColors()
{
    return {"#ffffff", "#9e9e9e", "#424242", "#000000", "#ffc9c9", "#ff8a80", "#ff5252", "#ff1744",
            "#d50000", "#aa00ff", "#d500f9", "#e040fb", "#ea80fc", "#e2adff", "#b8bcff", "#8c9eff",
            "#536dfe", "#3d5afe", "#304ffe", "#0091ea", "#00b0ff", "#40c4ff", "#80d8ff", "#ade2ff",
            "#ccfff3", "#a7ffeb", "#64ffda", "#c6ff00", "#eeff41", "#f4ff81", "#f8ffa6", "#ffe57f",
            "#ffd740", "#ffc400", "#ffab00", "#dd2c00", "#ff3d00", "#ff6e40", "#ff9e80", "#ffdcd1"};
}

std::optional<ColorPicker::Color> ColorsListControl::HexToColor(const QString& hex)
{
    // The alpha pair is matched but not captured: "#80FF0000" gives opaque red. The "#" is
    // required, so "FF0000" gives nothing.
    static const QRegularExpression form(QStringLiteral("^#(?:[0-9A-Fa-f]{2})?([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch match = form.match(hex.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QString digits = match.captured(1);
    const auto byteAt = [&](int i) { return std::uint8_t(digits.mid(i, 2).toUInt(nullptr, 16)); };
    return ColorPicker::Color::FromArgb(255, byteAt(0), byteAt(2), byteAt(4));
}

ColorsListControl::ColorsListControl(QWidget* parent)
    : QWidget(parent),
      lvColor(new QListWidget(this)),
      ColorButton(new QPushButton(this)),
      _arr(DefaultColors()),
      m_shown(arr)
{
    lvColor->setFlow(QListView::LeftToRight);
    lvColor->setViewMode(QListView::IconMode);
    lvColor->setWrapping(false);
    lvColor->setIconSize(QSize(32, 32));
    lvColor->setFixedHeight(52);
    lvColor->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; }"));
    for (const QString& text : m_shown) {
        QPixmap swatch(32, 32);
        swatch.fill(Qt::transparent);
        QPainter painter(&swatch);
        painter.setRenderHint(QPainter::Antialiasing);
        // A text that is no colour leaves the brush unset: the swatch shows as a bare outline, and
        // selecting it emits nothing.
        if (const auto c = HexToColor(text))
            painter.setBrush(c->ToQColor());
        painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
        painter.drawEllipse(QRectF(1, 1, 30, 30));
        // The chosen swatch keeps its own colour: the style's tint of a
        // selected icon would show another one.
        QIcon icon(swatch);
        icon.addPixmap(swatch, QIcon::Selected);
        icon.addPixmap(swatch, QIcon::Active);
        auto* item = new QListWidgetItem(icon, QString(), lvColor);
        item->setData(Qt::UserRole, text);
        // A screen reader gets the colour's name, as the item has no text of its own.
        if (const auto c = HexToColor(text))
            item->setData(Qt::AccessibleTextRole, ColorPicker::ColorSpokenName(c->ToQColor()));
    }
    ColorButton->setText(QStringLiteral("+"));
    ThemeIcon::DressSign(*ColorButton, QStringLiteral("color-picker"), AppResources::gen_color());
    ColorButton->setFixedSize(40, 40);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(ColorButton);
    row->addWidget(lvColor, 1);
    connect(lvColor, &QListWidget::itemSelectionChanged, this, &ColorsListControl::lvColor_SelectionChanged);
    connect(ColorButton, &QPushButton::clicked, this, &ColorsListControl::ColorButton_Click);
}

ColorsListControl::~ColorsListControl()
{
    // This affects only strips built later; those on screen keep their own m_shown.
    arr = _arr;
}

void ColorsListControl::lvColor_SelectionChanged()
{
    const QList<QListWidgetItem*> selected = lvColor->selectedItems();
    // clearSelection() also lands here, with nothing selected, and must not report a swatch.
    if (selected.isEmpty())
        return;
    if (const auto c = HexToColor(selected.front()->data(Qt::UserRole).toString()))
        emit ColorChanged(*c);
}

void ColorsListControl::ColorButton_Click()
{
    // One dialog serves every press; it reports the new choice each time.
    auto* dialog = qobject_cast<ColorPicker::ColorPickerDialog*>(m_dialog.data());
    // m_dialog is a QPointer and turns null when the dialog is destroyed, so the cast gives null
    // and a new dialog is built, just as on the first press.
    if (!dialog) {
        dialog = new ColorPicker::ColorPickerDialog(this);
        dialog->hide();
        m_dialog = dialog;
    }
    connect(dialog, &ColorPicker::ColorPickerDialog::ColorChanged, this, &ColorsListControl::ColorPicker_ColorChanged);
    dialog->ShowOnRoot();
}

void ColorsListControl::ColorPicker_ColorChanged(ColorPicker::Color color)
{
    // Without this the old swatch would stay selected, and clicking it again would change no
    // selection and so report nothing. The clearing itself emits no ColorChanged.
    lvColor->clearSelection();
    emit ColorChanged(color);
}

} // namespace Quorbel::Controls
