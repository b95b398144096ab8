// The Qt output: pictures that cannot be made or written, and the measure of printer pages.

#include <sys/resource.h>
#include <zlib.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "one_core.h"
#include "platform/bands.h"
#include "platform/picture.h"
#include "platform/printing.h"
#include "render/surface.h"

using namespace kelvaro;

namespace {

// Prints to the given PDF file without asking.
class PdfDialogs : public OutputDialogs {
 public:
  QString file;
  bool pageSetup(QPrinter&) override { return true; }
  bool print(QPrinter& printer) override {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
  }
};

// The pixels of a PNG decoded without the image readers: chunks and their checksums walked here,
// the image data inflated by zlib and the five filters undone. Only what the writer uses (8-bit
// grey or RGB) is read; anything else fails the test. `channels` tells which of the two it was.
QImage decodeOwnPng(const QByteArray& png, int* channels = nullptr) {
  const auto be32 = [&](qsizetype at) {
    return (quint32(quint8(png[at])) << 24) | (quint32(quint8(png[at + 1])) << 16) |
           (quint32(quint8(png[at + 2])) << 8) | quint32(quint8(png[at + 3]));
  };
  if (!png.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8))) return {};
  QByteArray idat;
  quint32 w = 0, h = 0;
  std::size_t bpp = 0;
  bool ended = false;
  for (qsizetype at = 8; at + 12 <= png.size() && !ended;) {
    const quint32 length = be32(at);
    if (at + 12 + qsizetype(length) > png.size()) return {};
    const QByteArray body = png.mid(at + 4, 4 + qsizetype(length));
    const quint32 crc =
        quint32(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
    if (crc != be32(at + 8 + qsizetype(length))) return {};
    const QByteArray type = body.left(4), data = body.mid(4);
    if (type == "IHDR") {
      w = be32(at + 8);
      h = be32(at + 12);
      if (data.mid(8) == QByteArray("\x08\x02\x00\x00\x00", 5))
        bpp = 3;
      else if (data.mid(8) == QByteArray("\x08\x00\x00\x00\x00", 5))
        bpp = 1;
      else
        return {};
    } else if (type == "IDAT") {
      idat += data;
    } else if (type == "IEND") {
      ended = at + 12 == png.size();
    }
    at += 12 + qsizetype(length);
  }
  if (!ended || w == 0 || h == 0 || bpp == 0) return {};
  if (channels) *channels = int(bpp);
  const std::size_t rowBytes = 1 + bpp * std::size_t(w);
  std::vector<unsigned char> raw(rowBytes * h + 1);
  uLongf size = uLongf(raw.size());
  if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(idat.data()),
                 uLong(idat.size())) != Z_OK ||
      size != rowBytes * h)
    return {};
  QImage image(int(w), int(h), QImage::Format_RGB32);
  const std::vector<unsigned char> zeros(rowBytes, 0);
  for (quint32 y = 0; y < h; ++y) {
    unsigned char* row = raw.data() + y * rowBytes;
    const unsigned char* above = y == 0 ? zeros.data() : row - rowBytes;
    if (row[0] > 4) return {};
    for (std::size_t i = 1; i < rowBytes; ++i) {
      const int a = i > bpp ? row[i - bpp] : 0, b = above[i], c = i > bpp ? above[i - bpp] : 0;
      const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
      const int predicted[5] = {0, a, b, (a + b) / 2,
                                pa <= pb && pa <= pc ? a : (pb <= pc ? b : c)};
      row[i] = static_cast<unsigned char>(row[i] + predicted[row[0]]);
    }
    for (quint32 x = 0; x < w; ++x) {
      const unsigned char* p = row + 1 + bpp * x;
      image.setPixel(int(x), int(y), bpp == 1 ? qRgb(p[0], p[0], p[0]) : qRgb(p[0], p[1], p[2]));
    }
  }
  return image;
}

// A picture with a little of everything: lines of several pens and colours (or shades of grey),
// a fill, reaching past every edge.
std::unique_ptr<QtPicture> samplePicture(int width, int height, bool grey = false) {
  auto picture = QtPicture::make(width, height);
  if (!picture) return picture;
  Surface& g = picture->surface();
  for (int i = 0; i < 6; ++i) {
    const auto shade = static_cast<unsigned char>(40 * i);
    g.setColor(grey ? Color{shade, shade, shade}
                    : Color{shade, static_cast<unsigned char>(200 - 30 * i), 90});
    g.setPenSize(1 + i % 3);
    g.drawLine(-3, i, width + 2, height - i);
    const int wedge[] = {-2, height / 2, width / 2 + i, -4, width + 3, height + i};
    g.fillPolygon(wedge);
  }
  return picture;
}

// A picture saved as PNG and read back: by zlib alone (with the channels it was written with)
// and by Qt's reader.
struct ReadBack {
  bool written = false;
  int channels = 0;
  QImage own, qt;
};

ReadBack saveAndReadBack(QtPicture& picture, const QString& file) {
  ReadBack r;
  std::string error;
  r.written = picture.savePng(file.toStdString(), error);
  QFile in(file);
  if (!r.written || !in.open(QIODevice::ReadOnly)) return r;
  const QByteArray bytes = in.readAll();
  r.own = decodeOwnPng(bytes, &r.channels);
  r.qt = QImage::fromData(bytes, "png").convertToFormat(QImage::Format_RGB32);
  return r;
}

// The first pixel where two pictures differ, for the message of a failed comparison; empty when
// they are the same.
QString firstDifference(const QImage& read, const QImage& drawn) {
  if (read.size() != drawn.size()) return QStringLiteral("another size");
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x)
      if (read.pixel(x, y) != drawn.pixel(x, y))
        return QStringLiteral("pixel (%1, %2) reads %3, drawn %4")
            .arg(x)
            .arg(y)
            .arg(QColor(read.pixel(x, y)).name(), QColor(drawn.pixel(x, y)).name());
  return {};
}

// The content streams of a PDF file, inflated.
QList<QByteArray> pdfContents(const QByteArray& pdf) {
  QList<QByteArray> streams;
  for (qsizetype at = pdf.indexOf("stream"); at >= 0; at = pdf.indexOf("stream", at + 1)) {
    qsizetype begin = at + 6;
    if (pdf.mid(begin, 2) == "\r\n")
      begin += 2;
    else if (pdf.mid(begin, 1) == "\n")
      begin += 1;
    else
      continue;
    const qsizetype end = pdf.indexOf("endstream", begin);
    if (end < 0) break;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) continue;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.constData() + begin));
    z.avail_in = uInt(end - begin);
    QByteArray out;
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
      z.next_out = reinterpret_cast<Bytef*>(chunk);
      z.avail_out = sizeof chunk;
      status = inflate(&z, Z_NO_FLUSH);
      out.append(chunk, qsizetype(sizeof chunk - z.avail_out));
    }
    inflateEnd(&z);
    if (status == Z_STREAM_END) streams.push_back(out);
    at = end;
  }
  return streams;
}

}  // namespace

class TestPrintOutput : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

 private slots:
  void pictureTooLargeIsRefused_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("a huge window times five") << 160000 << 160000;
    QTest::newRow("just past the limit") << 16385 << 16384;
    QTest::newRow("no pixels") << 0 << 2400;
    QTest::newRow("negative") << -5 << 10;
  }
  void pictureTooLargeIsRefused() {
    QFETCH(int, width);
    QFETCH(int, height);
    QVERIFY(QtPicture::make(width, height) == nullptr);
  }

  void pictureIsWhiteUntilDrawnAndSavedAsPng() {
    auto picture = QtPicture::make(40, 30);
    QVERIFY(picture != nullptr);
    Surface& g = picture->surface();
    QCOMPARE(g.width(), 40);
    g.setColor(Color{0, 0, 255});
    g.fillRect(0, 0, 10, 10);
    const QString file = dir.filePath("p.png");
    std::string error;
    QVERIFY(picture->savePng(file.toStdString(), error));
    QImage back(file);
    QCOMPARE(back.size(), QSize(40, 30));
    QCOMPARE(back.pixelColor(2, 2), QColor(0, 0, 255));
    QCOMPARE(back.pixelColor(30, 20), QColor(Qt::white));
    QVERIFY(!picture->savePng(dir.filePath("missing/p.png").toStdString(), error));
    QVERIFY(!error.empty());
  }

  void aLargePictureReadsBackPixelForPixel() {
    // Tall enough to be compressed in several bands: every colour and every row comes back.
    auto picture = QtPicture::make(333, 1000);
    QVERIFY(picture != nullptr);
    Surface& g = picture->surface();
    for (int i = 0; i < 50; ++i) {
      g.setColor(Color{static_cast<unsigned char>(i * 5), static_cast<unsigned char>(255 - i * 3),
                       static_cast<unsigned char>(i * 7 % 256)});
      g.setPenSize(1 + i % 3);
      g.drawLine(3 * i, 20 * i, 330 - 2 * i, 999 - 17 * i);
      const int wedge[] = {i * 6, i * 20, i * 6 + 40, i * 20 + 5, i * 6 + 10, i * 20 + 30};
      g.fillPolygon(wedge);
    }
    const QImage drawn = picture->image();
    const QString file = dir.filePath("large.png");
    std::string error;
    QVERIFY(picture->savePng(file.toStdString(), error));
    const QImage back(file);
    QCOMPARE(back.size(), drawn.size());
    QCOMPARE(back.convertToFormat(QImage::Format_RGB32),
             drawn.convertToFormat(QImage::Format_RGB32));
  }

  // Every size, the smallest and odd ones among them, reads back pixel for pixel both through
  // Qt's reader and through zlib alone.
  // A picture of greys alone is written as 8-bit grey, a third of the bytes, and reads back as
  // the same pixels.
  void pngReadsBackEverywhere_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("grey");
    QTest::newRow("one pixel") << 1 << 1 << false;
    QTest::newRow("odd width") << 7 << 3 << false;
    QTest::newRow("one column") << 1 << 300 << false;
    QTest::newRow("one row") << 333 << 1 << false;
    QTest::newRow("factor 2 of a large window") << 3200 << 2400 << false;
    QTest::newRow("grey, one pixel") << 1 << 1 << true;
    QTest::newRow("grey, odd width") << 7 << 3 << true;
    QTest::newRow("grey, factor 2 of a large window") << 3200 << 2400 << true;
  }
  void pngReadsBackEverywhere() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, grey);
    auto picture = samplePicture(width, height, grey);
    QVERIFY(picture != nullptr);
    const QImage drawn = picture->image();
    const QString file = dir.filePath(QStringLiteral("sized-%1x%2.png").arg(width).arg(height));
    std::string error;
    QVERIFY(picture->savePng(file.toStdString(), error));
    QVERIFY(error.empty());
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    int channels = 0;
    const QImage own = decodeOwnPng(bytes, &channels);
    QVERIFY(!grey || drawn.allGray());
    QCOMPARE(channels, drawn.allGray() ? 1 : 3);
    QCOMPARE(own.size(), drawn.size());
    QVERIFY(own == drawn);
    const QImage back = QImage::fromData(bytes, "png");
    QCOMPARE(back.size(), drawn.size());
    QVERIFY(back.convertToFormat(QImage::Format_RGB32) == drawn);
  }

  // Pinned to one core, the program compresses a large picture as one band of many blocks: it
  // reads back the same.
  void pngOnOneCoreReadsBack() {
    auto picture = samplePicture(1600, 1200);
    const QImage drawn = picture->image();
    const QString file = dir.filePath("one-core.png");
    std::string error;
    bool written = false;
    {
      testing::OneCore pin;
      QVERIFY(pin.pinned());
      written = picture->savePng(file.toStdString(), error);
    }
    QVERIFY(written);
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QVERIFY(decodeOwnPng(in.readAll()) == drawn);
  }

  // A picture whose every pixel has green equal to blue, but not red (red atoms with black
  // outlines on white, the antialiased edges between them), or red equal to green but not blue,
  // has colour: it is written as RGB and reads back with its colours, not as the grey of its
  // green. A coloured pixel in one band of a tall grey picture makes the whole picture colour.
  void aPictureWithColourIsNotWrittenAsGrey_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<bool>("onePixel");
    QTest::newRow("red atoms, black lines") << 120 << QColor(255, 0, 0) << false;
    QTest::newRow("dark red atoms") << 120 << QColor(180, 20, 20) << false;
    QTest::newRow("blue atoms") << 120 << QColor(0, 0, 255) << false;
    QTest::newRow("one red pixel at the foot of a tall picture")
        << 1200 << QColor(255, 0, 0) << true;
  }
  void aPictureWithColourIsNotWrittenAsGrey() {
    QFETCH(int, height);
    QFETCH(QColor, fill);
    QFETCH(bool, onePixel);
    auto picture = QtPicture::make(90, height);
    QVERIFY(picture != nullptr);
    Surface& g = picture->surface();
    const Color ink{static_cast<unsigned char>(fill.red()),
                    static_cast<unsigned char>(fill.green()),
                    static_cast<unsigned char>(fill.blue())};
    for (int i = 0; i < 4; ++i) {
      const int x = 5 + 20 * i, y = 10 + 25 * i;
      g.setColor(Color{0, 0, 0});
      g.setPenSize(1 + i % 2);
      g.drawLine(0, y - 8, 89, y + 30);
      if (onePixel) continue;
      g.setColor(ink);
      const int atom[] = {x, y, x + 14, y + 3, x + 9, y + 17, x - 2, y + 12};
      g.fillPolygon(atom);
      g.setColor(Color{0, 0, 0});
      g.drawLine(x, y, x + 14, y + 3);
    }
    if (onePixel) {
      g.setColor(ink);
      g.fillRect(40, height - 2, 1, 1);
    }
    const QImage drawn = picture->image();
    const QPoint at = onePixel ? QPoint(40, height - 2) : QPoint(10, 15);
    QCOMPARE(drawn.pixelColor(at), fill);
    QVERIFY(!drawn.allGray());
    // Whichever pair of channels the ink has equal, every pixel has it equal.
    const auto equalPair = [&](QRgb p) {
      return fill.green() == fill.blue() ? qGreen(p) == qBlue(p) : qRed(p) == qGreen(p);
    };
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x) QVERIFY(equalPair(drawn.pixel(x, y)));

    const ReadBack r = saveAndReadBack(*picture, dir.filePath("colour.png"));
    QVERIFY(r.written);
    QCOMPARE(r.channels, 3);
    QCOMPARE(r.own.pixelColor(at), fill);
    QCOMPARE(r.qt.pixelColor(at), fill);
    QVERIFY2(r.own == drawn, qPrintable(firstDifference(r.own, drawn)));
    QVERIFY2(r.qt == drawn, qPrintable(firstDifference(r.qt, drawn)));
  }

  // One-pixel vertical stripes, tall enough to be written in several bands side by side, read
  // back pixel for pixel. Rows equal to the row above, or shifted from it, meet at the bands'
  // boundaries. Stripes of unrelated colours are best told from the row above; graded ones, each
  // a step from its left neighbour, from the pixel on their left wherever the stripes shift.
  void stripesWrittenOnSeveralCoresReadBackPixelForPixel_data() {
    QTest::addColumn<int>("rowsPerShift");
    QTest::addColumn<bool>("graded");
    QTest::newRow("the same stripes in every row") << 0 << false;
    QTest::newRow("stripes shifted every 64 rows") << 64 << false;
    QTest::newRow("stripes shifted every row") << 1 << false;
    QTest::newRow("graded stripes shifted every 64 rows") << 64 << true;
    QTest::newRow("graded stripes shifted every row") << 1 << true;
  }
  void stripesWrittenOnSeveralCoresReadBackPixelForPixel() {
    QFETCH(int, rowsPerShift);
    QFETCH(bool, graded);
    if (usableCores() < 2) QSKIP("The process may run on one core only.");
    constexpr int width = 257, height = 1024, colours = 13;
    const auto stripe = [graded](int i) {
      if (graded)
        return Color{static_cast<unsigned char>(20 * i), static_cast<unsigned char>(250 - 15 * i),
                     static_cast<unsigned char>(7 + 11 * i)};
      return Color{static_cast<unsigned char>(i * 37 % 256),
                   static_cast<unsigned char>(255 - i * 59 % 256),
                   static_cast<unsigned char>(i * 101 % 256)};
    };
    auto picture = QtPicture::make(width, height);
    QVERIFY(picture != nullptr);
    Surface& g = picture->surface();
    const int rows = rowsPerShift == 0 ? height : rowsPerShift;
    for (int y = 0; y < height; y += rows)
      for (int x = 0; x < width; ++x) {
        g.setColor(stripe((x + 5 * (y / rows)) % colours));
        g.fillRect(x, y, 1, rows);
      }
    const QImage drawn = picture->image();
    const Color last = stripe((width - 1 + 5 * ((height - 1) / rows)) % colours);
    QCOMPARE(drawn.pixelColor(width - 1, height - 1), QColor(last.r, last.g, last.b));

    const ReadBack r = saveAndReadBack(*picture, dir.filePath("stripes.png"));
    QVERIFY(r.written);
    QCOMPARE(r.channels, 3);
    QVERIFY2(r.own == drawn, qPrintable(firstDifference(r.own, drawn)));
    QVERIFY2(r.qt == drawn, qPrintable(firstDifference(r.qt, drawn)));
  }

  // A write that fails (no such folder, a folder in the way, the disk full) says so, leaves no
  // partial file and keeps the picture that was there before.
  void pngWriteFailuresAreReported_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("earlier");
    QTest::addColumn<qint64>("room");
    QTest::newRow("missing folder") << "missing/p.png" << false << qint64(-1);
    QTest::newRow("a folder of that name") << "folder.png" << false << qint64(-1);
    QTest::newRow("disk full, new file") << "full.png" << false << qint64(40);
    QTest::newRow("disk full, over a picture") << "kept.png" << true << qint64(40);
  }
  void pngWriteFailuresAreReported() {
    QFETCH(QString, name);
    QFETCH(bool, earlier);
    QFETCH(qint64, room);
    QTemporaryDir here;
    QVERIFY(QDir(here.path()).mkdir("folder.png"));
    const QString path = here.filePath(name);
    const QByteArray before("an earlier picture");
    if (earlier) {
      QFile old(path);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write(before);
    }
    auto picture = samplePicture(1, 1);
    QVERIFY(picture != nullptr);
    // A disk with only `room` bytes left: a file may grow no larger.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    if (room >= 0) {
      rlimit limited = saved;
      limited.rlim_cur = rlim_t(room);
      QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    std::string error;
    const bool written = picture->savePng(path.toStdString(), error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldSignal);
    QVERIFY(!written);
    QVERIFY(!error.empty());
    // Nothing but what was there before.
    QStringList left = QDir(here.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, earlier ? QStringList{name} : QStringList{});
    if (earlier) {
      QFile old(path);
      QVERIFY(old.open(QIODevice::ReadOnly));
      QCOMPARE(old.readAll(), before);
    }
  }

  // Text pages measure in points, picture pages in the printer's dots.
  void pageSurfacesMeasure_data() {
    QTest::addColumn<bool>("points");
    QTest::newRow("points") << true;
    QTest::newRow("dots") << false;
  }
  void pageSurfacesMeasure() {
    QFETCH(bool, points);
    PdfDialogs dialogs;
    dialogs.file = dir.filePath(points ? "points.pdf" : "dots.pdf");
    QtOutput output(&dialogs);
    QPrinter letter;
    letter.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(36, 36, 36, 36), QPageLayout::Point));
    const std::string settings = printerSettings(letter);
    PrintStart start = output.startPrint(settings, points ? PageUnits::Points : PageUnits::Device);
    QVERIFY(start.job != nullptr);
    QVERIFY(start.error.empty());
    const int w = start.job->page().width(), h = start.job->page().height();
    if (points) {
      QCOMPARE(w, 612 - 72);
      QCOMPARE(h, 792 - 72);
    } else {
      QVERIFY(w > 2000);  // full resolution: well above 72 dots an inch
      QVERIFY(qAbs(double(h) / w - 720.0 / 540.0) < 0.01);
    }
    std::string error;
    QVERIFY(start.job->finish(error));
    QVERIFY(QFile::exists(dialogs.file));
  }

  // A line or a label placed far off the page (a scale factor typed far too large) leaves the
  // printout readable: every number on the page is an ordinary one, and the part of the line
  // that crosses the page is still drawn.
  void farOffDrawingPrintsReadableNumbers() {
    PdfDialogs dialogs;
    dialogs.file = dir.filePath("far.pdf");
    QtOutput output(&dialogs);
    PrintStart start = output.startPrint("", PageUnits::Device);
    QVERIFY(start.job != nullptr);
    Surface& g = start.job->page();
    g.setColor(Color{0, 0, 0});
    g.setPenSize(2);
    g.drawLine(-4e12, 100, 4e12, 140);
    g.drawLine(-1e30, -1e30, 1e30, 1e30);
    g.drawText("far", 3e12, -5e11);
    std::string error;
    QVERIFY(start.job->finish(error));
    QFile file(dialogs.file);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> streams = pdfContents(file.readAll());
    QVERIFY(!streams.isEmpty());
    const QRegularExpression number(QStringLiteral("^-?[0-9]*\\.?[0-9]+$"));
    const QRegularExpression startsLikeANumber(QStringLiteral("^[-.0-9]"));
    int pathPoints = 0;
    for (const QByteArray& stream : streams) {
      if (!stream.contains(" l\n")) continue;
      for (const QByteArray& line : stream.split('\n')) {
        const QList<QByteArray> tokens = line.split(' ');
        if (tokens.size() == 3 && (tokens[2] == "m" || tokens[2] == "l")) ++pathPoints;
        for (const QByteArray& t : tokens) {
          const QString token = QString::fromLatin1(t);
          if (startsLikeANumber.match(token).hasMatch())
            QVERIFY2(number.match(token).hasMatch() && std::fabs(token.toDouble()) < 1e9,
                     line.constData());
        }
      }
    }
    QVERIFY(pathPoints >= 4);
  }

  void printerThatCannotStartGivesAReason() {
    PdfDialogs dialogs;
    dialogs.file = dir.filePath("no/such/folder/x.pdf");
    QtOutput output(&dialogs);
    PrintStart start = output.startPrint("", PageUnits::Device);
    QVERIFY(start.job == nullptr);
    QCOMPARE(start.error, std::string("The printer could not be started."));
  }
};

QTEST_MAIN(TestPrintOutput)
#include "test_print_output.moc"
