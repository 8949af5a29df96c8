#pragma once

#include <QString>
#include <QVariantMap>

namespace Quorbel::Editor {

class SpriteBase;

// What the user set on a laid photo or sticker besides its place and size:
// its opacity, hue, blend, colour, shadow, tilt, skew and mirroring, as plain
// values a saved session holds. A key a state lacks (one saved before the
// key was kept) leaves that setting as a new item has it.
namespace LaidItemLook {

// The key of the fill colour, which a text item keeps in its own look.
inline const QString FillKey = QStringLiteral("fill");

QVariantMap Read(const SpriteBase& item);
void Apply(SpriteBase& item, const QVariantMap& state);

} // namespace LaidItemLook

} // namespace Quorbel::Editor
