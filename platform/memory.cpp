#include "platform/memory.h"

#include <cstdlib>  // says whether the C library is glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kelvaro {

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // Both fixed: the library's own thresholds follow the sizes freed, and with the bands' threads
  // freeing too they let a picture's memory go back at every export.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

}  // namespace kelvaro
