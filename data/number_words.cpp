#include "data/number_words.h"

#include <cmath>

namespace velmora::documents {

QString Decimal(double value, int decimals) {
    // QString::number ignores the locale, so the point is always a point before it becomes
    // a comma. A value that rounds to zero is written without a sign.
    const double scale = std::pow(10.0, decimals);
    if (std::round(value * scale) == 0) {
        value = 0;
    }
    QString text = QString::number(value, 'f', decimals);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    text.replace(QLatin1Char('-'), QChar(0x2212));
    return text;
}

QString SignedDecimal(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const QString text = Decimal(value, decimals);
    return std::round(value * scale) > 0 ? QLatin1Char('+') + text : text;
}

} // namespace velmora::documents
