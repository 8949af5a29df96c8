/*
 * Builds the SQL texts and bound values for the shop item table and merges fresh items with stored
 * ones. An insert takes its text from InsertItemIntoTableCommand and its values from
 * ShopItemToContentValue, which InsertBindings puts in order; text and bindings both walk
 * ShopTableColumns, and that keeps each value on its own column. List columns are written framed
 * by commas, the form that the LIKE pieces of GetQuery search for. The functions here run no
 * statement themselves.
 */
#include "shop/table/ShopDAO.h"

#include "shop/table/ShopTableColumns.h"

#include "api/records/shop/ShopItem.h"
#include "core/diagnostics/DebugHelper.h"

#include <nlohmann/json.hpp>

#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace Quorbel {

namespace {

// Doubles inner quotes so that the text stays one SQL literal: O'Neil becomes 'O''Neil'.
QString Quoted(QString value)
{
    return QLatin1Char('\'') + value.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// A LIKE piece matching one whole element of a framed list. A value with a
// wildcard or the escape character has them escaped, so it matches only
// itself; other values keep the plain form.
QString ElementPattern(const QString& start, QString value)
{
    const bool escape = value.contains(QLatin1Char('%')) || value.contains(QLatin1Char('_'))
                        || value.contains(QLatin1Char('\\'));
    if (escape) {
        // The backslash must be doubled first; done later, it would also double the ones added
        // before % and _.
        value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        value.replace(QLatin1Char('%'), QStringLiteral("\\%"));
        value.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    }
    // This quoting is for the SQL literal, not for LIKE, so it applies whether or not wildcards
    // were escaped.
    value.replace(QLatin1Char('\''), QStringLiteral("''"));
    // The start piece already holds the opening quote and comma. For tags, cat ends as tags LIKE
    // '%,cat,%' and 50% as tags LIKE '%,50\%,%' ESCAPE '\'.
    return start + value + QStringLiteral(",%'") + (escape ? QStringLiteral(" ESCAPE '\\'") : QString());
}

// Puts a comma on both sides of each element, so a search for ,cat, cannot hit category: cat and
// dog give ",cat,dog,". An absent or empty list gives a single comma.
QString FramedList(const std::optional<QStringList>& list)
{
    QString text = QStringLiteral(",");
    if (list)
        for (const QString& element : *list)
            text += element + QLatin1Char(',');
    return text;
}

// QtSql binds a null text as NULL; an absent text is stored as "".
QString Text(const QString& value) { return value.isNull() ? QStringLiteral("") : value; }

// The kind columns and the keys of the props object they come from.
constexpr std::array<std::pair<const char*, const char*>, 10> KindColumns{{
    {ShopDAO::HAS_CLIPART, "has_clipart"},
    {ShopDAO::HAS_FRAME, "has_frame"},
    {ShopDAO::HAS_COLLAGE_BACKGROUND, "has_collage_bg"},
    {ShopDAO::HAS_COLLAGE_FRAME, "has_collage_frame"},
    {ShopDAO::HAS_TEXT_ART, "has_textart"},
    {ShopDAO::HAS_MASK, "has_mask"},
    {ShopDAO::HAS_LARGE_RES, "has_large_res"},
    {ShopDAO::HAS_XLARGE_RES, "has_xlarge_res"},
    {ShopDAO::HAS_XXLARGE_RES, "has_xxlarge_res"},
    {ShopDAO::HAS_TEMPLATE, "has_template"},
}};

// The flags of the props text; a text that is not an object of boolean flags
// gives none, with a log line, since a damaged record must not stop the table.
std::array<int, 10> KindFlags(const ShopItemData& data)
{
    std::array<int, 10> flags{};
    if (data.props_json.isEmpty())
        return flags;
    // With exceptions switched off, bad JSON yields a discarded value, which fails the object test
    // below instead of throwing.
    const nlohmann::json props = nlohmann::json::parse(data.props_json.toStdString(), nullptr, false);
    if (!props.is_object()) {
        DebugHelper::Log(QStringLiteral("ShopDAO: unreadable props of "), data.shop_item_uid);
        return flags;
    }
    for (std::size_t i = 0; i < KindColumns.size(); ++i) {
        const auto found = props.find(KindColumns[i].second);
        // A missing key leaves its flag at 0 and is not logged.
        if (found == props.end())
            continue;
        if (!found->is_boolean()) {
            DebugHelper::Log(QStringLiteral("ShopDAO: unreadable props of "), data.shop_item_uid);
            // One value that is not a boolean discards the flags read so far as well, so a record
            // gives either all its flags or none.
            return {};
        }
        flags[i] = found->get<bool>() ? 1 : 0;
    }
    return flags;
}

QString Key(const char* column) { return QLatin1Char('@') + QLatin1String(column); }

} // namespace

ShopDAO::ShopDAO()
{
    DBHelper::Instance();
}

ShopDAO& ShopDAO::Instance()
{
    // A function-local static is built once, on first use, even when several threads arrive
    // together.
    static ShopDAO instance;
    return instance;
}

// Joins the conditions with AND; with none set, the whole table is selected. Clipart and the tag
// cat give WHERE hasClipart = 1  AND tags LIKE '%,cat,%'.
QString ShopDAO::GetQuery(const ShopPackageQuery& query)
{
    QString condition;
    const auto add = [&](const char* piece) {
        if (!condition.isEmpty())
            condition += QStringLiteral(" AND ");
        condition += QLatin1String(piece);
    };
    // An unset kind flag and a false one both add no condition, so false does not mean "without
    // this kind".
    const auto set = [](const std::optional<bool>& flag) { return flag.value_or(false); };
    const auto listPiece = [&](const char* column, const std::optional<QString>& value) {
        // An empty value is skipped; it would otherwise search for two commas in a row.
        if (!value || value->isEmpty())
            return;
        const QString start = QLatin1String(column) + QStringLiteral(" LIKE '%,");
        condition += ElementPattern(condition.isEmpty() ? start : QStringLiteral(" AND ") + start, *value);
    };

    if (set(query.GetHasClipart()))
        add("hasClipart = 1 ");
    listPiece(TAGS, query.GetTag());
    listPiece(KEYWORDS, query.GetKeyWord());
    if (set(query.GetHasTextArt()))
        add("hasTextArt = 1 ");
    if (set(query.GetHasMask()))
        add("hasMask = 1 ");
    // Here false counts: it selects the items that are not installed, and only an unset value
    // leaves the state open.
    if (const auto installed = query.GetInstalled())
        add(*installed ? "installed = 1 " : "installed = 0 ");
    if (set(query.GetHasFrame()))
        add("hasFrame = 1 ");
    if (set(query.GetHasCollageFrame()))
        add("hasCollageFrame = 1 ");
    if (set(query.GetHasCollageBackground()))
        add("hasCollageBg = 1 ");
    // A list that is present but empty gives IN (), which SQLite accepts and which matches no row,
    // while an absent list sets no limit. The AND needs no space before it, because earlier pieces
    // end in a space or a closing quote.
    if (const auto& uids = query.GetShopItemUIDs()) {
        QStringList literals;
        for (const QString& uid : *uids)
            literals << Quoted(uid);
        condition += (condition.isEmpty() ? QStringLiteral("shopItemUid IN ") : QStringLiteral("AND shopItemUid IN "))
                     + QLatin1Char('(') + literals.join(QLatin1Char(',')) + QLatin1Char(')');
    }

    QString text = QStringLiteral("SELECT * FROM ") + QLatin1String(SHOP_ITEMS_TABLE);
    if (!condition.isEmpty())
        text += QStringLiteral(" WHERE ") + condition;
    return text;
}

// The statement names no columns, so values go in by position. NULL stands for ID, which must
// therefore be the table's first column, and the rest must follow the order of ShopTableColumns.
QString ShopDAO::InsertItemIntoTableCommand()
{
    QStringList parameters;
    for (const ShopTableColumn& column : ShopTableColumns())
        if (column.name != std::string_view(ID))
            parameters << Key(column.name);
    return QStringLiteral("INSERT INTO ") + QLatin1String(SHOP_ITEMS_TABLE) + QStringLiteral(" VALUES ( NULL, ")
           + parameters.join(QStringLiteral(", ")) + QStringLiteral(");");
}

QString ShopDAO::InsertAllCommand()
{
    return InsertItemIntoTableCommand();
}

// The state is written as a literal 1 or 0 and the uid as a quoted literal, so this text runs
// without bindings. Every row with that uid is changed.
QString ShopDAO::UpdateShopPackageCommand(const ShopItem& item)
{
    return QStringLiteral("UPDATE ") + QLatin1String(SHOP_ITEMS_TABLE) + QStringLiteral(" SET installed=")
           + (item.IsInstalled() ? QLatin1Char('1') : QLatin1Char('0')) + QStringLiteral(" WHERE shopItemUid = ")
           + Quoted(item.data()->shop_item_uid);
}

QVariantMap ShopDAO::ShopItemToContentValue(const ShopItem& shopItem)
{
    const ShopItemData& data = *shopItem.data();
    // Unlike the framed lists, this one has no leading comma: uids a and b give "a,b,". Null
    // entries are skipped.
    QString similar;
    for (const auto& item : shopItem.SimilarItems)
        if (item)
            similar += item->data()->shop_item_uid + QLatin1Char(',');

    // Keys are column names with "@" in front. IS_LIVE gets a typed null on purpose: the key must
    // exist for InsertBindings, and the column is stored as NULL. An invalid install date is
    // stored as 0.
    QVariantMap map{
        {Key(PACKAGE_ID), Text(shopItem.package_id)},
        {Key(TYPE), Text(shopItem.type)},
        {Key(CREATED), Text(shopItem.created)},
        {Key(SHOP_ITEM_UID), Text(data.shop_item_uid)},
        {Key(NAME), Text(data.name)},
        {Key(BASE_URL), Text(data.base_url)},
        {Key(DESCRIPTION_PACKAGE), Text(data.description())},
        {Key(RULE), Text(data.rule)},
        {Key(CATEGORY_URL), Text(shopItem.CategoryUrl)},
        {Key(DOWNLOAD_URL), Text(shopItem.DownloadUrl())},
        {Key(PACKAGE_PATH), Text(shopItem.PackagePath)},
        {Key(NAME_PREFIX), Text(data.name_prefix)},
        {Key(COLOR), Text(data.color())},
        {Key(MINI_DESCRIPTION), Text(data.mini_description())},
        {Key(PREVIEW_TYPE), Text(data.preview_type)},
        {Key(PREVIEW_SIZE), Text(data.preview_size)},
        {Key(NETWORK_PROVIDER), Text(data.promotion ? data.promotion->network : QString())},
        {Key(BANNER_URL), Text(data.banner_url())},
        {Key(ICON_URL), Text(shopItem.Icon)},
        {Key(PREVIEW_ICON_URL), Text(shopItem.PreviewIconUrl)},
        {Key(CATEGORY_ICON_URL), Text(shopItem.ShopItemCategoryIconUrl())},
        {Key(NETWORK_PROVIDER_ICON_URL), Text(shopItem.NetworkProviderIconUrl)},
        {Key(PROVIDER), Text(data.provider)},
        {Key(CONTENT), Text(data.content)},
        {Key(BRAND), Text(data.brand)},
        {Key(PREVIEW_BACKGROUND_URL), Text(data.preview_bg_url)},
        {Key(BANNER_COUNT), qint32(data.banners_count)},
        {Key(PREVIEW_COUNT), qint32(data.preview_count())},
        {Key(TAGS), FramedList(shopItem.tags)},
        {Key(HIDDEN), qint32(shopItem.hidden ? 1 : 0)},
        {Key(IS_NEW), qint32(shopItem.is_new ? 1 : 0)},
        {Key(IS_LIVE), QVariant(QMetaType::fromType<qint32>())},
        {Key(INSTALLED), qint32(shopItem.IsInstalled() ? 1 : 0)},
        {Key(DOWNLOADS), qint64(data.downloads)},
        {Key(FEATURED_ORDER), data.featured_order},
        {Key(FEATURED), data.featured},
        {Key(KEYWORDS), FramedList(data.keywords)},
        {Key(SIMILAR_ITEMS), similar},
        {Key(INSTALL_DATE), qint64(shopItem.InstallDate.isValid() ? shopItem.InstallDate.toSecsSinceEpoch() : 0)},
        {Key(IS_NEW_CATEGORY), data.IsNewCategory},
    };
    // The ten kind columns come from the props text, not from the item's fields. With them the map
    // must cover each column except ID, or the insert throws.
    const std::array<int, 10> kinds = KindFlags(data);
    for (std::size_t i = 0; i < KindColumns.size(); ++i)
        map.insert(Key(KindColumns[i].first), qint32(kinds[i]));
    return map;
}

QVariantList ShopDAO::InsertBindings(const QVariantMap& values)
{
    // QtSql names parameters with a colon only; SQLite numbers the "@"
    // parameters in the order they appear, which is the column order.
    QVariantList bindings;
    for (const ShopTableColumn& column : ShopTableColumns()) {
        if (column.name == std::string_view(ID))
            continue;
        // Looks for the key, not for a usable value, so a null value passes and only a column
        // forgotten in the map throws. A new table column therefore needs an entry in
        // ShopItemToContentValue or KindColumns.
        const auto value = values.constFind(Key(column.name));
        if (value == values.cend())
            throw std::invalid_argument(std::string("no value for the shop item column ") + column.name);
        bindings << *value;
    }
    return bindings;
}

// These keys are not column names, so this map does not fit InsertBindings, which would throw on
// the first column.
QVariantMap ShopDAO::ShopItemToUpdateContentValue(const ShopItem& shopItem)
{
    return {{QStringLiteral("@newSHOP_ITEM_UID"), shopItem.data()->shop_item_uid},
            {QStringLiteral("@newINSTALLED"), qint32(shopItem.IsInstalled() ? 1 : 0)}};
}

// Changes the fresh items in place and returns the same list, in the same order and with nothing
// added or removed. Stored items that have no fresh counterpart do not appear in it.
std::optional<ShopDAO::ItemList> ShopDAO::SynchShopItems(std::optional<ItemList> newShopItems,
                                                          const std::optional<ItemList>& oldShopItems)
{
    // With nothing to merge, the fresh list goes back untouched, and an absent one stays absent
    // instead of becoming empty.
    if (!newShopItems || !oldShopItems || oldShopItems->isEmpty())
        return newShopItems;
    for (const auto& fresh : *newShopItems) {
        if (!fresh)
            continue;
        const ShopItem* match = nullptr;
        // The search runs on after a match, so a later duplicate replaces an earlier one. The raw
        // pointer stays valid because the stored list owns the item throughout. Each fresh item
        // scans the full stored list: 200 against 300 makes 60,000 comparisons.
        for (const auto& stored : *oldShopItems)
            if (stored && stored->package_id == fresh->package_id)
                match = stored.get();
        // A fresh item without a match keeps the flags it came with.
        if (match) {
            fresh->is_new = match->is_new;
            fresh->set_IsInstalled(match->IsInstalled());
        }
    }
    return newShopItems;
}

} // namespace Quorbel
