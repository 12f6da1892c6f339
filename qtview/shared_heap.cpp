/*
 * Caps glibc's malloc at one arena, which all threads share.
 */
#include "qtview/shared_heap.h"

#include <malloc.h>

namespace velmora::qtview {

void ShareOneHeap() {
    mallopt(M_ARENA_MAX, 1);
}

} // namespace velmora::qtview
