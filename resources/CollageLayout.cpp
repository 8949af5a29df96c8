#include "resources/CollageLayout.h"

#include <cmath>

namespace Quorbel::Resources {
namespace {

[[noreturn]] void Fail(const char* side, qsizetype row, qsizetype piece, const QString& text, const QString& why)
{
    throw CollageLayoutError(QStringLiteral("collage layout: %1 string %2, piece %3 (\"%4\"): %5")
                                 .arg(QString::fromLatin1(side))
                                 .arg(row)
                                 .arg(piece)
                                 .arg(text, why)
                                 .toStdString());
}

// QString::toDouble reads the C format ("." as the decimal point, a sign, an
// exponent; surrounding white space tolerated) whatever the default locale.
double Number(const QString& field, const char* side, qsizetype row, qsizetype piece, const QString& text)
{
    bool ok = false;
    const double value = field.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        Fail(side, row, piece, text, QStringLiteral("\"%1\" is not a number").arg(field));
    return value;
}

// Splits one layout string into its pieces and each piece into its fields,
// failing on a piece with fewer than `fields` of them.
template <typename Row, typename MakeItem>
std::vector<Row> ReadRows(const QStringList& strings, const char* side, qsizetype fields, MakeItem makeItem)
{
    std::vector<Row> rows;
    rows.reserve(strings.size());
    for (qsizetype i = 0; i < strings.size(); ++i) {
        // Empty pieces stay: a doubled or trailing space is a fault of the text.
        const QStringList pieces = strings[i].split(u' ');
        Row row;
        row.reserve(pieces.size());
        for (qsizetype j = 0; j < pieces.size(); ++j) {
            const QStringList parts = pieces[j].split(u',');
            if (parts.size() < fields)
                Fail(side, i, j, pieces[j], QStringLiteral("needs %1 comma-separated fields").arg(fields));
            row.push_back(makeItem(parts, i, j, pieces[j]));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

CollageLayout::CollageLayout(std::optional<QStringList> paths, std::optional<QStringList> controls)
    : m_paths(std::move(paths)), m_controls(std::move(controls))
{
}

std::shared_ptr<const CollagePaths> CollageLayout::PathsPoints() const
{
    if (!m_pathsPoints && m_paths)
        m_pathsPoints = std::make_shared<const CollagePaths>(ReadPaths(*m_paths));
    return m_pathsPoints;
}

std::shared_ptr<const CollageHandles> CollageLayout::ControlsPoints() const
{
    if (!m_controlsPoints && m_controls)
        m_controlsPoints = std::make_shared<const CollageHandles>(ReadControls(*m_controls));
    return m_controlsPoints;
}

CollagePaths CollageLayout::ReadPaths(const QStringList& paths)
{
    return ReadRows<std::vector<CollagePoint>>(
        paths, "paths", 2, [](const QStringList& parts, qsizetype row, qsizetype piece, const QString& text) {
            return CollagePoint{static_cast<float>(Number(parts[0], "paths", row, piece, text)),
                                static_cast<float>(Number(parts[1], "paths", row, piece, text))};
        });
}

CollageHandles CollageLayout::ReadControls(const QStringList& controls)
{
    return ReadRows<std::vector<CollageControls>>(
        controls, "controls", 3, [](const QStringList& parts, qsizetype row, qsizetype piece, const QString& text) {
            if (parts[2].isEmpty())
                Fail("controls", row, piece, text, QStringLiteral("the tag field is empty"));
            return CollageControls{Number(parts[0], "controls", row, piece, text),
                                   Number(parts[1], "controls", row, piece, text), parts[2].front()};
        });
}

QSize CollageLayout::CanvasSize(double width, double height)
{
    if (width > 1)
        return QSize(static_cast<int>(width), static_cast<int>(height));
    if (width <= 0 || height <= 0)
        return QSize(1024, 1024);
    if (width <= height)
        return QSize(static_cast<int>(1024 * width / height), 1024);
    return QSize(1024, static_cast<int>(1024 * height / width));
}

} // namespace Quorbel::Resources
