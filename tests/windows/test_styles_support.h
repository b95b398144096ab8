#pragma once
// What the Atom Styles and bond dialog tests share: the shell with the real plot windows and the
// real style and bond dialogs, a twelve-atom chain with every atom selected, and the plot and key
// as the recording surface sees them.

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>

#include "render/key.h"
#include "render/plot.h"
#include "render/recording_surface.h"
#include "test_plot_support.h"
#include "windows/bonds/WindowBond.h"
#include "windows/bonds/WindowBondEdit.h"
#include "windows/selection/WindowKind.h"

namespace stylestest {

using plottest::settle;

/// The shell with the real plot, key, Atom Styles, Bond List and editor windows.
inline void start(shelltest::TestUi& ui, int& quits, kelvaro::QtOutput& output) {
  plottest::start(ui, quits, output);
  kelvaro::installWindow<WindowKind>();
  kelvaro::installWindow<WindowBond>();
  kelvaro::installWindow<WindowBondEdit>();
}

/// Twelve carbon atoms in a zigzag chain 1.44 Å apart, all selected, no bond instructions.
inline void loadChain() {
  Module1::closeallwindows();
  Module1::open(plottest::dataFile("styles_twelve_atoms.zrv"));
}

inline QStringList rowsOf(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

/// The plot or the key drawn on a recording surface.
inline kelvaro::RecordingSurface plotted() {
  kelvaro::RecordingSurface g(800, 600);
  Module1::graph(g);
  return g;
}
inline kelvaro::RecordingSurface keyed() {
  kelvaro::RecordingSurface g(256, 515);
  Module1::key(g);
  return g;
}

/// How many filled outlines of a drawing have the colour.
inline int fills(const kelvaro::RecordingSurface& g, kelvaro::Color colour) {
  int n = 0;
  for (const auto& op : g.only(kelvaro::DrawOp::Polygon)) n += op.color == colour ? 1 : 0;
  return n;
}

/// The left edge a dialog `width` wide opens at beside the main window (its frame is not known
/// before it first shows: the placement reckons without it).
inline int besideMain(int width) {
  const QRect r = Window1::ref().frameGeometry();
  const int screenRight = QGuiApplication::primaryScreen()->geometry().right() + 1;
  return std::min(r.left() + r.width(), screenRight - width);
}

}  // namespace stylestest
