#pragma once
// The frame of the programs that paint files at build time (the suite's pictures, the menu
// icons): Qt painting on the offscreen platform, so that a build needs no display, and one
// argument, the folder they write into.
#include <QByteArray>
#include <QGuiApplication>
#include <QString>

#include <cstdio>

namespace velmora::painters {

/// A painter's main: runs `paint(folder)`, which returns whether it wrote every file, on the
/// folder given as the only argument. Exit status 0 when it did, 1 when not, and 2 for any
/// other count of arguments, after printing "usage: `usage`".
template <typename Paint> int RunPainter(int argc, char** argv, const char* usage, Paint paint) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    }
    return paint(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}

} // namespace velmora::painters
