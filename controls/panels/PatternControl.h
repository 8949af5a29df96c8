#pragma once

#include "controls/panels/DetailInformation.h"
#include "controls/panels/IPatternSource.h"

#include <QList>
#include <QPixmap>
#include <QWidget>
#include <optional>

class QListWidget;

namespace Quorbel::Controls {

// The grid of background patterns: the packaged backgrounds, then those of
// the installed shop packages, as thumbnails. Picking one fetches its image
// file and hands it to the host through PatternChanged.
class PatternControl : public QWidget {
    Q_OBJECT

public:
    explicit PatternControl(std::shared_ptr<IPatternSource> source, QWidget* parent = nullptr);
    ~PatternControl() override;

    // Loads the packaged backgrounds once (the first time it is shown).
    QCoro::Task<void> PatternControl_Loaded();
    QCoro::Task<void> Init();
    // Appends the shop backgrounds; hosts call it whenever the panel opens.
    void InitPatterns();
    QCoro::Task<void> InsertDetailsFromShop();
    void CancelLoading();
    void Dispose();

    // The thumbnails (absent until the first load) and, at the same
    // positions, what they stand for.
    const std::optional<QList<QPixmap>>& BackgroundPatterns() const { return m_patterns; }
    const QList<DetailInformation>& BackgroundDetails() const { return m_details; }

    QListWidget* lvPattern;

    // A pick of the thumbnail at index.
    QCoro::Task<void> CategoryDetailsCtrl_DetailSelected(int index);

signals:
    void PatternChanged(const QString& file);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Append(const QPixmap& thumbnail, DetailInformation info);
    // A shop resource's icon file; nothing when it cannot be had.
    QCoro::Task<std::optional<QString>> IconOf(std::shared_ptr<Resources::ShopCategory> category,
                                               std::shared_ptr<Resources::Detail> detail);

    std::shared_ptr<IPatternSource> m_source;
    std::optional<QList<QPixmap>> m_patterns;
    QList<DetailInformation> m_details;
    std::optional<CancellationTokenSource> cancellationTokenSource;
    std::optional<CancellationTokenSource> cancellationTokenSourceOfDetail;
    bool m_loading = false;
};

} // namespace Quorbel::Controls
