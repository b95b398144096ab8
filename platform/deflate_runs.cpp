#include "platform/deflate_runs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace kelvaro {

namespace {

// Bytes of input per block: each block gets codes of its own, as the picture changes from white
// margins to drawing and back, at the price of a header of some sixty bytes.
constexpr std::size_t blockBytes = std::size_t(1) << 18;

constexpr int endOfBlock = 256;
constexpr int litLenSymbols = 286, codeLengthSymbols = 19;

// Match lengths 3 to 258: their symbol, the number of extra bits and the extra bits' value.
struct LengthCode {
  std::uint16_t symbol = 0;
  std::uint8_t extraBits = 0;
  std::uint8_t extra = 0;
};

const std::array<LengthCode, 259>& lengthCodes() {
  static const auto table = [] {
    constexpr int base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                              31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr int extraBits[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                   2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    std::array<LengthCode, 259> t{};
    for (int code = 0; code < 29; ++code) {
      const int end = code == 28 ? 259 : base[code] + (1 << extraBits[code]);
      for (int length = base[code]; length < end && length <= 258; ++length)
        t[static_cast<std::size_t>(length)] = {static_cast<std::uint16_t>(257 + code),
                                               static_cast<std::uint8_t>(extraBits[code]),
                                               static_cast<std::uint8_t>(length - base[code])};
    }
    return t;
  }();
  return table;
}

// Huffman code lengths of at most `limit` bits for the symbols' counts; symbols not counted get
// none. At least two symbols always get a code, so that every code is complete, as some
// decoders insist.
void codeLengths(const std::uint32_t* count, int symbols, int limit, std::uint8_t* lengths) {
  std::fill(lengths, lengths + symbols, std::uint8_t{0});
  std::array<std::uint32_t, litLenSymbols> weight{};
  std::array<int, litLenSymbols> leaf{};
  int m = 0;
  for (int s = 0; s < symbols; ++s)
    if (count[s]) leaf[static_cast<std::size_t>(m++)] = s;
  for (int s = 0; m < 2; ++s)
    if (!count[s]) leaf[static_cast<std::size_t>(m++)] = s;
  for (int i = 0; i < m; ++i) {
    const auto s = static_cast<std::size_t>(leaf[static_cast<std::size_t>(i)]);
    weight[static_cast<std::size_t>(i)] = std::max<std::uint32_t>(count[s], 1);
  }
  for (;;) {
    // Leaves in increasing weight; the inner nodes come out of the merging in increasing
    // weight too, so the two lightest are always at the front of one of the two queues.
    std::array<int, litLenSymbols> order{};
    for (int i = 0; i < m; ++i) order[static_cast<std::size_t>(i)] = i;
    std::sort(order.begin(), order.begin() + m, [&](int a, int b) {
      return weight[static_cast<std::size_t>(a)] < weight[static_cast<std::size_t>(b)];
    });
    std::array<std::uint64_t, 2 * litLenSymbols> w{};
    std::array<int, 2 * litLenSymbols> parent{}, depth{};
    for (int i = 0; i < m; ++i)
      w[static_cast<std::size_t>(i)] =
          weight[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
    int nextLeaf = 0, nextInner = m;
    const auto lightest = [&](int made) {
      if (nextLeaf < m && (nextInner >= made || w[static_cast<std::size_t>(nextLeaf)] <=
                                                    w[static_cast<std::size_t>(nextInner)]))
        return nextLeaf++;
      return nextInner++;
    };
    for (int made = m; made < 2 * m - 1; ++made) {
      const int a = lightest(made), b = lightest(made);
      w[static_cast<std::size_t>(made)] =
          w[static_cast<std::size_t>(a)] + w[static_cast<std::size_t>(b)];
      parent[static_cast<std::size_t>(a)] = parent[static_cast<std::size_t>(b)] = made;
    }
    int deepest = 0;
    depth[static_cast<std::size_t>(2 * m - 2)] = 0;
    for (int node = 2 * m - 3; node >= 0; --node) {
      depth[static_cast<std::size_t>(node)] =
          depth[static_cast<std::size_t>(parent[static_cast<std::size_t>(node)])] + 1;
      if (node < m) deepest = std::max(deepest, depth[static_cast<std::size_t>(node)]);
    }
    if (deepest <= limit) {
      for (int i = 0; i < m; ++i)
        lengths[leaf[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])]] =
            static_cast<std::uint8_t>(depth[static_cast<std::size_t>(i)]);
      return;
    }
    // Too deep: flatten the counts and build again (rare, and a little longer codes at most).
    for (int i = 0; i < m; ++i) {
      auto& v = weight[static_cast<std::size_t>(i)];
      v = (v >> 1) | 1;
    }
  }
}

std::uint32_t reversed(std::uint32_t code, int bits) {
  std::uint32_t r = 0;
  for (int i = 0; i < bits; ++i) r |= ((code >> i) & 1) << (bits - 1 - i);
  return r;
}

// Canonical codes for the lengths, bit-reversed: deflate sends a code's first bit first.
void canonicalCodes(const std::uint8_t* lengths, int symbols, std::uint32_t* codes) {
  std::array<std::uint32_t, 16> perLength{}, next{};
  for (int s = 0; s < symbols; ++s) ++perLength[lengths[s]];
  perLength[0] = 0;
  std::uint32_t code = 0;
  for (int bits = 1; bits < 16; ++bits) {
    code = (code + perLength[static_cast<std::size_t>(bits - 1)]) << 1;
    next[static_cast<std::size_t>(bits)] = code;
  }
  for (int s = 0; s < symbols; ++s)
    if (lengths[s]) codes[s] = reversed(next[lengths[s]]++, lengths[s]);
}

// Bits into the bytes at the end of a vector, first bit lowest. Small enough to be copied into
// registers for a block's worth of codes.
class BitWriter {
 public:
  explicit BitWriter(std::vector<unsigned char>& out) : out_(&out), at_(out.size()) {}
  /// Makes room for `bits` more bits (and the four bytes put() may write ahead of them).
  void room(std::size_t bits) {
    out_->resize(at_ + bits / 8 + 16);
    bytes_ = out_->data();
  }
  void put(std::uint64_t bits, int count) {
    buffer_ |= bits << used_;
    used_ += count;
    if (used_ >= 32) {
      if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(bytes_ + at_, &buffer_, 4);
        at_ += 4;
      } else {
        for (int i = 0; i < 4; ++i) bytes_[at_++] = static_cast<unsigned char>(buffer_ >> (8 * i));
      }
      buffer_ >>= 32;
      used_ -= 32;
    }
  }
  /// Writes out what is left, padded with zeros to a byte, and ends the vector there.
  void align() {
    for (; used_ > 0; used_ -= 8) {
      bytes_[at_++] = static_cast<unsigned char>(buffer_);
      buffer_ >>= 8;
    }
    used_ = 0;
    out_->resize(at_);
  }

 private:
  std::vector<unsigned char>* out_;
  unsigned char* bytes_ = nullptr;
  std::size_t at_;
  std::uint64_t buffer_ = 0;
  int used_ = 0;
};

// Bytes equal to b from p on, up to n.
std::size_t runOf(const unsigned char* p, std::size_t n, unsigned char b) {
  if (n == 0 || p[0] != b) return 0;
  const std::uint64_t all = 0x0101010101010101ULL * b;
  std::size_t i = 1;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t v;
    std::memcpy(&v, p + i, 8);
    if (const std::uint64_t differ = v ^ all) {
      if constexpr (std::endian::native == std::endian::little)
        return i + static_cast<std::size_t>(std::countr_zero(differ) / 8);
      else
        return i + static_cast<std::size_t>(std::countl_zero(differ) / 8);
    }
  }
  while (i < n && p[i] == b) ++i;
  return i;
}

// One block of at most blockBytes bytes as a block with codes of its own, at `w`.
void block(const unsigned char* data, std::size_t n, bool final, BitWriter& writer) {
  const auto& lengthCode = lengthCodes();
  // Literals as their byte, matches (at distance 1) as 256 + their length.
  thread_local std::vector<std::uint16_t> tokens;
  tokens.resize(n);
  std::array<std::uint32_t, litLenSymbols> count{};
  std::size_t t = 0;
  std::uint16_t* const token = tokens.data();
  for (std::size_t i = 0; i < n;) {
    const unsigned char b = data[i++];
    token[t++] = b;
    ++count[b];
    for (std::size_t run = runOf(data + i, n - i, b); run >= 3;) {
      const std::size_t length = std::min<std::size_t>(run, 258);
      token[t++] = static_cast<std::uint16_t>(256 + length);
      ++count[lengthCode[length].symbol];
      run -= length;
      i += length;
    }
  }
  count[endOfBlock] = 1;

  std::array<std::uint8_t, litLenSymbols> litLength{};
  std::array<std::uint32_t, litLenSymbols> litCode{};
  codeLengths(count.data(), litLenSymbols, 15, litLength.data());
  canonicalCodes(litLength.data(), litLenSymbols, litCode.data());
  int hlit = litLenSymbols;
  while (hlit > 257 && litLength[static_cast<std::size_t>(hlit - 1)] == 0) --hlit;
  // Distance 1 is code 0; code 1 is there to make the code complete.
  constexpr int hdist = 2;
  const std::uint8_t distLength[hdist] = {1, 1};

  // The code lengths, run-length coded: 16 repeats the length before 3 to 6 times, 17 and 18
  // give 3 to 10 and 11 to 138 zeros.
  std::array<std::uint8_t, litLenSymbols + hdist> lengths{};
  std::copy_n(litLength.begin(), hlit, lengths.begin());
  std::copy_n(distLength, hdist, lengths.begin() + hlit);
  struct Coded {
    std::uint8_t symbol, extra;
  };
  std::array<Coded, litLenSymbols + hdist> coded{};
  std::size_t c = 0;
  std::array<std::uint32_t, codeLengthSymbols> clCount{};
  const int all = hlit + hdist;
  for (int i = 0; i < all;) {
    const std::uint8_t v = lengths[static_cast<std::size_t>(i)];
    int same = 1;
    while (i + same < all && lengths[static_cast<std::size_t>(i + same)] == v) ++same;
    if (v == 0 && same >= 3) {
      const int k = std::min(same, 138);
      coded[c++] = k >= 11 ? Coded{18, static_cast<std::uint8_t>(k - 11)}
                           : Coded{17, static_cast<std::uint8_t>(k - 3)};
      i += k;
    } else if (v != 0 && same >= 4) {
      coded[c++] = {v, 0};
      const int k = std::min(same - 1, 6);
      coded[c++] = {16, static_cast<std::uint8_t>(k - 3)};
      i += 1 + k;
    } else {
      coded[c++] = {v, 0};
      ++i;
    }
  }
  for (std::size_t i = 0; i < c; ++i) ++clCount[coded[i].symbol];
  std::array<std::uint8_t, codeLengthSymbols> clLength{};
  std::array<std::uint32_t, codeLengthSymbols> clCode{};
  codeLengths(clCount.data(), codeLengthSymbols, 7, clLength.data());
  canonicalCodes(clLength.data(), codeLengthSymbols, clCode.data());
  constexpr int clOrder[codeLengthSymbols] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                              11, 4,  12, 3, 13, 2, 14, 1, 15};
  constexpr int extraBits[3] = {2, 3, 7};  // of 16, 17 and 18
  int hclen = codeLengthSymbols;
  while (hclen > 4 && clLength[static_cast<std::size_t>(clOrder[hclen - 1])] == 0) --hclen;

  // The block's size in bits, known before it is written: room for it at once.
  std::size_t bits = 3 + 5 + 5 + 4 + 3 * static_cast<std::size_t>(hclen);
  for (std::size_t i = 0; i < c; ++i)
    bits += clLength[coded[i].symbol] +
            (coded[i].symbol >= 16 ? static_cast<std::size_t>(extraBits[coded[i].symbol - 16]) : 0);
  for (std::size_t s = 0; s <= 256; ++s) bits += std::size_t{count[s]} * litLength[s];
  for (std::size_t length = 3; length <= 258;) {
    const LengthCode& l = lengthCode[length];
    // One symbol's lengths: its code, its extra bits and the distance's bit for each.
    bits += std::size_t{count[l.symbol]} * (litLength[l.symbol] + l.extraBits + 1u);
    while (length <= 258 && lengthCode[length].symbol == l.symbol) ++length;
  }
  writer.room(bits);
  BitWriter w = writer;  // in registers while the codes go out

  w.put(final ? 1 : 0, 1);
  w.put(2, 2);  // codes of the block's own
  w.put(static_cast<std::uint64_t>(hlit - 257), 5);
  w.put(hdist - 1, 5);
  w.put(static_cast<std::uint64_t>(hclen - 4), 4);
  for (int i = 0; i < hclen; ++i) w.put(clLength[static_cast<std::size_t>(clOrder[i])], 3);
  for (std::size_t i = 0; i < c; ++i) {
    const Coded& k = coded[i];
    w.put(clCode[k.symbol], clLength[k.symbol]);
    if (k.symbol >= 16) w.put(k.extra, extraBits[k.symbol - 16]);
  }

  // Each match at once: its length's code, the extra bits and the distance's code (0, 1 bit).
  std::array<std::uint32_t, 259> matchBits{};
  std::array<std::uint8_t, 259> matchCount{};
  for (std::size_t length = 3; length <= 258; ++length) {
    const LengthCode& l = lengthCode[length];
    if (!litLength[l.symbol]) continue;
    matchBits[length] = litCode[l.symbol] | (std::uint32_t{l.extra} << litLength[l.symbol]);
    matchCount[length] = static_cast<std::uint8_t>(litLength[l.symbol] + l.extraBits + 1);
  }
  for (std::size_t i = 0; i < t; ++i) {
    const std::uint16_t k = token[i];
    if (k < 256)
      w.put(litCode[k], litLength[k]);
    else
      w.put(matchBits[k - 256u], matchCount[k - 256u]);
  }
  w.put(litCode[endOfBlock], litLength[endOfBlock]);
  writer = w;
}

}  // namespace

void deflateRuns(const unsigned char* data, std::size_t n, bool last,
                 std::vector<unsigned char>& out) {
  BitWriter w(out);
  for (std::size_t at = 0; at < n; at += blockBytes) {
    const std::size_t size = std::min(blockBytes, n - at);
    block(data + at, size, last && at + size == n, w);
  }
  if (!last || n == 0) {
    // An empty stored block: it ends at a byte boundary.
    w.room(3 + 7 + 32);
    w.put(last ? 1 : 0, 1);
    w.put(0, 2);
    w.align();
    out.insert(out.end(), {0x00, 0x00, 0xff, 0xff});
    return;
  }
  w.align();
}

}  // namespace kelvaro
