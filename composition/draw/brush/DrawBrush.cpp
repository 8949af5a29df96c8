/*
 * Builds a catalogue brush from its name: the preview is read at once, while the stamp texture
 * stays unset until the chooser loads it. Both value sets start equal, so a new brush has no
 * pending edits.
 */
#include "composition/draw/brush/DrawBrush.h"

#include "core/net/PackageAddress.h"

#include <exception>

namespace Quorbel::Draw::Brush {

namespace {

const QString kFolder = QStringLiteral("ms-appx:///Assets/Brushes/");

QImage ReadPackaged(const QString& address)
{
    try {
        return QImage(Net::PackageAddress::ResolveFile(address));
    } catch (const std::exception&) {
        return {}; // the list shows an empty tile; the brush still paints
    }
}

} // namespace

DrawBrush::DrawBrush() : m_parameters(BrushParameters::Defaults()), m_tempParameters(m_parameters) {}

DrawBrush::DrawBrush(const QString& name)
    : Brush(BrushType::BitmapBrush), BrushImage(ReadPackaged(PreviewAddress(name))),
      m_parameters(BrushParameters::Defaults(name)), m_tempParameters(m_parameters)
{
}

QString DrawBrush::PreviewAddress(const QString& name)
{
    return kFolder + name + QStringLiteral(".png");
}

QString DrawBrush::StampAddress(const QString& name)
{
    // "1ext" maps to 1.png, while "5" maps to 5.png, the same picture as its preview.
    return PreviewAddress(name == u"1ext" ? QStringLiteral("1") : name);
}

} // namespace Quorbel::Draw::Brush
