#pragma once
// A deflate encoder for PNG rows after filtering: bytes that are mostly long runs of one value
// (white and flat areas become zeros) between short stretches that hardly repeat (antialiased
// edges). A repeat of the byte before is written as a match at distance 1, every other byte as a
// literal, with Huffman codes made for each block of the data. That is what zlib's run-length
// strategy writes, within a few percent of the size zlib's fastest level gives on drawings, in a
// fraction of the time: no search for earlier strings is made.

#include <cstddef>
#include <vector>

namespace kelvaro {

/// Appends the raw deflate blocks (no zlib header or checksum) of the n bytes to `out`. With
/// `last` the final block is marked as the end of the stream; otherwise the blocks end at a
/// byte boundary with an empty stored block, so that the blocks of the bytes that follow (from
/// another call) can be appended straight after them into one stream. Matches never reach back
/// before `data`, so parts can be deflated side by side.
void deflateRuns(const unsigned char* data, std::size_t n, bool last,
                 std::vector<unsigned char>& out);

}  // namespace kelvaro
