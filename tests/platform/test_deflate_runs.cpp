// The run-length deflate encoder of the PNG writer: whatever the bytes, zlib inflates exactly
// them again, from one call or from parts deflated apart and joined.

#include <zlib.h>

#include <QtTest>
#include <random>
#include <vector>

#include "platform/deflate_runs.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Inflates a raw deflate stream; false when zlib finds it broken or it does not end.
bool inflateAll(const Bytes& stream, std::size_t expected, Bytes& out) {
  out.assign(expected + 64, 0);
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return false;
  z.next_in = const_cast<unsigned char*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&z, Z_FINISH);
  out.resize(out.size() - z.avail_out);
  const bool whole = status == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  return whole;
}

// Rows of a filtered drawing: zeros, with now and then a stretch of unrelated bytes and runs of
// every length around the limits of a match (3 and 258).
Bytes drawingLike(std::size_t n, unsigned seed) {
  std::mt19937 random(seed);
  Bytes b(n, 0);
  for (std::size_t i = 0; i < n;) {
    const std::size_t gap = random() % 700;
    i += gap;
    const std::size_t stretch = std::min<std::size_t>(random() % 40, n - std::min(i, n));
    for (std::size_t k = 0; k < stretch && i < n; ++k, ++i)
      b[i] = static_cast<unsigned char>(random());
    const std::size_t run = random() % 520;
    const auto v = static_cast<unsigned char>(random() % 3 == 0 ? 0xff : random());
    for (std::size_t k = 0; k < run && i < n; ++k, ++i) b[i] = v;
  }
  return b;
}

}  // namespace

class TestDeflateRuns : public QObject {
  Q_OBJECT

 private slots:
  void inflatesToTheSameBytes_data() {
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<int>("size");
    QTest::newRow("nothing") << QByteArray("zeros") << 0;
    QTest::newRow("one byte") << QByteArray("noise") << 1;
    QTest::newRow("a run of three") << QByteArray("zeros") << 4;
    QTest::newRow("zeros over several blocks") << QByteArray("zeros") << 1'000'000;
    QTest::newRow("noise: no runs, every byte a literal") << QByteArray("noise") << 300'000;
    QTest::newRow("one byte value alone") << QByteArray("ones") << 7;
    QTest::newRow("a drawing's rows") << QByteArray("drawing") << 2'000'000;
    QTest::newRow("runs of every length") << QByteArray("ladder") << 200'000;
  }
  void inflatesToTheSameBytes() {
    QFETCH(QByteArray, kind);
    QFETCH(int, size);
    const auto n = static_cast<std::size_t>(size);
    Bytes data(n, 0);
    if (kind == "noise") {
      std::mt19937 random(7);
      for (auto& b : data) b = static_cast<unsigned char>(random());
    } else if (kind == "ones") {
      std::fill(data.begin(), data.end(), 1);
    } else if (kind == "drawing") {
      data = drawingLike(n, 11);
    } else if (kind == "ladder") {
      // A run of 1, 2, 3, ... 600 bytes, each of another value than the one before.
      for (std::size_t i = 0, length = 1; i < n; ++length)
        for (std::size_t k = 0; k < length && i < n; ++k) data[i++] = length % 2 ? 0 : 9;
    }
    Bytes stream, back;
    kelvaro::deflateRuns(data.data(), n, true, stream);
    QVERIFY(inflateAll(stream, n, back));
    QVERIFY(back == data);
  }

  // The PNG writer deflates bands of the picture apart and joins them into one stream.
  void partsDeflatedApartJoinIntoOneStream() {
    const Bytes data = drawingLike(900'000, 3);
    const std::size_t cuts[] = {0, 1, 300'001, 300'001, 899'999, data.size()};
    Bytes stream, back;
    for (std::size_t i = 0; i + 1 < std::size(cuts); ++i) {
      const bool last = i + 2 == std::size(cuts);
      Bytes part;
      kelvaro::deflateRuns(data.data() + cuts[i], cuts[i + 1] - cuts[i], last, part);
      stream.insert(stream.end(), part.begin(), part.end());
    }
    QVERIFY(inflateAll(stream, data.size(), back));
    QVERIFY(back == data);
  }

  // A drawing's rows shrink about as much as zlib's fastest level makes them.
  void compressesADrawingAboutAsZlibDoes() {
    const Bytes data = drawingLike(2'000'000, 5);
    Bytes stream;
    kelvaro::deflateRuns(data.data(), data.size(), true, stream);
    uLongf zlibSize = compressBound(static_cast<uLong>(data.size()));
    Bytes z(zlibSize);
    QCOMPARE(compress2(z.data(), &zlibSize, data.data(), static_cast<uLong>(data.size()), 1), Z_OK);
    QVERIFY2(static_cast<double>(stream.size()) < 1.1 * static_cast<double>(zlibSize),
             qPrintable(QString("%1 bytes against zlib's %2").arg(stream.size()).arg(zlibSize)));
  }
};

QTEST_APPLESS_MAIN(TestDeflateRuns)
#include "test_deflate_runs.moc"
