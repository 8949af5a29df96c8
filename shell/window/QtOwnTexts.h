#pragma once

#include <QString>

namespace Quorbel {

// Qt's own texts (the file and colour dialogs, a text box's context menu, the
// standard buttons) in the language of the run, from the translations Qt
// ships for itself. Without them those dialogs and menus stay English
// whatever the user chose.
class QtOwnTexts final {
public:
    QtOwnTexts() = delete;

    // The name of Qt's translation file for a culture code of the text table
    // ("qtbase_de", "qtbase_zh_CN"); empty for English.
    static QString FileName(const QString& code);
    // Installs Qt's translation for the culture code on the application,
    // replacing one an earlier call installed. False when Qt ships none for
    // the language (its standard buttons then take the table's words, its
    // other texts stay English) or the code is English.
    static bool Install(const QString& code);
};

} // namespace Quorbel
