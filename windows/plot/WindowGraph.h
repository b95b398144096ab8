#pragma once
// The plot window: the thermal-ellipsoid plot on a canvas below a small toolbar. The four option
// boxes are read by the plot at every drawing (also for exported pictures and printed pages), so
// the options live only here; a new window starts with all of them cleared. The window's size is
// the size of exported pictures.

#include <QImage>
#include <cstdint>

#include "model/ui.h"
#include "windows/common/framework.h"

class QCheckBox;
class QLabel;
class QPainter;

namespace kelvaro {
class Surface;
}

class WindowGraph : public kelvaro::SharedWindow<WindowGraph> {
  Q_OBJECT
 public:
  static constexpr kelvaro::Slot slot = kelvaro::Slot::Graph;
  WindowGraph();

  kelvaro::Canvas* Canvas1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // "Name"
  QCheckBox* CheckBox4 = nullptr;  // "Code"
  QCheckBox* CheckBox2 = nullptr;  // "Perspective"
  QCheckBox* CheckBox3 = nullptr;  // "Stereo pair"
  QCheckBox* CheckBox5 = nullptr;  // shows the stereo alignment picture instead of the plot
  QLabel* StaticText1 = nullptr;
  QPushButton* PushButton5 = nullptr;  // "Adjust Scale"
  QPushButton* PushButton4 = nullptr;  // "Print Picture"
  QPushButton* PushButton3 = nullptr;  // "Export Picture"
  QPushButton* PushButton2 = nullptr;  // "Close"
  QPushButton* PushButton1 = nullptr;  // "Graph"

  /// The four options as the plot reads them.
  kelvaro::PlotOptions options() const;

  void Canvas1_Paint(kelvaro::Surface& g);
  /// The drag rotation: the press is kept, the release turns the view by the drag measured on
  /// this canvas and redraws the open views.
  bool Canvas1_MouseDown(int x, int y, bool shift);
  void Canvas1_MouseUp(int x, int y);
  void PushButton1_Pressed();
  void PushButton2_Pressed();
  void PushButton3_Pressed();
  void PushButton4_Pressed();
  void PushButton5_Pressed();

 protected:
  void CreateControls() override;
  void Event_Opening() override;
  void Event_Closing() override;
  void Event_Resized() override;

 private:
  /// Shows the kept picture of the plot, drawing it anew first when a drawing was requested or
  /// a command ran since, the canvas changed size or the pen changed.
  void paintCanvas(QPainter& p);
  /// Draws the plot anew at the next paint (an option changed, Graph was pressed).
  void redrawCanvas();

  bool resized_ = false;  // the design layout holds until the first change of size
  QImage picture_;
  bool pictureValid_ = false;
  std::uint64_t pictureRequest_ = 0;
  std::uint64_t pictureCommands_ = 0;
  float picturePen_ = 0;
};
