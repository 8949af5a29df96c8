// The store side of ShopDAO: the table's layout, the statements run against
// the SQLite file, and rows turned back into shop items.
#include "shop/table/ShopDAO.h"

#include "api/records/shop/ShopItem.h"
#include "core/diagnostics/DebugHelper.h"
#include "core/files/IOException.h"
#include "core/files/RunOnPool.h"
#include "core/files/StorageFolders.h"
#include "shop/table/ShopTableColumns.h"
#include "shop/table/ShopTableConnection.h"

#include <QSqlError>
#include <QSqlRecord>

#include <nlohmann/json.hpp>

#include <exception>
#include <string_view>
#include <unordered_map>

namespace Quorbel {

namespace {

// Skipping empty parts lets one reader serve both stored forms: ",x,y," gives x and y, "p,q,"
// gives p and q, and "," or an empty text gives an empty list. The comma is the only separator, so
// an element must not hold one itself.
QStringList Elements(const QString& text)
{
    return text.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// An empty list becomes no list at all, so an item stored with empty tags and one stored without
// tags read back the same.
std::optional<QStringList> FramedElements(const QString& text)
{
    const QStringList elements = Elements(text);
    return elements.isEmpty() ? std::nullopt : std::optional<QStringList>(elements);
}

// The rows' column positions, looked up once per statement rather than by
// name for every value.
class RowReader {
public:
    // Made after the select has run, when the result's columns are known. It keeps a reference to
    // the query, so the query must outlive it.
    explicit RowReader(QSqlQuery& rows) : rows(rows)
    {
        const QSqlRecord record = rows.record();
        for (const ShopTableColumn& column : ShopTableColumns())
            positions.emplace(column.name, record.indexOf(QLatin1String(column.name)));
    }
    QVariant value(const char* column) const
    {
        // The keys are string views, so names match by their characters and not by pointer. A
        // column that is unknown, or absent from the result, leads to index -1; the value is then
        // invalid and converts to an empty text, 0 or false.
        const auto found = positions.find(column);
        return rows.value(found == positions.end() ? -1 : found->second);
    }

private:
    QSqlQuery& rows;
    std::unordered_map<std::string_view, int> positions;
};

bool Flag(const QVariant& value)
{
    // Only a stored 1 is true. NULL reads as 0, and a number such as 2 has no boolean answer, so
    // both come out false.
    return ShopPackageQuery::ConvertToBoolean(value.toInt()).value_or(false);
}

// The stored kind columns become the item's props again, so the in-memory
// test reads the same flags the select text does.
QString PropsText(const RowReader& row)
{
    static const std::pair<const char*, const char*> kinds[]{
        {ShopDAO::HAS_CLIPART, "has_clipart"},         {ShopDAO::HAS_FRAME, "has_frame"},
        {ShopDAO::HAS_COLLAGE_BACKGROUND, "has_collage_bg"}, {ShopDAO::HAS_COLLAGE_FRAME, "has_collage_frame"},
        {ShopDAO::HAS_TEXT_ART, "has_textart"},        {ShopDAO::HAS_MASK, "has_mask"},
        {ShopDAO::HAS_LARGE_RES, "has_large_res"},     {ShopDAO::HAS_XLARGE_RES, "has_xlarge_res"},
        {ShopDAO::HAS_XXLARGE_RES, "has_xxlarge_res"}, {ShopDAO::HAS_TEMPLATE, "has_template"},
    };
    nlohmann::json props = nlohmann::json::object();
    // Each kind is written whether it is set or not: a stored 1 in the mask column gives
    // "has_mask":true, a 0 or NULL gives "has_mask":false. The values must be JSON booleans,
    // because one value of another type makes the whole props text unreadable.
    for (const auto& [column, key] : kinds)
        props[key] = Flag(row.value(column));
    return QString::fromStdString(props.dump());
}

// Fills the data part and the item apart and joins them at the end. No column is checked for NULL:
// the conversions turn NULL into an empty text, 0 or false.
std::shared_ptr<ShopItem> ItemOfRow(const RowReader& row)
{
    const auto text = [&](const char* column) { return row.value(column).toString(); };
    const auto number = [&](const char* column) { return row.value(column); };
    using D = ShopDAO;

    auto data = std::make_shared<ShopItemData>();
    data->shop_item_uid = text(D::SHOP_ITEM_UID);
    data->name = text(D::NAME);
    data->base_url = text(D::BASE_URL);
    data->set_description(text(D::DESCRIPTION_PACKAGE));
    data->rule = text(D::RULE);
    data->name_prefix = text(D::NAME_PREFIX);
    data->set_color(text(D::COLOR));
    data->set_mini_description(text(D::MINI_DESCRIPTION));
    data->preview_type = text(D::PREVIEW_TYPE);
    data->preview_size = text(D::PREVIEW_SIZE);
    // Absent texts are stored as empty ones, so an empty provider is what marks an item without a
    // promotion.
    if (const QString network = text(D::NETWORK_PROVIDER); !network.isEmpty())
        data->promotion = ShopItemPromotion{network};
    data->set_banner_url(text(D::BANNER_URL));
    data->provider = text(D::PROVIDER);
    data->content = text(D::CONTENT);
    data->brand = text(D::BRAND);
    data->preview_bg_url = text(D::PREVIEW_BACKGROUND_URL);
    data->banners_count = number(D::BANNER_COUNT).toInt();
    data->set_preview_count(number(D::PREVIEW_COUNT).toInt());
    data->props_json = PropsText(row);
    data->downloads = number(D::DOWNLOADS).toLongLong();
    data->featured_order = number(D::FEATURED_ORDER).toDouble();
    data->featured = Flag(number(D::FEATURED));
    data->keywords = FramedElements(text(D::KEYWORDS));
    data->IsNewCategory = Flag(number(D::IS_NEW_CATEGORY));

    auto item = std::make_shared<ShopItem>();
    item->id = number(D::ID).toInt();
    item->package_id = text(D::PACKAGE_ID);
    item->type = text(D::TYPE);
    item->created = text(D::CREATED);
    item->CategoryUrl = text(D::CATEGORY_URL);
    item->set_DownloadUrl(text(D::DOWNLOAD_URL));
    item->PackagePath = text(D::PACKAGE_PATH);
    item->Icon = text(D::ICON_URL);
    item->PreviewIconUrl = text(D::PREVIEW_ICON_URL);
    item->NetworkProviderIconUrl = text(D::NETWORK_PROVIDER_ICON_URL);
    item->tags = FramedElements(text(D::TAGS));
    item->hidden = Flag(number(D::HIDDEN));
    item->is_new = Flag(number(D::IS_NEW));
    item->set_IsInstalled(Flag(number(D::INSTALLED)));
    // Only the uids of similar items are stored. "p,q," gives two items that carry a uid and
    // otherwise keep their defaults; they are not looked up in the table.
    for (const QString& uid : Elements(text(D::SIMILAR_ITEMS))) {
        auto similar = std::make_shared<ShopItem>();
        similar->data()->shop_item_uid = uid;
        item->SimilarItems << similar;
    }
    // 0 is the stored form of no install date, so the item's date is then left unset.
    if (const qint64 seconds = number(D::INSTALL_DATE).toLongLong(); seconds != 0)
        item->InstallDate = QDateTime::fromSecsSinceEpoch(seconds);
    // The pointer is moved into the item here, so no line after this may use data.
    item->set_data(std::move(data));
    return item;
}

} // namespace

ShopDAO::DBHelper& ShopDAO::DBHelper::Instance()
{
    // A local static is made once even when several threads get here together, which can happen
    // because connections are opened on pool threads as well as on the caller's.
    static DBHelper instance;
    return instance;
}

void ShopDAO::DBHelper::OnCreate(QSqlDatabase& database) const
{
    CreateShopItemsTable(database);
}

void ShopDAO::DBHelper::CreateShopItemsTable(QSqlDatabase& database) const
{
    // The insert statement names no columns and gives its values by position, so the order of this
    // list must be the order of the insert's parameters.
    QStringList columns;
    for (const ShopTableColumn& column : ShopTableColumns())
        columns << QLatin1String(column.name) + QLatin1Char(' ') + QLatin1String(column.sqlType);
    const QString create = QStringLiteral("CREATE TABLE ") + QLatin1String(SHOP_ITEMS_TABLE) + QStringLiteral(" (")
                           + columns.join(QStringLiteral(", ")) + QStringLiteral(")");
    QSqlQuery query(database);
    // The table and its layout number are committed together. If a step fails, neither stays, so a
    // later connection does not find a table with a number that belongs to another layout.
    if (!database.transaction() || !query.exec(create)
        || !query.exec(QStringLiteral("PRAGMA user_version = %1").arg(DATABASE_VERSION)) || !database.commit()) {
        const QString error = query.lastError().text();
        database.rollback();
        throw IO::IOException(QStringLiteral("Shop item table: cannot create the table: ") + error,
                              database.databaseName());
    }
}

// Stored rows are not carried over: the old table goes with all its rows, install states included,
// and an empty one in the current layout takes its place.
void ShopDAO::DBHelper::OnUpgrade(QSqlDatabase& database, int oldVersion, int newVersion) const
{
    DebugHelper::Log(QStringLiteral("ShopDAO: the shop item table is rebuilt from layout "), oldVersion,
                     QStringLiteral(" to "), newVersion);
    QSqlQuery query(database);
    // The drop runs before the transaction of CreateShopItemsTable. If creating then fails, the
    // next connection finds no table and goes through OnCreate instead.
    if (!query.exec(QStringLiteral("DROP TABLE IF EXISTS ") + QLatin1String(SHOP_ITEMS_TABLE)))
        throw IO::IOException(QStringLiteral("Shop item table: cannot drop the old table: ") + query.lastError().text(),
                              database.databaseName());
    CreateShopItemsTable(database);
}

QString ShopDAO::DatabaseFilePath()
{
    return IO::StorageFolders::LocalFolder().Path() + QStringLiteral("/ShopItems.db");
}

// Stores the list in one transaction, or with byEachOther in one transaction per item. If the
// third of three items fails, the first way keeps none of them and the second keeps the first two.
// Null entries are skipped.
void ShopDAO::Insert(const ItemList& items, bool byEachOther)
{
    ShopTableConnection connection(DatabaseFilePath());
    // Prepared once and run again with new values for each item. It is declared after the
    // connection so that it is destroyed first, as removing a Qt connection requires.
    QSqlQuery insert = connection.Prepare(InsertAllCommand());
    if (!byEachOther)
        connection.Begin();
    try {
        for (const auto& item : items) {
            if (!item)
                continue;
            if (byEachOther)
                connection.Begin();
            connection.Run(insert, InsertBindings(ShopItemToContentValue(*item)));
            if (byEachOther)
                connection.Commit();
        }
        if (!byEachOther)
            connection.Commit();
    } catch (...) {
        // Undoes the open transaction, then passes the same exception on to the caller. Items
        // already committed one by one stay in the table.
        connection.Rollback();
        throw;
    }
}

QCoro::Task<void> ShopDAO::AddShopItems(ItemList newShopItems)
{
    // Without the flag the list is stored whole or not at all.
    auto adding = AddShopItems(std::move(newShopItems), false);
    co_await adding;
}

// The list moves into the pool task and Insert opens its connection there, because a Qt SQL
// connection may only be used on the thread that made it. A failure in Insert concerns the
// awaiting caller, as nothing is caught here.
QCoro::Task<void> ShopDAO::AddShopItems(ItemList newShopItems, bool byEachOther)
{
    // The task is named: a lambda temporary inside the co_await expression is
    // destroyed twice by the compiler we build with.
    auto inserting = IO::Detail::RunOnPoolAsync([items = std::move(newShopItems), byEachOther] { Insert(items, byEachOther); });
    co_await inserting;
}

// Runs on the calling thread and waits for the disk. No transaction is begun, so SQLite commits
// the single insert by itself.
void ShopDAO::AddShopItem(const ShopItem& newShopItem)
{
    ShopTableConnection connection(DatabaseFilePath());
    QSqlQuery insert = connection.Prepare(InsertItemIntoTableCommand());
    connection.Run(insert, InsertBindings(ShopItemToContentValue(newShopItem)));
}

void ShopDAO::DeleteItemsDB()
{
    ShopTableConnection connection(DatabaseFilePath());
    // Removes the rows but keeps the table and its layout number, so the next connection has
    // nothing to create or rebuild.
    connection.Run(QStringLiteral("DELETE FROM ") + QLatin1String(SHOP_ITEMS_TABLE));
}

// The row is found by the item's uid and only its installed column is written. A uid that is not
// in the table changes no row and raises no error.
void ShopDAO::UpdateShopPackage(const ShopItem& item)
{
    ShopTableConnection connection(DatabaseFilePath());
    connection.Run(UpdateShopPackageCommand(item));
}

// An empty list means that no row matched, while no list means that reading failed. The failure is
// logged here and not thrown, unlike in the methods that write.
std::optional<ShopDAO::ItemList> ShopDAO::GetShopItemsList(const ShopPackageQuery& query) const
{
    try {
        ShopTableConnection connection(DatabaseFilePath());
        // Declared after the connection, so the result is released before the connection is closed
        // and removed.
        QSqlQuery rows = connection.Select(GetQuery(query));
        ItemList items;
        const RowReader reader(rows);
        while (rows.next())
            items << ItemOfRow(reader);
        return items;
    } catch (const std::exception& error) {
        DebugHelper::Log(QStringLiteral("ShopDAO: reading the shop item table failed: "), QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

// Reads all stored rows on the pool, then hands their state on to the new items of the same
// package.
QCoro::Task<void> ShopDAO::SyncShopItems(std::optional<ItemList> newItems)
{
    const auto all = ShopPackageQuery::Instance();
    // The lambda holds its own shared pointer, so the unfiltered query lives as long as the pool
    // task needs it.
    auto reading = IO::Detail::RunOnPoolAsync([all] { return Instance().GetShopItemsList(*all); });
    const std::optional<ItemList> stored = co_await reading;
    // A failed read counts as an empty table, which leaves the new items as they are. The merge
    // changes the items in place, so callers who share them see the result without a returned
    // list.
    SynchShopItems(std::move(newItems), stored ? stored : ItemList{});
}

} // namespace Quorbel
