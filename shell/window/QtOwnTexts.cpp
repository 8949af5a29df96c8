#include "shell/window/QtOwnTexts.h"

#include "texts/AppResources.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <memory>

namespace Quorbel {

namespace {

// The one translator installed, so that a second language replaces the first.
QPointer<QTranslator>& Installed()
{
    static QPointer<QTranslator> translator;
    return translator;
}

// Where Qt ships no translation, the standard buttons of the dialogs the
// program opens (its message boxes, the file dialogs) and a text field's
// menu in the table's words; the rest of Qt's texts stay English.
class TableButtonTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        struct Button {
            const char* context;
            const char* source;
            const char* key;
        };
        static constexpr Button Buttons[] = {
            {"QPlatformTheme", "OK", "gen_ok"},         {"QPlatformTheme", "Cancel", "gen_cancel"},
            {"QPlatformTheme", "&Yes", "gen_yes"},      {"QPlatformTheme", "&No", "gen_no"},
            {"QPlatformTheme", "Save", "gen_save"},     {"QPlatformTheme", "Open", "gen_open"},
            {"QPlatformTheme", "Close", "gen_close"},   {"QPlatformTheme", "Apply", "gen_apply"},
            {"QPlatformTheme", "Reset", "gen_reset"},   {"QPlatformTheme", "Help", "gen_help"},
            {"QPlatformTheme", "Discard", "gen_discard"}, {"QPlatformTheme", "Retry", "gen_retry"},
            {"QFileDialog", "&Save", "gen_save"},       {"QFileDialog", "&Open", "gen_open"},
            {"QFileDialog", "Save", "gen_save"},        {"QFileDialog", "Open", "gen_open"},
            {"QFileDialog", "Back", "gen_back"},        {"QFileSystemModel", "Name", "profile_txt_name"},
            {"QFileSystemModel", "Size", "gen_size"},
            // A text field's menu: the line's and the text box's.
            {"QLineEdit", "&Undo", "gen_undo"},         {"QLineEdit", "&Redo", "gen_redo"},
            {"QLineEdit", "Cu&t", "gen_cut"},           {"QLineEdit", "&Copy", "gen_copy"},
            {"QLineEdit", "&Paste", "gen_paste"},       {"QLineEdit", "Delete", "gen_delete"},
            {"QLineEdit", "Select All", "gen_select_all"},
            {"QWidgetTextControl", "&Undo", "gen_undo"}, {"QWidgetTextControl", "&Redo", "gen_redo"},
            {"QWidgetTextControl", "Cu&t", "gen_cut"},   {"QWidgetTextControl", "&Copy", "gen_copy"},
            {"QWidgetTextControl", "&Paste", "gen_paste"}, {"QWidgetTextControl", "Delete", "gen_delete"},
            {"QWidgetTextControl", "Select All", "gen_select_all"},
        };
        if (!context || !sourceText)
            return {};
        for (const Button& button : Buttons)
            if (qstrcmp(context, button.context) == 0 && qstrcmp(sourceText, button.source) == 0)
                return AppResources::GetString(QString::fromLatin1(button.key)).value_or(QString());
        return {};
    }
};

} // namespace

QString QtOwnTexts::FileName(const QString& code)
{
    if (code.isEmpty() || code == u"en")
        return {};
    // The table's codes where Qt names the language differently: its Chinese
    // is the simplified script, its Portuguese Brazil's, and "in" is the old
    // code of Indonesian.
    QString qt = code;
    if (code == u"zh")
        qt = QStringLiteral("zh_CN");
    else if (code == u"pt")
        qt = QStringLiteral("pt_BR");
    else if (code == u"in")
        qt = QStringLiteral("id");
    return QStringLiteral("qtbase_") + qt;
}

bool QtOwnTexts::Install(const QString& code)
{
    if (QTranslator* old = Installed()) {
        QCoreApplication::removeTranslator(old);
        old->deleteLater();
        Installed() = nullptr;
    }
    const QString name = FileName(code);
    if (name.isEmpty())
        return false;
    auto translator = std::make_unique<QTranslator>();
    const bool shipped = translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!shipped)
        translator = std::make_unique<TableButtonTexts>();
    QCoreApplication::installTranslator(translator.get());
    translator->setParent(QCoreApplication::instance());
    Installed() = translator.release();
    return shipped;
}

} // namespace Quorbel
