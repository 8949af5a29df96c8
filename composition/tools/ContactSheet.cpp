/*
 * Lays the items of one packaged JSON list out as a labelled grid of thumbnails and saves the grid
 * as one picture. WriteContactSheet reads the list, ListItems flattens it, and RenderItem loads
 * each resource either through the SVG widget or as a plain image. The environment variable is set
 * before the first address is resolved, and list order becomes grid order. Failures travel as
 * exceptions, so one bad item ends the run before the sheet is saved.
 */
#include "composition/tools/ContactSheet.h"

#include "resources/Svg.h"
#include "core/net/PackageAddress.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <QCoro/QCoroTask>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Quorbel::Resources::Tools {
namespace {

constexpr int kCell = 200;
constexpr int kPicture = 180;
constexpr int kColumns = 8;

struct SheetItem {
    QString name;
    QString resource;
};

// Groups and loose entries may be mixed: an entry with "items" gives its items and its own name is
// dropped, another entry counts as an item itself. Missing text fields become empty strings.
QList<SheetItem> ListItems(const nlohmann::json& list)
{
    QList<SheetItem> items;
    // A package (a lens flare) is shown by its thumbnail.
    const auto add = [&](const nlohmann::json& item) {
        QString resource = QString::fromStdString(item.value("resource_url", ""));
        if (resource.endsWith(QStringLiteral(".pack")))
            resource = QString::fromStdString(item.value("icon_url", ""));
        items.append({QString::fromStdString(item.value("name", "")), resource});
    };
    for (const nlohmann::json& entry : list) {
        if (entry.contains("items")) {
            for (const nlohmann::json& item : entry["items"])
                add(item);
        } else {
            add(entry);
        }
    }
    return items;
}

// The drawing control fills itself once its file is read; the event loop
// runs until then.
QImage RenderSvg(const QString& address)
{
    Svg::Svg svg(address, Svg::SVGFileType::SVG);
    bool done = false;
    QString failure;
    const auto wait = [&]() -> QCoro::Task<void> {
        // The error is kept as text and done is set on both paths; if it escaped here, done would
        // stay false and the loop below would not end.
        try {
            co_await svg.InitiazlieTask();
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        done = true;
    };
    // The named lambda and its task must both outlive the loop, since the coroutine reaches svg,
    // failure and done through the lambda's captures.
    auto waiting = wait();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!failure.isEmpty())
        throw std::runtime_error((address + QStringLiteral(": ") + failure).toStdString());
    QImage image(svg.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the widget's window background, so the transparent fill stays
    // visible around the drawing.
    svg.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QImage RenderItem(const QString& address)
{
    if (address.endsWith(QStringLiteral(".svg")))
        return RenderSvg(address);
    QImageReader reader(Net::PackageAddress::ResolveFile(address));
    QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error((address + QStringLiteral(": ") + reader.errorString()).toStdString());
    return image;
}

void Checkerboard(QPainter& painter, const QRect& area)
{
    // The area starts on multiples of ten, so the parity of (x + y) / 10 alternates from square to
    // square.
    for (int y = area.top(); y < area.bottom(); y += 10) {
        for (int x = area.left(); x < area.right(); x += 10)
            painter.fillRect(QRect(x, y, 10, 10), ((x + y) / 10) % 2 ? QColor("#e6e6e6") : QColor("#ffffff"));
    }
}

} // namespace

void WriteContactSheet(const QString& packageFolder, const QString& list, const QString& output)
{
    qputenv("QUORBEL_ASSETS", packageFolder.toLocal8Bit());
    QFile file(Net::PackageAddress::ResolveFile(QStringLiteral("ms-appx:///Assets/jsons/%1.json").arg(list)));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.fileName().toStdString());
    const QList<SheetItem> items = ListItems(nlohmann::json::parse(file.readAll().toStdString()));
    // Rounds up: 17 items give (17 + 7) / 8 = 3 rows.
    const int rows = (static_cast<int>(items.size()) + kColumns - 1) / kColumns;
    QImage sheet(kColumns * kCell, rows * (kCell + 20), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Item 9 lands in column 1, row 1, at (200, 220); the extra 20 pixels of row height hold
        // the name.
        const QPoint corner(static_cast<int>(i % kColumns) * kCell, static_cast<int>(i / kColumns) * (kCell + 20));
        const QRect area(corner + QPoint(10, 10), QSize(kPicture, kPicture));
        Checkerboard(painter, area);
        const QImage picture =
            RenderItem(items[i].resource).scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(area.topLeft() + QPoint((kPicture - picture.width()) / 2, (kPicture - picture.height()) / 2),
                          picture);
        painter.setPen(Qt::black);
        painter.drawText(QRect(corner.x(), corner.y() + kCell - 4, kCell, 22), Qt::AlignCenter, items[i].name);
    }
    painter.end();
    if (!sheet.save(output))
        throw std::runtime_error("cannot write " + output.toStdString());
}

} // namespace Quorbel::Resources::Tools
