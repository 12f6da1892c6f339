#pragma once

namespace velmora::qtview {

/// Gives every thread of the program the main thread's heap. The C library gives each new
/// thread a heap of its own, which keeps what that thread frees for the thread alone: the font
/// reader (font_read_ahead.h) frees much of what it builds, and Qt's own threads allocate
/// little. Call first thing in main, before any thread starts.
void ShareOneHeap();

} // namespace velmora::qtview
