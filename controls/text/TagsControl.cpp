#include "controls/text/TagsControl.h"

#include "api/records/ActionableExplore.h"
#include "api/records/ExploreDataItem.h"
#include "api/records/TagItem.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel {

namespace {

QFont MeasureFont()
{
    QFont font;
    font.setPointSize(TagsControl::MeasurePointSize);
    return font;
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
    const QFontMetrics metrics(MeasureFont());
    int best = 0;
    int bestWidth = 0;
    for (int i = 0; i < tagsStrings.size(); ++i) {
        const int width = metrics.horizontalAdvance(tagsStrings.at(i));
        if (i == 0 || width < bestWidth) {
            best = i;
            bestWidth = width;
        }
    }
    return best;
}

void TagsControl::set_TagsList(QList<std::shared_ptr<TagItem>> value)
{
    m_tagsList = std::move(value);
    QList<std::shared_ptr<ExploreDataItem>> items;
    std::size_t color = 0;
    for (const auto& tag : m_tagsList) {
        if (!tag)
            continue;
        auto item = std::make_shared<ExploreDataItem>();
        item->set_LastUpdateTime(QDateTime::currentDateTime());
        item->title = tag->tagShowXaml();
        item->set_HasBackground(false);
        item->text_color = TagsColorsHex.at(color);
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
    const int rows = m_hashtagsData->row_size - 1;
    if (rows < 1)
        return;
    QList<std::shared_ptr<ExploreDataItem>> items;
    if (m_hashtagsData->data) {
        for (const auto& item : *m_hashtagsData->data) {
            if (!item)
                continue;
            item->set_HasBackground(m_hashtagsData->has_background);
            items.append(item);
        }
    }
    Distribute(items, rows);
}

void TagsControl::Distribute(const QList<std::shared_ptr<ExploreDataItem>>& items, int rowCount)
{
    m_rows = QList<Row>(rowCount);
    // The underscores stand in for the room around each chip's text.
    QStringList rowTexts(rowCount);
    for (const auto& item : items) {
        const int row = GetShortestStringIndex(rowTexts);
        rowTexts[row] += QLatin1Char('_') + item->title + QStringLiteral("__");
        m_rows[row].append(item);
    }
    ShowRows();
}

void TagsControl::ShowRows()
{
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
        for (const auto& item : row)
            layout->addWidget(MakeChip(item));
        layout->addStretch(1);
        m_rowsLayout->addWidget(rowWidget);
    }
}

QWidget* TagsControl::MakeChip(const std::shared_ptr<ExploreDataItem>& item)
{
    auto* chip = new QPushButton(item->title);
    chip->setObjectName(QStringLiteral("HashtagChip"));
    chip->setFont(MeasureFont());
    chip->setCursor(Qt::PointingHandCursor);
    chip->setFlat(true);
    const QString background = item->HasBackground() ? item->bg_colorHex() : QStringLiteral("transparent");
    chip->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:%2;border:none;border-radius:4px;"
                                       "padding:4px 8px;}")
                            .arg(item->text_colorHex(), background));
    connect(chip, &QPushButton::clicked, this, [this, item] { emit HshtagItem_Selected(this, item); });
    return chip;
}

} // namespace Quorbel
