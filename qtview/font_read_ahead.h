#pragma once
#include <thread>

namespace velmora::qtview {

/// Reads the system's font list on a thread of its own while the program goes on starting.
/// Reading it (the font configuration's files, then every face) is the longest single step of a
/// start, and the first window that shows text would otherwise do it on the main thread. Qt's
/// font database guards itself with one lock, so a window that asks for a font sooner only
/// waits for the read to end, and every later question is answered from it. Needs a
/// QGuiApplication first; going, it waits for the thread. The programs share one heap among
/// their threads (shared_heap.h), so what the reader frees serves the main thread.
class FontReadAhead {
  public:
    FontReadAhead();

  private:
    std::jthread reader_;
};

} // namespace velmora::qtview
