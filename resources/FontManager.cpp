#include "resources/FontManager.h"

namespace Quorbel {

// Keep in step with composition/fonts/PackagedFonts.cmake, which copies each
// file from its font package at build time.
const std::array<QString, 30> FontManager::FontsName = {
    QStringLiteral("font_1.ttf#DejaVu Sans"),
    QStringLiteral("font_2.ttf#Open Sans"),
    QStringLiteral("font_3.ttf#Roboto"),
    QStringLiteral("font_4.ttf#Lato"),
    QStringLiteral("font_5.ttf#Liberation Sans"),
    QStringLiteral("font_6.ttf#Liberation Serif"),
    QStringLiteral("font_7.ttf#Comfortaa"),
    QStringLiteral("font_8.ttf#Quicksand"),
    QStringLiteral("font_9.ttf#Caladea"),
    QStringLiteral("font_11.ttf#Carlito"),
    QStringLiteral("font_12.ttf#Andika"),
    QStringLiteral("font_13.ttf#Charis SIL"),
    QStringLiteral("font_14.ttf#Old Standard TT"),
    QStringLiteral("font_15.ttf#Play"),
    QStringLiteral("font_16.ttf#Leckerli One"),
    QStringLiteral("font_17.ttf#RocknRoll One"),
    QStringLiteral("font_18.ttf#Humor Sans"),
    QStringLiteral("font_19.ttf#Averia GWF"),
    QStringLiteral("font_20.ttf#Isabella"),
    QStringLiteral("font_21.ttf#Purisa"),
    QStringLiteral("font_22.ttf#Rufscript"),
    QStringLiteral("font_23.ttf#StayPuft"),
    QStringLiteral("font_24.ttf#Engadget"),
    QStringLiteral("font_25.ttf#FreeSerif"),
    QStringLiteral("font_28.ttf#FreeSans"),
    QStringLiteral("font_29.ttf#Go"),
    QStringLiteral("font_30.ttf#Roboto Condensed"),
    QStringLiteral("font_31.ttf#DejaVu Serif"),
    QStringLiteral("font_32.ttf#Fira Code"),
    QStringLiteral("font_33.ttf#JetBrains Mono"),
};

QString FontManager::FileName(const QString& entry) { return entry.section(u'#', 0, 0); }

QString FontManager::FamilyName(const QString& entry) { return entry.section(u'#', 1); }

} // namespace Quorbel
