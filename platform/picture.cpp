#include "platform/picture.h"

#include <libdeflate.h>
#include <zlib.h>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <tmmintrin.h>
#endif

#include "platform/bands.h"
#include "platform/deflate_runs.h"
#include "platform/qpainter_surface.h"

namespace kelvaro {

namespace {

#if defined(__x86_64__) && defined(__GNUC__)
#define KELVARO_RGB_SHUFFLE
// Red, green and blue of four pixels at a time, the bytes reordered in one step: 12 bytes out
// and 4 zeros after them, which the next four overwrite. Returns the pixels done.
__attribute__((target("ssse3"))) std::size_t rgbOfPixels(const QRgb* pixels, std::size_t w,
                                                         unsigned char* out) {
  const __m128i order =
      _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -128, -128, -128, -128);
  std::size_t x = 0;
  for (; x + 4 <= w; x += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * x), _mm_shuffle_epi8(p, order));
  }
  return x;
}
#endif

// The largest picture made: 2^28 pixels, a gigabyte of colour. A larger request (a huge window
// times a huge size factor from a file) is refused before anything is allocated.
constexpr qint64 maxPixels = qint64(1) << 28;

// PNG of an opaque picture: 8-bit grey when every pixel is grey (a third of the bytes to filter
// and compress), else 8-bit RGB. Every row gets the filter of three that leaves the smallest
// bytes (as the usual encoders choose among all five). The rows are deflated by runs (see
// deflate_runs.h) in horizontal bands side by side on the cores the program may use. Each band's
// blocks end at a byte boundary and the bands follow one another in one zlib stream, so any PNG
// reader reads one ordinary image.
class PngWriter {
 public:
  explicit PngWriter(const QImage& image) : image_(image) {}

  bool write(const std::string& path, std::string& error) {
    const int h = image_.height();
    const int cores = usableCores();
    // Twice as many bands as cores even out bands of unequal work.
    const int bands = std::clamp(std::min(cores == 1 ? 1 : 2 * cores, 16), 1, std::max(1, h / 32));
    std::vector<Band> parts(static_cast<std::size_t>(bands));
    for (int b = 0; b < bands; ++b) {
      parts[static_cast<std::size_t>(b)].first = h * b / bands;
      parts[static_cast<std::size_t>(b)].last = h * (b + 1) / bands;
      parts[static_cast<std::size_t>(b)].final = b + 1 == bands;
    }
    onBands(parts.size(), cores,
            [&](std::size_t b) { parts[b].grey = greyRows(parts[b].first, parts[b].last); });
    channels_ =
        std::all_of(parts.begin(), parts.end(), [](const Band& p) { return p.grey; }) ? 1 : 3;
    onBands(parts.size(), cores, [&](std::size_t b) { deflateBand(parts[b]); });

    if (!std::all_of(parts.begin(), parts.end(), [](const Band& p) { return p.ok; })) {
      error = "The picture could not be compressed.";
      return false;
    }
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(image_.width()));
    appendBigEndian(header, static_cast<std::uint32_t>(h));
    // 8 bits, grey or RGB, deflate, adaptive filters, no interlace
    header += channels_ == 1 ? std::string("\x08\x00\x00\x00\x00", 5)
                             : std::string("\x08\x02\x00\x00\x00", 5);
    chunk(png, "IHDR", header.data(), header.size());
    // The image data straight into the file's bytes: the bands' blocks one after another in one
    // zlib stream.
    std::size_t idatSize = 2 + 4;
    for (const Band& part : parts) idatSize += part.out.size();
    png.reserve(png.size() + idatSize + 64);
    appendBigEndian(png, static_cast<std::uint32_t>(idatSize));
    const std::size_t idatAt = png.size();
    png += "IDAT";
    png.append("\x78\x01", 2);  // zlib header: deflate, 32 KiB window, fastest
    uLong adler = adler32(0, nullptr, 0);
    for (const Band& part : parts) {
      png.append(reinterpret_cast<const char*>(part.out.data()), part.out.size());
      adler = adler32_combine(adler, part.adler, static_cast<z_off_t>(part.rawSize));
    }
    appendBigEndian(png, static_cast<std::uint32_t>(adler));
    endChunk(png, idatAt);
    chunk(png, "IEND", nullptr, 0);

    // Written beside the file and renamed over it only once every byte is on the disk: a full
    // disk or a failed write is reported, and neither leaves a partial picture nor spoils a
    // picture of the same name that was there before.
    // The size on the disk is checked too: a write cut short by a full disk is not always
    // reported as an error.
    QSaveFile file(QString::fromStdString(path));
    const auto size = static_cast<qint64>(png.size());
    if (!file.open(QIODevice::WriteOnly) || file.write(png.data(), size) != size || !file.flush() ||
        file.size() != size || !file.commit()) {
      error = file.error() == QFileDevice::NoError
                  ? "Not all of the picture could be written: is the disk full?"
                  : file.errorString().toStdString();
      file.cancelWriting();
      return false;
    }
    return true;
  }

 private:
  struct Band {
    int first = 0, last = 0;
    bool final = false, ok = false, grey = false;
    std::vector<unsigned char> out;  // the band's deflate blocks
    uLong adler = 1;
    std::size_t rawSize = 0;
  };
  // Filtered bytes deflated at once: the encoder's block, small enough to stay in the cache.
  static constexpr std::size_t chunkBytes = std::size_t(1) << 18;
  // Bytes kept zero before each row, so that the filters find a zero left of the first pixel.
  static constexpr std::size_t pad = 4;

  static void appendBigEndian(std::string& s, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
  }

  // The checksum of the chunk whose type starts at `typeAt` and whose data ends the bytes.
  static void endChunk(std::string& png, std::size_t typeAt) {
    appendBigEndian(png, libdeflate_crc32(0, png.data() + typeAt, png.size() - typeAt));
  }

  static void chunk(std::string& png, const char* type, const char* data, std::size_t size) {
    appendBigEndian(png, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = png.size();
    png.append(type, 4);
    if (size) png.append(data, size);
    endChunk(png, typeAt);
  }

  bool greyRows(int first, int last) const {
    const int w = image_.width();
    for (int y = first; y < last; ++y) {
      const auto* pixels = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
      QRgb differ = 0;
      for (int x = 0; x < w; ++x) differ |= (pixels[x] ^ (pixels[x] >> 8)) & 0xffff;
      if (differ) return false;
    }
    return true;
  }

  // The bytes of row y (grey, or red, green and blue), or zeros above the picture.
  void rowBytes(int y, unsigned char* out) const {
    const int w = image_.width();
    if (y < 0) {
      std::fill(out, out + static_cast<std::size_t>(w) * channels_, 0);
      return;
    }
    const auto* pixels = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    if (channels_ == 1) {
      for (int x = 0; x < w; ++x) out[x] = static_cast<unsigned char>(pixels[x]);
      return;
    }
    if constexpr (std::endian::native == std::endian::little) {
      // Four bytes a pixel: red, green, blue and a zero that the next pixel overwrites (a
      // spare zero byte follows every row).
      int x = 0;
#ifdef KELVARO_RGB_SHUFFLE
      static const bool shuffle = __builtin_cpu_supports("ssse3");
      if (shuffle) x = static_cast<int>(rgbOfPixels(pixels, static_cast<std::size_t>(w), out));
#endif
      for (; x < w; ++x) {
        const std::uint32_t rgb = __builtin_bswap32(pixels[x]) >> 8;
        std::memcpy(out + 3 * static_cast<std::size_t>(x), &rgb, 4);
      }
      return;
    }
    for (int x = 0; x < w; ++x) {
      out[3 * x] = static_cast<unsigned char>(pixels[x] >> 16);
      out[3 * x + 1] = static_cast<unsigned char>(pixels[x] >> 8);
      out[3 * x + 2] = static_cast<unsigned char>(pixels[x]);
    }
  }

  // Three of the PNG filters: each byte less a prediction from the byte to its left (a), the
  // byte above (b) and the one above that on the left (c): Sub (1), Up (2) and Paeth (4). The
  // other two, none and Average, hardly ever leave smaller bytes in a drawing on white.
  // Byte and 16-bit arithmetic throughout, so that the compiler handles many bytes at once.
  template <int way>
  static std::uint8_t predict(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    if constexpr (way == 1) return a;
    if constexpr (way == 2) return b;
    const auto da = static_cast<std::int16_t>(b - c), db = static_cast<std::int16_t>(a - c);
    const auto pa = static_cast<std::int16_t>(da < 0 ? -da : da),
               pb = static_cast<std::int16_t>(db < 0 ? -db : db);
    const auto sum = static_cast<std::int16_t>(da + db);
    const auto pc = static_cast<std::int16_t>(sum < 0 ? -sum : sum);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
  }

  template <int way>
  static void apply(const unsigned char* cur, const unsigned char* prev, std::size_t n,
                    std::size_t bpp, unsigned char* out) {
    for (std::size_t i = 0; i < n; ++i)
      out[i] =
          static_cast<unsigned char>(cur[i] - predict<way>(cur[i - bpp], prev[i], prev[i - bpp]));
  }

  // What the filtered bytes add up to, read as signed: smaller is likely to compress better.
  static std::uint64_t cost(const unsigned char* f, std::size_t n) {
    std::uint64_t sum = 0;
    std::size_t i = 0;
#ifdef __SSE2__
    // |byte| of 16 bytes at once, added up in two 64-bit halves.
    __m128i total = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f + i));
      const __m128i magnitude = _mm_min_epu8(d, _mm_sub_epi8(_mm_setzero_si128(), d));
      total = _mm_add_epi64(total, _mm_sad_epu8(magnitude, _mm_setzero_si128()));
    }
    sum = static_cast<std::uint64_t>(_mm_cvtsi128_si64(total)) +
          static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(total, total)));
#endif
    for (; i < n; ++i) sum += std::min(f[i], static_cast<unsigned char>(-f[i]));
    return sum;
  }

  // Writes the filter's number and the row filtered the way that adds up to the least (as the
  // usual encoders choose) to `out`, using `scratch` (3 rows); returns the end of what it wrote.
#if defined(__x86_64__) && defined(__GNUC__)
  // On processors with wider vectors the filters handle twice the bytes at once: the same
  // integer arithmetic, the same bytes.
  __attribute__((target_clones("avx2", "default")))
#endif
  static unsigned char*
  filterRow(const unsigned char* cur, const unsigned char* prev, std::size_t n, std::size_t bpp,
            unsigned char* scratch, unsigned char* out) {
    unsigned char* const f[3] = {scratch, scratch + n, scratch + 2 * n};
    apply<1>(cur, prev, n, bpp, f[0]);
    apply<2>(cur, prev, n, bpp, f[1]);
    apply<4>(cur, prev, n, bpp, f[2]);
    const std::uint64_t costs[3] = {cost(f[0], n), cost(f[1], n), cost(f[2], n)};
    const auto best = static_cast<std::size_t>(std::min_element(costs, costs + 3) - costs);
    constexpr unsigned char ways[3] = {1, 2, 4};
    *out++ = ways[best];
    return std::copy_n(f[best], n, out);
  }

  void deflateBand(Band& band) const {
    const std::size_t n = static_cast<std::size_t>(image_.width()) * channels_, bpp = channels_;
    // The band's rows filtered a few at a time, and deflated while they are still in the cache.
    const std::size_t rowsAtOnce = std::max<std::size_t>(1, chunkBytes / (n + 1));
    const std::unique_ptr<unsigned char[]> raw(new unsigned char[rowsAtOnce * (n + 1)]);
    std::vector<unsigned char> rows(2 * (n + pad) + pad, 0), scratch(3 * n);
    unsigned char* prev = rows.data() + pad;
    unsigned char* cur = prev + n + pad;
    rowBytes(band.first - 1, prev);  // the filters look at the row above, also across bands
    band.out.reserve(static_cast<std::size_t>(band.last - band.first) * n / 4);
    std::uint32_t adler = 1;
    for (int y = band.first; y < band.last;) {
      unsigned char* out = raw.get();
      const int end = std::min(band.last, y + static_cast<int>(rowsAtOnce));
      for (; y < end; ++y) {
        rowBytes(y, cur);
        out = filterRow(cur, prev, n, bpp, scratch.data(), out);
        std::swap(prev, cur);
      }
      const auto size = static_cast<std::size_t>(out - raw.get());
      adler = libdeflate_adler32(adler, raw.get(), size);
      deflateRuns(raw.get(), size, band.final && y == band.last, band.out);
    }
    band.adler = adler;
    band.rawSize = (n + 1) * static_cast<std::size_t>(band.last - band.first);
    band.ok = true;
  }

  const QImage& image_;
  std::size_t channels_ = 3;
};
}  // namespace

std::unique_ptr<QtPicture> QtPicture::make(int width, int height) {
  if (width <= 0 || height <= 0 || qint64(width) * height > maxPixels) return nullptr;
  // QImage refuses sizes whose bytes it cannot address, and a failed allocation leaves it null.
  // Opaque: the plot's background is white, and PNG without alpha is smaller and faster.
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return nullptr;
  image.fill(Qt::white);
  return std::unique_ptr<QtPicture>(new QtPicture(std::move(image)));
}

QtPicture::QtPicture(QImage image) : image_(std::move(image)) {}

QtPicture::~QtPicture() { endPainting(); }

void QtPicture::beginPainting() {
  if (painter_) return;
  painter_ = std::make_unique<QPainter>(&image_);
  painter_->setRenderHint(QPainter::Antialiasing);
  painter_->setRenderHint(QPainter::TextAntialiasing);
  surface_ = std::make_unique<QPainterSurface>(*painter_, image_.width(), image_.height());
}

void QtPicture::endPainting() {
  surface_.reset();
  if (painter_) painter_->end();
  painter_.reset();
}

Surface& QtPicture::surface() {
  beginPainting();
  return *surface_;
}

QImage QtPicture::image() {
  endPainting();
  return image_;
}

bool QtPicture::savePng(const std::string& path, std::string& error) {
  endPainting();
  if (image_.format() == QImage::Format_RGB32) return PngWriter(image_).write(path, error);
  QImageWriter writer(QString::fromStdString(path), "png");
  if (writer.write(image_)) return true;
  error = writer.errorString().toStdString();
  return false;
}

}  // namespace kelvaro
