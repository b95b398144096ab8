#pragma once
// How the process hands memory back to the system.

namespace kelvaro {

/// Keeps the memory of one picture for the next instead of handing it back to the system as soon
/// as it is freed. Every redraw and every export makes pictures of the same few sizes, and memory
/// handed back comes again as fresh pages, each a fault; while the bands are drawn side by side,
/// each page handed back also interrupts every core drawing them. Only free memory beyond 64 MiB
/// goes back, and pictures larger than 32 MiB still have memory of their own.
void keepFreedMemoryForReuse();

}  // namespace kelvaro
