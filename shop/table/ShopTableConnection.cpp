/*
 * Opens the table's file under a connection name of its own, checks that it can be read, and
 * creates or rebuilds the table before any caller's statement runs. The statement methods then
 * share that one connection and turn driver errors into exceptions through Fail. Queries they hand
 * out must be destroyed before the connection object.
 */
#include "shop/table/ShopTableConnection.h"

#include "core/diagnostics/DebugHelper.h"
#include "core/files/IOException.h"
#include "shop/table/ShopDAO.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

#include <atomic>

namespace Quorbel {

namespace {

// Qt keeps connections in a register by name, and adding a name twice replaces the first. The
// atomic counter gives threads different names.
QString NewConnectionName()
{
    static std::atomic<quint64> next{0};
    return QStringLiteral("quorbel.shop-table.%1").arg(++next);
}

} // namespace

ShopTableConnection::ShopTableConnection(QString filePath)
    : path(std::move(filePath)), name(NewConnectionName())
{
    // SQLite creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    Open();
    std::optional<int> version = ReadVersion();
    // One retry with a new file; if that cannot be read either, the constructor throws.
    if (!version) {
        SetAside();
        Open();
        version = ReadVersion();
        if (!version)
            Fail(QStringLiteral("cannot read the new shop item table"), database.lastError().text());
    }
    // The table is looked for first because a new file also answers with version 0, which would
    // otherwise look like an old layout.
    const bool hasTable = database.tables().contains(QLatin1String(ShopDAO::SHOP_ITEMS_TABLE));
    if (!hasTable)
        ShopDAO::DBHelper::Instance().OnCreate(database);
    else if (*version != ShopDAO::DATABASE_VERSION)
        ShopDAO::DBHelper::Instance().OnUpgrade(database, *version, ShopDAO::DATABASE_VERSION);
    // Tags and keywords match exactly, as the in-memory test compares them.
    Run(QStringLiteral("PRAGMA case_sensitive_like = ON"));
}

ShopTableConnection::~ShopTableConnection()
{
    database.close();
    // Qt wants no handle to a connection left when it is removed, so the member is emptied first.
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

void ShopTableConnection::Open()
{
    database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    database.setDatabaseName(path);
    // Another thread's connection may hold the write lock for a moment.
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!database.open())
        Fail(QStringLiteral("cannot open the shop item table"), database.lastError().text());
}

std::optional<int> ShopTableConnection::ReadVersion()
{
    // SQLite may open a damaged file without complaint and report it only at the first read, so
    // this query is the real test.
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return std::nullopt;
    return query.value(0).toInt();
}

// The connection is closed and its name freed before the rename, so that no handle holds the file
// and Open can use the same name again. The time in the new name runs to milliseconds, which keeps
// earlier files apart.
void ShopTableConnection::SetAside()
{
    database.close();
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    const QString aside =
        path + QStringLiteral(".unreadable-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    if (!QFile::rename(path, aside))
        Fail(QStringLiteral("cannot move the unreadable shop item table aside"), QString());
    DebugHelper::Log(QStringLiteral("ShopTableConnection: the unreadable table file was moved to "), aside);
}

QSqlQuery ShopTableConnection::Run(const QString& text)
{
    QSqlQuery query(database);
    if (!query.exec(text))
        Fail(text, query.lastError().text());
    return query;
}

QSqlQuery ShopTableConnection::Select(const QString& text)
{
    QSqlQuery query(database);
    // Must be set before the statement runs; it spares Qt from caching rows already passed.
    query.setForwardOnly(true);
    if (!query.exec(text))
        Fail(text, query.lastError().text());
    return query;
}

QSqlQuery ShopTableConnection::Prepare(const QString& text)
{
    QSqlQuery query(database);
    if (!query.prepare(text))
        Fail(text, query.lastError().text());
    return query;
}

void ShopTableConnection::Run(QSqlQuery& prepared, const QVariantList& values)
{
    // Positions count from 0 and follow the statement's parameters. Each run overwrites the values
    // of the one before, so the list should cover them all.
    for (int i = 0; i < values.size(); ++i)
        prepared.bindValue(i, values[i]);
    if (!prepared.exec())
        Fail(prepared.lastQuery(), prepared.lastError().text());
}

void ShopTableConnection::Begin()
{
    if (!database.transaction())
        Fail(QStringLiteral("BEGIN"), database.lastError().text());
}

void ShopTableConnection::Commit()
{
    if (!database.commit())
        Fail(QStringLiteral("COMMIT"), database.lastError().text());
}

void ShopTableConnection::Rollback()
{
    database.rollback();
}

void ShopTableConnection::Fail(const QString& what, const QString& driverText) const
{
    throw IO::IOException(QStringLiteral("Shop item table: %1: %2").arg(what, driverText), path);
}

} // namespace Quorbel
