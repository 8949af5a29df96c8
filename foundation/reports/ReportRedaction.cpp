/*
 * Strips credentials from text in two ways: RedactUrl takes a well-formed address apart, and
 * Redact runs four patterns in turn over free text. RedactUrl falls back on Redact when the text
 * does not parse.
 */
#include "foundation/reports/ReportRedaction.h"

#include <QRegularExpression>
#include <QUrl>

namespace Quorbel {

QString ReportRedaction::RedactUrl(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    // A relative path or plain words can parse as a valid QUrl, so a scheme and a host are
    // required as well.
    if (!parsed.isValid() || parsed.scheme().isEmpty() || parsed.host().isEmpty())
        return Redact(url);
    return parsed.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

QString ReportRedaction::Redact(const QString& text)
{
    // Null stays null, which the report writes differently from empty text.
    if (text.isNull())
        return text;
    static const QRegularExpression query(QStringLiteral(R"(([a-zA-Z][a-zA-Z0-9+.-]*://[^\s?#"']*)[?#][^\s"']*)"));
    static const QRegularExpression userInfo(QStringLiteral(R"(([a-zA-Z][a-zA-Z0-9+.-]*://)[^\s/@"']+@)"));
    static const QRegularExpression named(
        QStringLiteral(R"(\b([\w-]*(?:key|token|password|passwd|secret|signature)[\w-]*)(\s*[=:]\s*)[^\s&,;"']+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bearer(QStringLiteral(R"(\b(Bearer|Basic|OAuth)\s+[A-Za-z0-9._~+/=-]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString result = text;
    result.replace(query, QStringLiteral("\\1"));
    result.replace(userInfo, QStringLiteral("\\1"));
    // Keeps the name and the separator and replaces the value up to a space, quote, comma, "&" or
    // ";": "api_key = abc; x" becomes "api_key = [redacted]; x".
    result.replace(named, QStringLiteral("\\1\\2[redacted]"));
    result.replace(bearer, QStringLiteral("\\1 [redacted]"));
    return result;
}

} // namespace Quorbel
