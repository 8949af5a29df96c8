/*
 * Shows a palette of colour texts and keeps the list, its swatches and the saved setting in step.
 * m_colors is the master copy, and row i of the list widget shows entry i; code that changes an
 * entry also calls RefreshSwatch for the row and Store for the setting. Load runs before Rebuild
 * in the constructor, so the first rows show the saved colours. Drags carry the swatch text, not
 * its index: the list hands foreign text to DropText, and the trash zone hands its text to
 * DeleteSwatch.
 */
#include "controls/colors/ColorsGrid.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "foundation/settings/InvalidCastException.h"
#include "foundation/settings/LocalStorageManager.h"
#include "texts/AppResources.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
Q_LOGGING_CATEGORY(lcColorsGridCaught, "quorbel.controls.colors")
} // namespace

namespace Quorbel::ColorPicker {
namespace {

// Matches six hex digits, with or without "#". The eight digits of EmptySlot do not match, so the
// text of an empty slot dropped on the grid adds nothing.
const QRegularExpression& ColourText()
{
    static const QRegularExpression re(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    return re;
}

// Alpha is left out: (255, 128, 0) gives "#FF8000" at any alpha. The six digits also keep a stored
// white, "#FFFFFF", distinct from EmptySlot.
QString ToSwatchText(Color c)
{
    return QStringLiteral("#%1%2%3")
        .arg(c.R, 2, 16, QLatin1Char('0'))
        .arg(c.G, 2, 16, QLatin1Char('0'))
        .arg(c.B, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QIcon SwatchIcon(const QString& text)
{
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (text == ColorsGrid::EmptySlot) {
        painter.setPen(QPen(QColor(255, 255, 255, 160), 2, Qt::DashLine));
        painter.drawRoundedRect(QRectF(2, 2, 36, 36), 6, 6);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("+"));
    } else {
        painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
        // QColor reads eight digits as #AARRGGBB, so a stored alpha shows here, while a click on
        // the swatch reports the colour opaque.
        painter.setBrush(QColor(text.trimmed()));
        painter.drawRoundedRect(QRectF(1, 1, 38, 38), 6, 6);
    }
    return QIcon(pixmap);
}

// The swatch list: a dragged swatch carries its text; text dropped from
// elsewhere goes to the grid, which keeps only the colours in it.
class SwatchList : public QListWidget {
public:
    SwatchList(ColorsGrid* grid, QWidget* parent) : QListWidget(parent), m_grid(grid) { setAcceptDrops(true); }

protected:
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        // With null data the item view starts no drag, so a drag carries exactly one swatch. The
        // caller takes over the new object.
        if (items.size() != 1)
            return nullptr;
        auto* data = new QMimeData;
        data->setText(items.front()->data(Qt::UserRole).toString());
        return data;
    }
    // Only copying is offered: after a move the view would remove the dragged row itself, and the
    // rows would no longer match m_colors.
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    void dragEnterEvent(QDragEnterEvent* event) override { AcceptForeign(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { AcceptForeign(event); }
    void dropEvent(QDropEvent* event) override
    {
        // A swatch let go over its own list would otherwise be appended as a duplicate.
        if (event->source() == this || !event->mimeData()->hasText())
            return;
        event->setDropAction(Qt::CopyAction);
        event->accept();
        m_grid->DropText(event->mimeData()->text());
    }

private:
    void AcceptForeign(QDropEvent* event)
    {
        if (event->source() != this && event->mimeData()->hasText()) {
            // Asking for a copy tells the source to keep its text, even if it proposed a move.
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
    }

    ColorsGrid* m_grid;
};

// The trash zone a swatch is dragged onto to empty it.
class TrashZone : public QLabel {
public:
    TrashZone(ColorsGrid* grid, QWidget* parent) : QLabel(parent), m_grid(grid)
    {
        setAcceptDrops(true);
        setAlignment(Qt::AlignCenter);
        setText(AppResources::colors_drop_to_remove());
        setStyleSheet(QStringLiteral("border: 1px dashed #aaa; padding: 6px;"));
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (event->mimeData()->hasText())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override
    {
        if (!event->mimeData()->hasText())
            return;
        event->acceptProposedAction();
        m_grid->DeleteSwatch(event->mimeData()->text());
    }

private:
    ColorsGrid* m_grid;
};

} // namespace

QStringList ColorsGrid::DefaultColors()
{
    QStringList colors = {"#000000", "#ffffff", "#ff0000", "#ff4000", "#ff8000", "#ffbf00", "#bfff00", "#40ff00",
                          "#00ff80", "#00ffbf", "#00bfff", "#0080ff", "#0040ff", "#0000ff", "#4000ff"};
    // Fifteen presets and 27 empty slots make 42 entries, which leaves room for 54 more under
    // MaxSwatches.
    for (int i = 0; i < 27; ++i)
        colors.append(EmptySlot);
    return colors;
}

Color ColorsGrid::HexToColor(const QString& hex)
{
    static const QRegularExpression re(QStringLiteral("^[0-9A-Fa-f]{8}$"));
    if (!re.match(hex).hasMatch())
        throw std::invalid_argument("HexToColor: \"" + hex.toStdString() + "\" is not AARRGGBB");
    const auto byteAt = [&](int i) { return std::uint8_t(hex.mid(i, 2).toUInt(nullptr, 16)); };
    return Color::FromArgb(byteAt(0), byteAt(2), byteAt(4), byteAt(6));
}

ColorsGrid::ColorsGrid(QWidget* parent)
    : QWidget(parent), m_colors(DefaultColors()), gr(new SwatchList(this, this)), TargetTextBlock(new TrashZone(this, this))
{
    gr->setViewMode(QListView::IconMode);
    gr->setIconSize(QSize(40, 40));
    gr->setGridSize(QSize(46, 46));
    gr->setResizeMode(QListView::Adjust);
    gr->setMovement(QListView::Static);
    gr->setDragEnabled(true);
    gr->setDefaultDropAction(Qt::MoveAction);
    gr->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; }"));
    TargetTextBlock->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gr, 1);
    layout->addWidget(TargetTextBlock);
    connect(gr, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { gr_ItemClick(gr->row(item)); });
    // A press may begin a drag, so the zone appears at once. The selection can change while the
    // button is still down; hiding the zone then would take the drop target away, hence the button
    // test below.
    connect(gr, &QListWidget::itemPressed, this, [this] { TargetTextBlock->show(); });
    connect(gr, &QListWidget::itemSelectionChanged, this, [this] {
        if (!(QApplication::mouseButtons() & Qt::LeftButton))
            TargetTextBlock->hide();
    });
    Load();
    Rebuild();
}

void ColorsGrid::Load()
{
    if (!LocalStorageManager::ContainsKey(SettingKey)) {
        Store();
        return;
    }
    try {
        std::vector<std::string> stored;
        LocalStorageManager::TryGetValue(SettingKey, stored, true);
        QStringList colors;
        for (const std::string& text : stored) {
            if (colors.size() == MaxSwatches)
                break;
            colors.append(QString::fromStdString(text));
        }
        // Assigned only once the whole list is read, so an exception above leaves the defaults in
        // place. The texts are not checked here; gr_ItemClick ignores one that is no colour.
        m_colors = colors;
    } catch (const nlohmann::json::exception&) {
        // A damaged setting leaves the defaults; the next change rewrites it.
    } catch (const InvalidCastException& error) {
        qCInfo(lcColorsGridCaught) << "ColorsGrid::Load carried on after" << Quorbel::Diagnostics::ExceptionText(error);
    }
}

void ColorsGrid::Store() const
{
    std::vector<std::string> texts;
    texts.reserve(m_colors.size());
    for (const QString& text : m_colors)
        texts.push_back(text.toStdString());
    LocalStorageManager::SetValue(SettingKey, texts, true);
}

void ColorsGrid::Rebuild()
{
    gr->clear();
    for (int i = 0; i < m_colors.size(); ++i) {
        // The parent argument appends the item, so it lands in row i, where RefreshSwatch looks
        // for it.
        auto* item = new QListWidgetItem(gr);
        item->setData(Qt::UserRole, m_colors[i]);
        RefreshSwatch(i);
    }
}

void ColorsGrid::RefreshSwatch(int index)
{
    QListWidgetItem* item = gr->item(index);
    item->setIcon(SwatchIcon(m_colors[index]));
    // mimeData reads this role, so it must follow m_colors, or a drag would carry the old text and
    // DeleteSwatch would miss the entry.
    item->setData(Qt::UserRole, m_colors[index]);
    item->setToolTip(m_colors[index] == EmptySlot ? QString() : m_colors[index]);
}

void ColorsGrid::gr_ItemClick(int index)
{
    TargetTextBlock->hide();
    if (index < 0 || index >= m_colors.size())
        return;
    const QString text = m_colors[index].trimmed();
    if (text == EmptySlot) {
        // Filling a slot only saves cp; onChanged is not emitted.
        m_colors[index] = ToSwatchText(cp);
        RefreshSwatch(index);
        Store();
        return;
    }
    // The colour is in the last six digits, whatever comes before them.
    const QString digits = text.right(6);
    if (!ColourText().match(digits).hasMatch())
        return;
    const auto byteAt = [&](int i) { return std::uint8_t(digits.mid(i, 2).toUInt(nullptr, 16)); };
    emit onChanged(Color::FromArgb(255, byteAt(0), byteAt(2), byteAt(4)));
}

void ColorsGrid::DeleteSwatch(const QString& text)
{
    TargetTextBlock->hide();
    // The match is exact, case included. With equal swatches in rows 3 and 7, dragging the second
    // still empties row 3; an unknown text changes nothing.
    const int index = m_colors.indexOf(text);
    if (index < 0)
        return;
    m_colors[index] = EmptySlot;
    RefreshSwatch(index);
    Store();
}

int ColorsGrid::DropText(const QString& text)
{
    int added = 0;
    for (const QString& line : text.split('\n')) {
        // trimmed() also takes off the "\r" of Windows line ends. The lines "ff8000", "red" and
        // "#00ff00" append "#FF8000" and "#00FF00" and the answer is 2; with 95 swatches held only
        // the first fits. Colours already present are added again.
        const QRegularExpressionMatch match = ColourText().match(line.trimmed());
        if (!match.hasMatch() || m_colors.size() >= MaxSwatches)
            continue;
        m_colors.append('#' + match.captured(1).toUpper());
        // Entry and row must both exist before RefreshSwatch, which indexes both.
        new QListWidgetItem(gr);
        RefreshSwatch(int(m_colors.size()) - 1);
        ++added;
    }
    if (added > 0)
        Store();
    return added;
}

} // namespace Quorbel::ColorPicker
