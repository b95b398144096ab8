// Work on bands of a picture that arrives in parts while it is being done: every band does
// every part published, once, in the order the parts came, however the threads share the bands.

#include <QtTest>
#include <atomic>
#include <vector>

#include "platform/bands.h"

class TestBands : public QObject {
  Q_OBJECT

 private slots:
  void everyBandDoesEveryPartInOrder_data() {
    QTest::addColumn<int>("bands");
    QTest::addColumn<int>("cores");
    QTest::newRow("more bands than cores") << 9 << 4;
    // More cores than the few threads that work while the parts come: the rest join at the end.
    QTest::newRow("many cores") << 16 << 8;
    QTest::newRow("one core") << 5 << 1;
    QTest::newRow("more cores than bands") << 2 << 8;
  }
  void everyBandDoesEveryPartInOrder() {
    QFETCH(int, bands);
    QFETCH(int, cores);
    constexpr std::size_t parts = 200;
    std::vector<std::vector<std::size_t>> done(static_cast<std::size_t>(bands));
    std::vector<std::atomic<int>> inBand(static_cast<std::size_t>(bands));
    std::atomic<bool> overlapped{false};
    {
      kelvaro::BandStream stream(static_cast<std::size_t>(bands), cores,
                                 [&](std::size_t band, std::size_t part) {
                                   if (inBand[band].fetch_add(1) != 0) overlapped = true;
                                   done[band].push_back(part);
                                   inBand[band].fetch_sub(1);
                                 });
      for (std::size_t p = 0; p < parts; ++p) {
        QCOMPARE(stream.parts(), p);
        stream.publish();
      }
      stream.finish();
      // All done once finish returns, not only when the stream goes.
      for (const auto& band : done) QCOMPARE(band.size(), parts);
    }
    QVERIFY(!overlapped);
    for (const auto& band : done)
      for (std::size_t p = 0; p < parts; ++p) QCOMPARE(band[p], p);
  }

  // A stream that nothing was published on, or that goes without being finished, ends its
  // threads and leaves no part undone.
  void aStreamEndsWithOrWithoutFinish() {
    std::atomic<int> calls{0};
    {
      kelvaro::BandStream idle(4, 4, [&](std::size_t, std::size_t) { ++calls; });
    }
    QCOMPARE(calls.load(), 0);
    {
      kelvaro::BandStream stream(3, 4, [&](std::size_t, std::size_t) { ++calls; });
      stream.publish();
      stream.publish();
    }
    QCOMPARE(calls.load(), 6);
  }
};

QTEST_MAIN(TestBands)
#include "test_bands.moc"
