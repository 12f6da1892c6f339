#pragma once
// QtTest tables whose cases are two texts: an input and what it gives, one row a case.
#include <QString>
#include <QtTest>

#include <initializer_list>

namespace velmora::support {

/// One row of a two-text table: the row's name and its two texts (UTF-8).
struct TextRow {
    const char* Name;
    const char* First;
    const char* Second;
};

/// Adds the QString columns `first` and `second` to the current _data function, then one row
/// per entry of `rows`.
inline void AddTextRows(const char* first, const char* second,
                        std::initializer_list<TextRow> rows) {
    QTest::addColumn<QString>(first);
    QTest::addColumn<QString>(second);
    for (const TextRow& row : rows) {
        QTest::newRow(row.Name) << QString::fromUtf8(row.First) << QString::fromUtf8(row.Second);
    }
}

} // namespace velmora::support
