/*
 * Lays hashtags out as clickable chips in rows of similar width. Both setters reduce their input
 * to a list of ExploreDataItem objects and pass it to Distribute, which assigns the items to
 * m_rows and then has ShowRows replace the row widgets. The rows therefore show whatever the last
 * effective setter call supplied. A click on a chip leaves the control as HshtagItem_Selected with
 * the item behind that chip.
 */
#include "controls/text/TagsControl.h"

#include "api/records/community/ActionableExplore.h"
#include "api/records/community/ExploreDataItem.h"
#include "api/records/community/TagItem.h"
#include "controls/text/ColorTextButton.h"
#include "shell/widgets/ButtonDressCheck.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorbel {

namespace {

// Used both for measuring and for the chips themselves, so the widths that balance the rows match
// the text that is drawn.
QFont MeasureFont()
{
    QFont font;
    font.setPointSize(TagsControl::MeasurePointSize);
    return font;
}

int ShortestIndex(const QFontMetrics& metrics, const QStringList& texts)
{
    int best = 0;
    int bestWidth = 0;
    for (int i = 0; i < texts.size(); ++i) {
        // The first text is taken unconditionally because bestWidth starts at 0, which no width
        // could undercut. Widths 30, 20, 20 give index 1.
        const int width = metrics.horizontalAdvance(texts.at(i));
        // Only a strictly narrower text replaces the best: the earlier wins a tie.
        if (i == 0 || width < bestWidth) {
            best = i;
            bestWidth = width;
        }
    }
    return best;
}

} // namespace

TagsControl::TagsControl(QWidget* parent) : QWidget(parent), m_rowsLayout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("ThisControl"));
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(6);
}

int TagsControl::GetShortestStringIndex(const QStringList& tagsStrings)
{
    return ShortestIndex(QFontMetrics(MeasureFont()), tagsStrings);
}

void TagsControl::set_TagsList(QList<std::shared_ptr<TagItem>> value)
{
    m_tagsList = std::move(value);
    QList<std::shared_ptr<ExploreDataItem>> items;
    std::size_t color = 0;
    for (const auto& tag : m_tagsList) {
        // A null tag is skipped before the colour advances, so it uses up no colour.
        if (!tag)
            continue;
        auto item = std::make_shared<ExploreDataItem>();
        item->set_LastUpdateTime(QDateTime::currentDateTime());
        item->title = tag->tagShowXaml();
        item->set_HasBackground(false);
        item->text_color = TagsColorsHex.at(color);
        // After the sixth colour the index returns to 0, so the seventh tag shown has the colour
        // of the first.
        color = (color + 1) % TagsColorsHex.size();
        items.append(std::move(item));
    }
    Distribute(items, 2);
}

void TagsControl::set_HashtagsData(std::shared_ptr<ActionableExplore> value)
{
    m_hashtagsData = std::move(value);
    if (!m_hashtagsData)
        return;
    // A row_size of 4 gives three rows; 1 gives none, and the method returns with the previous
    // chips still showing.
    const int rows = m_hashtagsData->row_size - 1;
    if (rows < 1)
        return;
    QList<std::shared_ptr<ExploreDataItem>> items;
    if (m_hashtagsData->data) {
        for (const auto& item : *m_hashtagsData->data) {
            if (!item)
                continue;
            // This writes to the caller's own item, so others holding the same item see the
            // changed flag too.
            item->set_HasBackground(m_hashtagsData->has_background);
            items.append(item);
        }
    }
    Distribute(items, rows);
}

// Needs a rowCount of at least 1, since a row is picked for each item; both callers ensure it.
// With two rows and widths 50, 30, 20, 40, the first item goes to row 0, the next two to row 1,
// and the fourth meets a tie at 50 and goes to row 0, because min_element returns the first
// smallest.
void TagsControl::Distribute(const QList<std::shared_ptr<ExploreDataItem>>& items, int rowCount)
{
    m_rows = QList<Row>(rowCount);
    // Each row's width is the sum of its pieces' widths: measuring the whole
    // row text again for every chip grows with the square of the chips. The
    // underscores stand in for the room around each chip's text.
    QList<qreal> rowWidths(rowCount, 0.0);
    const QFontMetricsF metrics(MeasureFont());
    for (const auto& item : items) {
        const auto narrowest = std::min_element(rowWidths.cbegin(), rowWidths.cend());
        const auto row = std::distance(rowWidths.cbegin(), narrowest);
        rowWidths[row] += metrics.horizontalAdvance(QLatin1Char('_') + item->title + QStringLiteral("__"));
        m_rows[row].append(item);
    }
    ShowRows();
}

void TagsControl::ShowRows()
{
    // takeAt hands the layout item over without deleting its widget, so both are deleted here. The
    // row widget takes its chips with it.
    while (QLayoutItem* old = m_rowsLayout->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    for (const Row& row : m_rows) {
        auto* rowWidget = new QWidget(this);
        rowWidget->setObjectName(QStringLiteral("HashtagRow"));
        auto* layout = new QHBoxLayout(rowWidget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        // MakeChip parents the chip to the control; adding it to this layout moves it under
        // rowWidget, which then owns it.
        for (const auto& item : row)
            layout->addWidget(MakeChip(item));
        layout->addStretch(1);
        m_rowsLayout->addWidget(rowWidget);
    }
}

QWidget* TagsControl::MakeChip(const std::shared_ptr<ExploreDataItem>& item)
{
    auto* chip = new ColorTextButton(item->title, QColor::fromString(item->text_colorHex()),
                                     item->HasBackground() ? QColor::fromString(item->bg_colorHex())
                                                           : QColor(Qt::transparent),
                                     this);
    chip->setObjectName(QStringLiteral("HashtagChip"));
    ButtonDressCheck::KeepWords(*chip);
    chip->setFont(MeasureFont());
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The lambda holds its own shared_ptr, so the item lives at least as long as the chip's
    // connection.
    connect(chip, &QAbstractButton::clicked, this, [this, item] { emit HshtagItem_Selected(this, item); });
    return chip;
}

} // namespace Quorbel
