#include "shell/window/QtOwnTexts.h"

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
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    translator->setParent(QCoreApplication::instance());
    Installed() = translator.release();
    return true;
}

} // namespace Quorbel
