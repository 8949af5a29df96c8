#pragma once

#include <QBrush>
#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>
#include <random>

namespace Quorbel {

// Small shared helpers of the application model: lists, query strings, texts
// of times and sizes, colours from hexadecimal text, rectangles.
class Ext {
public:
    // --- lists ---

    // Fisher-Yates in place, with the generator the whole process shares.
    template <typename List>
    static void Shuffle(List& list);
    // Shuffles each group in place, then joins the groups in their order.
    template <typename T>
    static QList<T> ShuffleAndMerge(QList<QList<T>>& groupedList);
    // Consecutive groups of size - 1 elements; the last holds the rest and is
    // empty when the count is a multiple of size - 1. A size of 1 or less
    // gives one group of all elements.
    template <typename T>
    static QList<QList<T>> DevideBySize(const QList<T>& list, int size);
    // Moves an item that the list holds to `index`; nothing when it is absent.
    template <typename T>
    static void Replace(QList<T>& list, const T& item, int index);
    template <typename Range, typename T>
    static int IndexOf(const Range& source, const T& value);

    // --- query strings ---

    // key=value pairs in the map's order, each part percent-encoded, joined by "&".
    static QString EncodeAsString(const QMap<QString, QString>& dic);
    // The parameters of a query string ("a=1&b=2"). A single parameter counts,
    // and empty pieces (a trailing "&") are skipped. The value is all of the
    // piece after its first "="; nothing is decoded. A piece without "="
    // raises FormatException, a repeated key std::invalid_argument.
    static QMap<QString, QString> GetComponents(const QString& str);
    // The parameters of the address's query; nothing when the query holds at
    // most one character.
    static std::optional<QMap<QString, QString>> GetComponents(const QUrl& uri);

    // --- texts ---

    static bool IsHashtagOrUserTag(QChar charToCheck);
    // Whether the character ends a hashtag (isHashtag) or a word.
    static bool IsCharSeparator(QChar charToCheck, bool isHashtag);
    // Every single quote doubled; a null text stays null.
    static QString ToDBQuateString(const QString& str);
    // The text as a quoted SQL string literal, quotes inside doubled.
    static QString ToDBString(const QString& str);
    static QString ToDBString(const QString& str, bool handleQuate);
    static QString AddAt(const QString& str);
    // A new buffer holding the UTF-8 text, open for reading at its start.
    static std::unique_ptr<QBuffer> ToStream(const QString& str);

    // --- times (the forms with `now` take the clock explicitly) ---

    // "Just now", "42s", "5m", "1h", "5hrs", "1d", "12d", "Mar 5", "2016 Mar 5".
    static QString TimeAgo(const QDateTime& dt);
    static QString TimeAgo(const QDateTime& dt, const QDateTime& now);
    // "-2d", "1d", "1h", "3hrs", "0m": the span's own components, chosen by its length.
    static QString ToReadableShortString(std::chrono::milliseconds span);
    // The whole hours of a span under a day ("5", "0"); from a day on the day
    // count ("A day", "3 days"), then a blank and the hours when there are any.
    static QString ToReadableString(std::chrono::milliseconds span);
    // The distance to `dt`, either way: "2 days", " an hour ", "5 minutes", " no time".
    static QString TimeLeft(const QDateTime& dt);
    static QString TimeLeft(const QDateTime& dt, const QDateTime& now);

    // --- colours ---

    // "#RRGGBB" or "#AARRGGBB" (any "#" removed); nothing for no text or another
    // length. A pair that is not hexadecimal raises FormatException.
    static std::optional<QBrush> HexColorToBrush(const QString& hexCode);
    // The last six characters as red, green and blue, with the given alpha.
    // Fewer than six characters raise std::out_of_range.
    static QColor ToColor(const QString& str, quint8 a);
    // The last six characters as a number (0xRRGGBB); 0 on any failure.
    static quint32 HexToUInt(const QString& str);
    // R, G, B, A from the highest byte down.
    static quint32 ToUInt(const QColor& color);

    // --- rectangles ---

    // Overlapping or touching (a shared edge or corner counts).
    static bool IntersectsWith(const QRectF& r1, const QRectF& r2);
    // r2 inside r1, edges included.
    static bool Contains(const QRectF& r1, const QRectF& r2);
    // A width or height of 0, infinite or not a number.
    static bool IsRectEmpty(const QRectF& rect);
    // Scaled by s about its centre; a negative s raises std::invalid_argument.
    static QRectF Scale(const QRectF& r1, double s);

private:
    static std::mt19937& Rng();
};

template <typename List>
void Ext::Shuffle(List& list)
{
    auto n = list.size();
    while (n > 1) {
        --n;
        std::uniform_int_distribution<decltype(n)> pick(0, n);
        const auto k = pick(Rng());
        std::swap(list[k], list[n]);
    }
}

template <typename T>
QList<T> Ext::ShuffleAndMerge(QList<QList<T>>& groupedList)
{
    QList<T> result;
    for (QList<T>& group : groupedList) {
        Shuffle(group);
        result.append(group);
    }
    return result;
}

template <typename T>
QList<QList<T>> Ext::DevideBySize(const QList<T>& list, int size)
{
    QList<QList<T>> result(1);
    for (const T& element : list) {
        result.last().append(element);
        if (result.last().size() == size - 1)
            result.append(QList<T>());
    }
    return result;
}

template <typename T>
void Ext::Replace(QList<T>& list, const T& item, int index)
{
    if (!list.removeOne(item))
        return;
    list.insert(index, item);
}

template <typename Range, typename T>
int Ext::IndexOf(const Range& source, const T& value)
{
    int index = 0;
    for (const auto& element : source) {
        if (element == value)
            return index;
        ++index;
    }
    return -1;
}

} // namespace Quorbel
