// The plot window at work on 1000 shaded atoms: one full repaint of its 800 x 600 canvas, and the
// export of that plot as a PNG picture at the picture size factor 4 (3200 x 2400, drawing and
// writing). Then the window on a large screen, its canvas 1600 x 1200, showing two unit cells of
// a real structure: a drag from the press to the painted picture, and a repaint that only
// exposes the kept picture again.

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>

#include <cmath>
#include <string>

#include "../tests/platform/real_cell.h"
#include "app/app.h"
#include "model/cell.h"
#include "model/designator.h"
#include "model/module1.h"
#include "model/symmetry.h"
#include "platform/printing.h"
#include "render/export.h"
#include "windows/plot/WindowGraph.h"
#include "windows/plot/dragrotation.h"

using namespace Module1;

namespace {

// A helix of 40 atoms in a 20 Å cubic cell, selected in 25 cells side by side: 1000 shaded
// atoms with about 975 cylinder bonds.
void buildStructure() {
  Module1::reset();
  for (Int i = 1; i <= 3; ++i) {
    a(i) = 20;
    a(i + 6) = 90;
  }
  unitcell();
  symmetry("x,y,z");
  natom = 40;
  for (Int n = 1; n <= natom; ++n) {
    chem(n) = "C" + std::to_string(n);
    kind(n) = n % 4 == 0 ? 21 : 11;
    const double t = 0.6 * double(n);
    pp(1, n) = static_cast<float>(0.5 + 0.1 * std::cos(t));
    pp(2, n) = static_cast<float>(0.5 + 0.1 * std::sin(t));
    pp(3, n) = static_cast<float>(0.1 + 0.02 * double(n));
    for (Int k = 1; k <= 3; ++k) {
      ev(k, n) = 0.1f + 0.04f * static_cast<float>(k);
      for (Int i = 1; i <= 3; ++i) pa(i, k, n) = refv(i, k);
    }
  }
  for (Int ta = 3; ta <= 7; ++ta)
    for (Int tb = 3; tb <= 7; ++tb)
      for (Int n = 1; n <= natom; ++n) {
        ++latom;
        atomsid(latom) = designatorCode(n, 1, ta - 5, tb - 5);
        kelvaro::Vec3 xyz;
        atomcoord(atomsid(latom), xyz);
        for (Int i = 1; i <= 3; ++i) atoms(i, latom) = xyz(i);
      }
  nc = 1;
  const float bond[9] = {1, 40, 1, 40, 1.6f, 0.5f, 0.06f, 3, 1};
  for (Int j = 1; j <= 9; ++j) c(1, j) = bond[j - 1];
}

// The save dialog answers one file in a temporary folder.
class BenchDialogs : public kelvaro::OutputDialogs {
 public:
  std::optional<std::string> pictureFile(const std::string&) override {
    return (QDir::tempPath() + "/kelvaro_bench_plot.png").toStdString();
  }
};

void BM_PlotWindowRepaint(benchmark::State& state) {
  buildStructure();
  WindowGraph& w = WindowGraph::ref();
  w.resize(800, 600);
  QApplication::processEvents();
  for (auto _ : state) w.Canvas1->repaint();
  state.counters["atoms"] = static_cast<double>(latom);
  state.counters["bonds"] = static_cast<double>(nbonds);
  w.close();
}

void BM_ExportPictureFactor4(benchmark::State& state) {
  buildStructure();
  BenchDialogs dialogs;
  kelvaro::QtOutput output(&dialogs);
  kelvaro::setOutput(&output);
  pf = 4;
  WindowGraph& w = WindowGraph::ref();
  w.resize(800, 600);
  QApplication::processEvents();
  for (auto _ : state) saveplot(1);
  state.counters["bonds"] = static_cast<double>(nbonds);
  w.close();
  kelvaro::setOutput(nullptr);
  QFile::remove(QDir::tempPath() + "/kelvaro_bench_plot.png");
}

// The plot window grown until its canvas is 1600 x 1200, painted once.
WindowGraph& largeWindow() {
  WindowGraph& w = WindowGraph::ref();
  w.resize(1600, 1200 + 39);
  QApplication::processEvents();
  w.Canvas1->repaint();
  return w;
}

void BM_PlotWindowDragRealCells(benchmark::State& state) {
  if (!kelvaro::testing::loadRealCell(KELVARO_TEST_DATA, 2, 1, false)) {
    state.SkipWithError("structure not found");
    return;
  }
  WindowGraph& w = largeWindow();
  const int width = w.Canvas1->width(), height = w.Canvas1->height();
  for (auto _ : state) {
    // A short drag to the right: a small turn about the vertical, the picture drawn anew.
    kelvaro::dragPress(800, 600, false);
    kelvaro::dragRelease(816, 600, width, height);
    w.Canvas1->repaint();
  }
  state.counters["atoms"] = static_cast<double>(latom);
  state.counters["width"] = width;
  state.counters["height"] = height;
  w.close();
}

void BM_PlotWindowExposeRealCells(benchmark::State& state) {
  if (!kelvaro::testing::loadRealCell(KELVARO_TEST_DATA, 2, 1, false)) {
    state.SkipWithError("structure not found");
    return;
  }
  WindowGraph& w = largeWindow();
  for (auto _ : state) w.Canvas1->repaint();
  state.counters["width"] = w.Canvas1->width();
  state.counters["height"] = w.Canvas1->height();
  w.close();
}

}  // namespace

// CPU time of every thread: the drawing is shared among the cores.
BENCHMARK(BM_PlotWindowDragRealCells)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlotWindowExposeRealCells)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlotWindowRepaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ExportPictureFactor4)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  App::lateStartup();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
