#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <optional>

namespace Quorbel {

// One connection to the shop item table's file, opened on the thread that
// makes it and closed when it goes. Opening brings the table to the current
// layout; a file SQLite cannot read is moved aside and a new one made, so a
// damaged cache never stops the program. Failures throw IO::IOException with
// the driver's message.
class ShopTableConnection {
public:
    explicit ShopTableConnection(QString filePath);
    ~ShopTableConnection();
    ShopTableConnection(const ShopTableConnection&) = delete;
    ShopTableConnection& operator=(const ShopTableConnection&) = delete;

    QSqlDatabase& Database() { return database; }
    // Runs a statement text as it stands.
    QSqlQuery Run(const QString& text);
    // Runs a select read once, front to back.
    QSqlQuery Select(const QString& text);
    // Runs a prepared statement with its values in parameter order.
    void Run(QSqlQuery& prepared, const QVariantList& values);
    QSqlQuery Prepare(const QString& text);
    void Begin();
    void Commit();
    void Rollback();

private:
    void Open();
    // The layout version, or no answer when the file is not a database.
    std::optional<int> ReadVersion();
    void SetAside();
    [[noreturn]] void Fail(const QString& what, const QString& driverText) const;

    QString path;
    QString name;
    QSqlDatabase database;
};

} // namespace Quorbel
