#pragma once
// Numbers as the documents write them: Catalan typography, whatever the locale of the build.
#include <QString>

namespace velmora::documents {

/// A value with a fixed number of decimals and a decimal comma: 34,7.
QString Decimal(double value, int decimals);
/// The same with its sign always written, and a true minus sign: +0,5, −2,5.
QString SignedDecimal(double value, int decimals);

} // namespace velmora::documents
