/*
 * Keeps the effect labels in one table, generated from the macro list in the header. The list is
 * expanded into the fields of Texts, into the constructor that fills them, and into the public
 * getters, so a new label needs only a new list entry. The first getter call builds the table
 * through Table(); later calls return references into it.
 */
#include "effects-core/Const_String.h"

#include "texts/AppResources.h"

namespace Quorbel::Editor::Effects {

namespace {

QString Localized(const char* key, const char* english)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromUtf8(english));
}

// "Magic 1" without its number: the last two characters go, then trailing
// blanks, so a language that writes the number differently still reads well.
QString WithoutNumber(const QString& magic1)
{
    // Without qMax, a text shorter than two characters would pass a negative count, for which left
    // returns the whole string.
    QString text = magic1.left(qMax(0, magic1.size() - 2));
    while (!text.isEmpty() && text.back().isSpace()) {
        text.chop(1);
    }
    return text;
}

struct Texts {
#define QUORBEL_CONST_STRING_FIELD(name, ...) QString name;
    QUORBEL_CONST_STRING_TEXTS(QUORBEL_CONST_STRING_FIELD, QUORBEL_CONST_STRING_FIELD)
#undef QUORBEL_CONST_STRING_FIELD

    Texts()
    {
#define QUORBEL_CONST_STRING_READ(name, key, english) name = Localized(key, english);
// Reads the Magic1 field, so Magic1 has to stand before Magic in the list.
#define QUORBEL_CONST_STRING_DERIVE(name) name = WithoutNumber(Magic1);
        QUORBEL_CONST_STRING_TEXTS(QUORBEL_CONST_STRING_READ, QUORBEL_CONST_STRING_DERIVE)
#undef QUORBEL_CONST_STRING_READ
#undef QUORBEL_CONST_STRING_DERIVE
    }
};

const Texts& Table()
{
    static const Texts texts;
    return texts;
}

}  // namespace

#define QUORBEL_CONST_STRING_DEFINE(name, ...) \
    const QString& Const_String::name() { return Table().name; }
QUORBEL_CONST_STRING_TEXTS(QUORBEL_CONST_STRING_DEFINE, QUORBEL_CONST_STRING_DEFINE)
#undef QUORBEL_CONST_STRING_DEFINE

}  // namespace Quorbel::Editor::Effects
