// The plot of a molecular crystal: about 1000 selected atoms, shaded, with about 1200 cylinder
// bonds, onto a 1600 x 1200 picture (an interactive redraw) and onto one four times larger (an
// exported picture). A surface that draws nothing shows the share of the geometry.

#include <benchmark/benchmark.h>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "../tests/platform/real_cell.h"
#include "model/cell.h"
#include "model/designator.h"
#include "model/module1.h"
#include "model/ui.h"
#include "platform/memory.h"
#include "platform/picture.h"
#include "platform/qpainter_surface.h"
#include "render/plot.h"
#include "render/rotation.h"

using namespace Module1;

namespace {

// Draws nothing: only the model's work of a drawing remains.
class NullSurface : public kelvaro::Surface {
 public:
  NullSurface(int w, int h) : w_(w), h_(h) {}
  int width() const override { return w_; }
  int height() const override { return h_; }
  void setColor(kelvaro::Color) override {}
  void setPenSize(double) override {}
  void setFontName(const std::string&) override {}
  void setFontSize(double) override {}
  void fillRect(double, double, double, double) override {}
  void drawLine(double x1, double, double, double) override { sink_ += x1; }
  void fillPolygon(std::span<const int> xy) override { sink_ += xy[0]; }
  void drawText(const std::string&, double, double) override {}
  double textWidth(const std::string&) override { return 10; }
  double textHeight() override { return 10; }
  double sink_ = 0;

 private:
  int w_, h_;
};

// Coronene-like molecules (24 atoms on a honeycomb, 30 bonds of 1.42 Å) in space group P212121,
// 39 molecules selected, and 64 isolated atoms between them: 1000 atoms, 1170 bonds.
void buildCrystal() {
  Module1::reset();
  const float edge[3] = {13, 14, 15};
  for (Int i = 1; i <= 3; ++i) {
    a(i) = edge[i - 1];
    a(i + 6) = 90;
  }
  unitcell();
  // x,y,z; 1/2-x,-y,1/2+z; -x,1/2+y,1/2-z; 1/2+x,1/2-y,-z
  const float rot[4][3] = {{1, 1, 1}, {-1, -1, 1}, {-1, 1, -1}, {1, -1, -1}};
  const float tr[4][3] = {{0, 0, 0}, {0.5f, 0, 0.5f}, {0, 0.5f, 0.5f}, {0.5f, 0.5f, 0}};
  nsym = 4;
  for (Int s = 1; s <= 4; ++s)
    for (Int i = 1; i <= 3; ++i) {
      fs(i, i, s) = rot[s - 1][i - 1];
      ts(i, s) = tr[s - 1][i - 1];
    }

  // Honeycomb sites (lattice vectors (1.5, +-sqrt(3)/2) x 1.42 Å, sites at 0 and (1.42, 0))
  // within 3.8 Å of the centre of one hexagon, at (-1.42, 0): 6 + 6 + 12 sites.
  const double cc = 1.42, h = std::sqrt(3.0) / 2;
  std::vector<std::array<double, 2>> sites;
  for (int i = -5; i <= 5; ++i)
    for (int j = -5; j <= 5; ++j)
      for (const double shift : {0.0, cc}) {
        const double x = cc * 1.5 * (i + j) + shift + cc, y = cc * h * (i - j);
        if (std::hypot(x, y) < 3.8) sites.push_back({x, y});
      }
  const double u[3] = {0.8, 0.36, 0.48}, v[3] = {-0.36, 0.93, -0.06};
  for (const auto& site : sites) {
    const Int n = ++natom;
    chem(n) = std::string("C").append(std::to_string(n));
    kind(n) = n % 3 == 0 ? 121 : 11;
    for (Int i = 1; i <= 3; ++i) {
      const double cart = 3.5 + site[0] * u[i - 1] + site[1] * v[i - 1];
      pp(i, n) = static_cast<float>(cart / edge[i - 1]);
    }
  }
  const Int carbons = natom;
  const Int water = ++natom;  // an isolated atom far from the molecules
  chem(water) = "O1W";
  kind(water) = 141;
  pp(1, water) = 0.75f;
  pp(2, water) = 0.1f;
  pp(3, water) = 0.8f;
  for (Int n = 1; n <= natom; ++n)
    for (Int k = 1; k <= 3; ++k) {
      ev(k, n) = 0.12f + 0.04f * static_cast<float>(k);
      for (Int i = 1; i <= 3; ++i) pa(i, k, n) = refv(i, k);
    }

  // 39 molecules: four per cell in a block of cells, and the isolated atoms.
  const auto pick = [](Int atom, Int s, Int ta, Int tb, Int tc) {
    const Int code = designatorCode(atom, s, ta, tb, tc);
    ++latom;
    atomsid(latom) = code;
    kelvaro::Vec3 xyz;
    atomcoord(code, xyz);
    for (Int i = 1; i <= 3; ++i) atoms(i, latom) = xyz(i);
  };
  int molecules = 0;
  for (Int tc = 0; tc < 2 && molecules < 39; ++tc)
    for (Int tb = 0; tb < 2 && molecules < 39; ++tb)
      for (Int ta = 0; ta < 3 && molecules < 39; ++ta)
        for (Int s = 1; s <= 4 && molecules < 39; ++s, ++molecules)
          for (Int n = 1; n <= carbons; ++n) pick(n, s, ta, tb, tc);
  for (Int tc = 0; tc < 2; ++tc)
    for (Int tb = 0; tb < 2; ++tb)
      for (Int ta = 0; ta < 4; ++ta)
        for (Int s = 1; s <= 4 && latom < 1000; ++s) pick(water, s, ta, tb, tc);

  nc = 1;
  const float bond[9] = {
      1, static_cast<float>(carbons), 1, static_cast<float>(carbons), 1.7f, 1.0f, 0.08f, 3, 1};
  for (Int j = 1; j <= 9; ++j) c(1, j) = bond[j - 1];
  rotate(1, 0.35f);
  rotate(2, 0.5f);
  origin(0);
}

void drawOnPicture(benchmark::State& state, int factor) {
  buildCrystal();
  QImage image(1600 * factor, 1200 * factor, QImage::Format_RGB32);
  for (auto _ : state) {
    kelvaro::QPainterSurface g(&image);
    g.setPenSize(factor);
    graph(g);
  }
  state.counters["atoms"] = static_cast<double>(latom);
  state.counters["bonds"] = static_cast<double>(nbonds);
}

void BM_GraphScreen(benchmark::State& state) { drawOnPicture(state, 1); }
void BM_GraphExportFourTimes(benchmark::State& state) { drawOnPicture(state, 4); }

void BM_GraphGeometryOnly(benchmark::State& state) {
  buildCrystal();
  NullSurface g(1600, 1200);
  for (auto _ : state) {
    graph(g);
    benchmark::DoNotOptimize(g.sink_);
  }
  state.counters["bonds"] = static_cast<double>(nbonds);
}

// A picture as Export Picture makes it: one unit cell (520 shaded atoms, the cell a peer
// program packs from the same CIF) or two (1000 atoms) of a real structure on 1600 x 1200
// pixels with the pen of a factor-2 export, written as a PNG file.
void BM_ExportPngRealCells(benchmark::State& state) {
  if (!kelvaro::testing::loadRealCell(KELVARO_TEST_DATA, static_cast<int>(state.range(0)), 1,
                                      false)) {
    state.SkipWithError("structure not found");
    return;
  }
  const std::string path =
      QDir::temp().filePath(QStringLiteral("kelvaro_bench_cell.png")).toStdString();
  for (auto _ : state) {
    auto picture = kelvaro::QtPicture::make(1600, 1200);
    kelvaro::Surface& g = picture->surface();
    g.setPenSize(2);
    graph(g);
    std::string error;
    if (!picture->savePng(path, error)) state.SkipWithError(error.c_str());
  }
  state.counters["atoms"] = static_cast<double>(latom);
  state.counters["bonds"] = static_cast<double>(nbonds);
  state.counters["bytes"] = static_cast<double>(QFileInfo(QString::fromStdString(path)).size());
  QFile::remove(QString::fromStdString(path));
}

// The same structure drawn on the screen with a growing number of atoms: 250, 500 and 1000
// atoms of the same cells should take about 1, 2 and 4 units of time.
void BM_GraphScreenAtoms(benchmark::State& state) {
  kelvaro::testing::loadRealCell(KELVARO_TEST_DATA, 2, 1, false);
  latom = static_cast<Int>(state.range(0));
  QImage image(1600, 1200, QImage::Format_RGB32);
  for (auto _ : state) {
    kelvaro::QPainterSurface g(&image);
    g.setPenSize(1);
    graph(g);
  }
  state.counters["atoms"] = static_cast<double>(latom);
  state.counters["bonds"] = static_cast<double>(nbonds);
  state.SetComplexityN(state.range(0));
}

}  // namespace

// CPU time of every thread: the inking and the PNG bands are shared among the cores.
BENCHMARK(BM_ExportPngRealCells)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_GraphScreenAtoms)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_GraphScreen)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_GraphExportFourTimes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_GraphGeometryOnly)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);     // fonts need the application object
  kelvaro::keepFreedMemoryForReuse();  // as the program does
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
