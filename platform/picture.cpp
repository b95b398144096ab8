#include "platform/picture.h"

#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>
#include <zlib.h>

#include "platform/qpainter_surface.h"

namespace kelvaro {

namespace {
// The largest picture made: 2^28 pixels, a gigabyte of colour. A larger request (a huge window
// times a huge size factor from a file) is refused before anything is allocated.
constexpr qint64 maxPixels = qint64(1) << 28;

// PNG of an opaque picture: 8-bit RGB, every row with the Sub filter (a white or evenly
// coloured stretch becomes zeros), deflated run-length only (fast, and as small as the fastest
// level for line drawings) in horizontal bands side by side
// on the processor's cores. Each band's deflate stream is flushed to a byte boundary and the bands
// follow one another in one zlib stream, so any PNG reader reads one ordinary image.
class PngWriter {
public:
  explicit PngWriter(const QImage& image) : image_(image) {}

  bool write(const std::string& path, std::string& error) {
    const int h = image_.height();
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int bands = std::clamp(std::min(cores, 8), 1, std::max(1, h / 64));
    std::vector<Band> parts(static_cast<std::size_t>(bands));
    for (int b = 0; b < bands; ++b) {
      parts[static_cast<std::size_t>(b)].first = h * b / bands;
      parts[static_cast<std::size_t>(b)].last = h * (b + 1) / bands;
      parts[static_cast<std::size_t>(b)].final = b + 1 == bands;
    }
    std::vector<std::thread> workers;
    try {
      for (std::size_t b = 1; b < parts.size(); ++b) workers.emplace_back([this, &parts, b] { deflateBand(parts[b]); });
    } catch (const std::system_error&) {
      // No more threads to be had: the bands left without one are compressed here.
    }
    for (std::size_t b = workers.size() + 1; b < parts.size(); ++b) deflateBand(parts[b]);
    deflateBand(parts[0]);
    for (std::thread& t : workers) t.join();

    std::string idat("\x78\x01", 2);  // zlib header: deflate, 32 KiB window, fastest
    uLong adler = adler32(0, nullptr, 0);
    for (const Band& part : parts) {
      if (!part.ok) {
        error = "The picture could not be compressed.";
        return false;
      }
      idat += part.out;
      adler = adler32_combine(adler, part.adler, static_cast<z_off_t>(part.rawSize));
    }
    appendBigEndian(idat, static_cast<std::uint32_t>(adler));

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(image_.width()));
    appendBigEndian(header, static_cast<std::uint32_t>(h));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, adaptive filters, no interlace
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", idat);
    chunk(png, "IEND", std::string());

    // Written beside the file and renamed over it only once every byte is on the disk: a full
    // disk or a failed write is reported, and neither leaves a partial picture nor spoils a
    // picture of the same name that was there before.
    // The size on the disk is checked too: a write cut short by a full disk is not always
    // reported as an error.
    QSaveFile file(QString::fromStdString(path));
    const auto size = static_cast<qint64>(png.size());
    if (!file.open(QIODevice::WriteOnly) || file.write(png.data(), size) != size || !file.flush() ||
        file.size() != size || !file.commit()) {
      error = file.error() == QFileDevice::NoError ? "Not all of the picture could be written: is the disk full?"
                                                    : file.errorString().toStdString();
      file.cancelWriting();
      return false;
    }
    return true;
  }

private:
  struct Band {
    int first = 0, last = 0;
    bool final = false, ok = false;
    std::string out;
    uLong adler = 1;
    std::size_t rawSize = 0;
  };

  static void appendBigEndian(std::string& s, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
  }

  static void chunk(std::string& png, const char* type, const std::string& data) {
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    png += body;
    appendBigEndian(png, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
  }

  void deflateBand(Band& band) const {
    const int w = image_.width();
    const std::size_t rowBytes = 1 + 3 * static_cast<std::size_t>(w);
    std::vector<unsigned char> raw(rowBytes * static_cast<std::size_t>(band.last - band.first));
    unsigned char* out = raw.data();
    for (int y = band.first; y < band.last; ++y) {
      const auto* pixels = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
      *out++ = 1;  // Sub: each byte less the same byte of the pixel to its left
      QRgb left = 0;
      for (int x = 0; x < w; ++x) {
        const QRgb p = pixels[x];
        out[0] = static_cast<unsigned char>(((p >> 16) - (left >> 16)) & 0xff);
        out[1] = static_cast<unsigned char>(((p >> 8) - (left >> 8)) & 0xff);
        out[2] = static_cast<unsigned char>((p - left) & 0xff);
        out += 3;
        left = p;
      }
    }
    band.rawSize = raw.size();
    band.adler = adler32(1, raw.data(), static_cast<uInt>(raw.size()));
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return;
    band.out.resize(deflateBound(&z, static_cast<uLong>(raw.size())) + 16);
    z.next_in = raw.data();
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = reinterpret_cast<Bytef*>(band.out.data());
    z.avail_out = static_cast<uInt>(band.out.size());
    const int status = deflate(&z, band.final ? Z_FINISH : Z_SYNC_FLUSH);
    band.ok = band.final ? status == Z_STREAM_END : (status == Z_OK && z.avail_in == 0);
    band.out.resize(band.out.size() - z.avail_out);
    deflateEnd(&z);
  }

  const QImage& image_;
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
