/*
 * Formats a number in three passes: the span from the first to the last digit place is found, its
 * places are counted, and the magnitude is printed to fit them. Text before and after that span is
 * copied around the digits. The sign is settled last, from the digits already rounded, and shows
 * only where the pattern has a "-" ahead of the span.
 */
#include "NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace controls {
namespace {

bool IsDigitPlace(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('0');
}

// The digit places of a pattern: the integer part's "0"s, the fraction's
// "0"s and "#"s, and whether the integer part is grouped by thousands.
struct DigitPlaces {
    int minIntegerDigits = 0;
    int minFractionDigits = 0;
    int maxFractionDigits = 0;
    bool hasPoint = false;
    bool grouped = false;
};

DigitPlaces ReadPlaces(const QString& pattern, qsizetype first, qsizetype last)
{
    DigitPlaces places;
    // Other characters inside the span are skipped here and do not reach the output.
    for (qsizetype i = first; i <= last; ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('.'))
            places.hasPoint = true;
        else if (c == QLatin1Char(',') && !places.hasPoint)
            places.grouped = true;
        else if (c == QLatin1Char('0') && !places.hasPoint)
            ++places.minIntegerDigits;
        else if (places.hasPoint && IsDigitPlace(c)) {
            ++places.maxFractionDigits;
            // A "0" also fixes the "#" places before it, so ".0##" keeps at least one digit and
            // ".#0" two.
            if (c == QLatin1Char('0'))
                places.minFractionDigits = places.maxFractionDigits;
        }
    }
    return places;
}

QString GroupThousands(const QString& digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes wherever a multiple of three digits remains: "12345" gets it at index 2,
        // giving "12,345".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

// The digits of |value| rounded to the pattern's places, without sign.
QString Digits(double magnitude, const DigitPlaces& places)
{
    QString text = QString::number(magnitude, 'f', places.maxFractionDigits);
    QString integer = text.section(QLatin1Char('.'), 0, 0);
    QString fraction = text.section(QLatin1Char('.'), 1, 1);
    while (fraction.size() > places.minFractionDigits && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // "#" places show no leading zero; "0" places keep the integer that wide.
    while (integer.size() > places.minIntegerDigits && integer.startsWith(QLatin1Char('0')))
        integer.remove(0, 1);
    while (integer.size() < places.minIntegerDigits)
        integer.prepend(QLatin1Char('0'));
    // Grouping follows the padding, so added zeros count too: 12 under "0,000" becomes "0,012".
    if (places.grouped)
        integer = GroupThousands(integer);
    QString out = integer;
    if (places.hasPoint && !fraction.isEmpty())
        out += QLatin1Char('.') + fraction;
    return out;
}

} // namespace

QString FormatNumber(double value, const QString& pattern)
{
    if (!std::isfinite(value))
        return QString::number(value);

    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (IsDigitPlace(pattern[i]) || pattern[i] == QLatin1Char('.')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // With no digit place or point there is nowhere to put the number; the pattern comes back
    // alone.
    if (first < 0)
        return pattern;

    const DigitPlaces places = ReadPlaces(pattern, first, last);
    const QString digits = Digits(std::fabs(value), places);
    // -0.0004 under "-###.0##" has the digits ".0", with no digit from 1 to 9, so it gets no
    // minus.
    const bool zero = std::none_of(digits.begin(), digits.end(), [](QChar c) {
        return c >= QLatin1Char('1') && c <= QLatin1Char('9');
    });
    const bool negative = value < 0 && !zero;

    QString out;
    for (qsizetype i = 0; i < first; ++i) {
        if (pattern[i] == QLatin1Char('-')) {
            if (negative)
                out += QLatin1Char('-');
        } else {
            out += pattern[i];
        }
    }
    out += digits;
    out += pattern.mid(last + 1);
    return out;
}

} // namespace controls
