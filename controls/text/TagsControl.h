#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

class QVBoxLayout;

namespace Quorbel {

class ActionableExplore;
class ExploreDataItem;
class TagItem;

// Hashtags as coloured chips in a few rows of about equal width. Each chip
// goes to the row whose text so far is the narrowest; the rows are rebuilt
// from scratch whenever a new tag list or explore section is given.
class TagsControl : public QWidget {
    Q_OBJECT

public:
    using Row = QList<std::shared_ptr<ExploreDataItem>>;

    static inline const std::array<QString, 6> TagsColorsHex = {
        QStringLiteral("00A3FF"), QStringLiteral("05CFC7"), QStringLiteral("BADE29"),
        QStringLiteral("FFCF03"), QStringLiteral("A02795"), QStringLiteral("7852A2")};
    // The size the row texts are measured at.
    static constexpr int MeasurePointSize = 12;

    explicit TagsControl(QWidget* parent = nullptr);

    const QList<std::shared_ptr<TagItem>>& TagsList() const { return m_tagsList; }
    // Two rows of the tags, coloured in turn from TagsColorsHex.
    void set_TagsList(QList<std::shared_ptr<TagItem>> value);
    const std::shared_ptr<ActionableExplore>& HashtagsData() const { return m_hashtagsData; }
    // One row fewer than the section asks for (the desktop is no phone); a
    // section that leaves no row changes nothing. Items keep their colours.
    void set_HashtagsData(std::shared_ptr<ActionableExplore> value);
    const QList<Row>& HashtagsDataModel() const { return m_rows; }

    // The index of the string that renders narrowest; the earlier on a tie,
    // 0 for none.
    static int GetShortestStringIndex(const QStringList& tagsStrings);

signals:
    // A chip was clicked; the sender is the control.
    void HshtagItem_Selected(QObject* sender, const std::shared_ptr<Quorbel::ExploreDataItem>& item);

private:
    void Distribute(const QList<std::shared_ptr<ExploreDataItem>>& items, int rowCount);
    void ShowRows();
    QWidget* MakeChip(const std::shared_ptr<ExploreDataItem>& item);

    QList<std::shared_ptr<TagItem>> m_tagsList;
    std::shared_ptr<ActionableExplore> m_hashtagsData;
    QList<Row> m_rows;
    QVBoxLayout* m_rowsLayout;
};

} // namespace Quorbel
