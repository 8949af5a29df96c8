/*
 * Holds the collage templates as list rows and turns their change notices into model signals. Each
 * template is subscribed to when the list is set, and the returned ids are kept in a vector
 * parallel to the list. That pairing is what lets the destructor or a later SetDetails take the
 * subscriptions back. The number of chosen pictures affects item flags and not the data.
 */
#include "import/chooser/CollageDetailsModel.h"

#include "import/chooser/ChooserText.h"
#include "resources/Detail.h"
#include "texts/NumberedName.h"

#include <QImage>

namespace Quorbel::Controls {

CollageDetailsModel::CollageDetailsModel(QObject* parent) : QAbstractListModel(parent) {}

CollageDetailsModel::~CollageDetailsModel()
{
    Unsubscribe();
}

void CollageDetailsModel::SetDetails(Details details)
{
    beginResetModel();
    // This must run before m_details is replaced, because the stored ids are matched by position
    // with the old templates.
    Unsubscribe();
    m_details = std::move(details);
    for (const std::shared_ptr<Resources::Detail>& detail : m_details) {
        // Unsubscribed when the list changes or goes: the templates may
        // outlive it.
        const Resources::Detail* raw = detail.get();
        m_subscriptions.push_back(detail->SubscribePropertyChanged([this, raw](const QString& name) {
            if (name == u"CollageImage")
                PreviewChanged(raw);
        }));
    }
    endResetModel();
}

void CollageDetailsModel::SetChosenCount(int count)
{
    if (count == m_chosenCount)
        return;
    m_chosenCount = count;
    // Flags have no signal of their own, so the whole range is reported as changed to make views
    // ask again. An empty list has no valid first and last index to report.
    if (!m_details.isEmpty())
        emit dataChanged(index(0), index(rowCount() - 1));
}

int CollageDetailsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_details.size());
}

QVariant CollageDetailsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Resources::Detail& detail = *m_details.at(index.row());
    // The tile shows the layout alone: a screen reader says which it is.
    if (role == Qt::AccessibleTextRole)
        return NumberedName(ChooserText("gen_collage", "Collage"), index.row() + 1);
    if (role != Qt::DecorationRole || detail.CollageImage().isNull())
        return {};
    return QVariant::fromValue(detail.CollageImage());
}

Qt::ItemFlags CollageDetailsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return Qt::NoItemFlags;
    // With five pictures chosen, a four-cell template loses both flags and a five-cell one keeps
    // them. The initial count of 0 leaves templates with any number of cells selectable.
    return m_details.at(index.row())->cellCount >= m_chosenCount ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                                                 : Qt::NoItemFlags;
}

void CollageDetailsModel::Unsubscribe()
{
    for (qsizetype i = 0; i < m_details.size() && i < qsizetype(m_subscriptions.size()); ++i)
        m_details[i]->UnsubscribePropertyChanged(m_subscriptions[size_t(i)]);
    m_subscriptions.clear();
}

void CollageDetailsModel::PreviewChanged(const Resources::Detail* detail)
{
    // The search goes on after a match, so a template listed twice has both its rows refreshed.
    for (int row = 0; row < rowCount(); ++row) {
        if (m_details.at(row).get() == detail) {
            const QModelIndex changed = index(row);
            emit dataChanged(changed, changed, {Qt::DecorationRole});
        }
    }
}

} // namespace Quorbel::Controls
