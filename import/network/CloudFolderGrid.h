#pragma once

#include <QListWidget>
#include <QMetaObject>

#include <functional>
#include <memory>

namespace Quorbel {
class IDataModel;
}

namespace Quorbel::Network::DataModel {
class NetworkDataModelBase;
}

namespace Quorbel::Import {

// The tiles of one cloud folder listing. Rows the listing adds become tiles
// in its order; when the user reaches the last row (or the tiles do not fill
// the grid) a paged listing is asked for its next page, so a long folder
// loads as it is scrolled.
class CloudFolderGrid final : public QListWidget {
    Q_OBJECT

public:
    struct Tile {
        QString name;
        bool folder = false;
    };
    using TileFor = std::function<Tile(int row)>;

    explicit CloudFolderGrid(QWidget* parent = nullptr);

    // Shows the listing (none empties the grid); a listing shown before is
    // left alone and keeps what it loaded.
    void Show(std::shared_ptr<Network::DataModel::NetworkDataModelBase> listing, TileFor tileFor);
    const std::shared_ptr<Network::DataModel::NetworkDataModelBase>& Shown() const { return m_shown; }
    void SetThumb(int row, const QImage& thumb);
    void SetTileSide(double side);
    // Whether tiles keep a line under their picture for a name (folders and
    // files have one; community photos are only their pictures).
    void ShowNames(bool shown);

signals:
    // A tile was made for the row, so its picture may be fetched.
    void TileAdded(int row);
    void Tapped(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void AddTiles(int first, int last);
    void AskForMore();

    std::shared_ptr<Network::DataModel::NetworkDataModelBase> m_shown;
    TileFor m_tileFor;
    QMetaObject::Connection m_rows;
    QMetaObject::Connection m_loaded;
    double m_side = 0;
    bool m_names = true;
};

// What the page chrome follows for the listing (its loading and error
// states): made once per listing and gone with it.
IDataModel* PageModelFor(Network::DataModel::NetworkDataModelBase& listing);

} // namespace Quorbel::Import
