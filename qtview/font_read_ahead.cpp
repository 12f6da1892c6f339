#include "qtview/font_read_ahead.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QStringList>

namespace velmora::qtview {

FontReadAhead::FontReadAhead()
    : reader_([] {
          (void)QFontDatabase::families();
          // The application's font names no face of its own ("Sans Serif"): the faces that
          // stand for it are sought once and kept for every thread.
          (void)QFontMetrics(QGuiApplication::font()).height();
      }) {}

} // namespace velmora::qtview
