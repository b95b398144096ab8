#include "windows/orientation/WindowVector.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <array>

#include "app/window1.h"
#include "model/module1.h"
#include "platform/fonts.h"
#include "model/orientation.h"
#include "model/shell.h"
#include "windows/orientation/WindowOrient.h"
#include "windows/orientation/controls.h"

using kelvaro::KWindow;

namespace {

const char* const explanation =
    "The coordinate system will be specified by means of two vectors.\n"
    "The first vector will be the horizontal axis.\n"
    "The second vector forms a plane with the first vector.\n"
    "The plotted plane can be either parallel or perpendicular to the chosen plane.";

// Two columns of frames (Perpendicular, then Parallel) and three examples, in a fixed-width font.
const char* const table =
    "REFERENCE VECTORS\n"
    "AND CROSS PRODUCTS\n"
    "screen horizontal along vector       U              U\n"
    "screen vertical along vector       U x V       (U x V) x U\n"
    "out of screen along vector    U x (U x V)       U x V\n"
    "\n"
    "Parallel   First vector U      Second Vector V   Plotted plane\n"
    "Example    155501 to 165501    155501 to 156501        ab\n"
    "           155501 to 165501    155501 to 155601        ac\n"
    "           155501 to 156501    155501 to 155601        bc";

}  // namespace

WindowVector::WindowVector() { setDesign("Orient by Vectors", 525, 350, false, true, false); }

void WindowVector::CreateControls() {
  using kelvaro::makeControl;
  auto label = [this](const char* name, const char* text, int l, int t, int w, int h) {
    return kelvaro::makeLabel(this, name, text, l, t, w, h);
  };
  auto field = [this](const char* name, const char* text, int l, int t) {
    return makeControl<QLineEdit>(this, name, text, l, t, 100, 22);
  };
  auto button = [this](const char* name, const char* caption, int l, int t) {
    return makeControl<QPushButton>(this, name, caption, l, t, 69, 20);
  };

  StaticText2 = label("StaticText2", explanation, 15, 5, 502, 67);
  StaticText3 = label("StaticText3", table, 15, 90, 502, 155);
  StaticText3->setFont(kelvaro::courierFont(0));
  StaticText5 = label("StaticText5", "Vector U origin", 15, 250, 110, 20);
  StaticText6 = label("StaticText6", "Vector U terminus", 238, 250, 131, 20);
  TextField1 = field("TextField1", "155501", 123, 250);
  TextField2 = field("TextField2", "165501", 366, 250);
  StaticText8 = label("StaticText8", "Vector V origin", 14, 280, 110, 20);
  StaticText9 = label("StaticText9", "Vector V terminus", 238, 280, 131, 20);
  TextField3 = field("TextField3", "155501", 123, 280);
  TextField4 = field("TextField4", "156501", 366, 280);
  PushButton1 = button("PushButton1", "OK", 366, 316);
  PushButton1->setDefault(true);
  PushButton2 = button("PushButton2", "Cancel", 276, 316);

  GroupBox1 = new QGroupBox(QString(19, ' ') + "Plotted plane", this);
  GroupBox1->setObjectName("GroupBox1");
  GroupBox1->setGeometry(221, 75, 238, 41);
  // Inside the group box, at the window position less the box's corner.
  auto radio = [this](const char* name, const char* caption, int l, int t, int w) {
    return makeControl<QRadioButton>(GroupBox1, name, caption, l - GroupBox1->x(),
                                     t - GroupBox1->y(), w, 20);
  };
  RadioButton1 = radio("RadioButton1", "Parallel", 357, 94, 75);
  RadioButton2 = radio("RadioButton2", "Perpendicular", 226, 94, 111);
  RadioButton1->setChecked(true);
  PushButton3 = button("PushButton3", "Help", 11, 217);

  QWidget* order[] = {RadioButton2, RadioButton1, PushButton3, TextField1, TextField2,
                      TextField3,   TextField4,   PushButton2, PushButton1};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  KWindow::connectPressed(PushButton1, [this] { PushButton1_Pressed(); });
  KWindow::connectPressed(PushButton2, [this] { PushButton2_Pressed(); });
  KWindow::connectPressed(PushButton3, [this] { PushButton3_Pressed(); });
}

void WindowVector::Event_Opening() {
  Module1::Vectoropen = true;
  // Opened from the Orient window, beside it; the main window stands in should it be gone.
  const QWidget* orient = WindowOrient::live();
  kelvaro::placeBeside(*this, orient != nullptr ? *orient : Window1::ref(), 0);
}

void WindowVector::Event_Closing() { Module1::Vectoropen = false; }

void WindowVector::PushButton1_Pressed() {
  const std::array<std::int64_t, 4> codes = {
      kelvaro::fieldCode(TextField1), kelvaro::fieldCode(TextField2),
      kelvaro::fieldCode(TextField3), kelvaro::fieldCode(TextField4)};
  if (!Module1::vectorframe(RadioButton1->isChecked(), codes)) return;
  Module1::redrawOpenViews();
  close();
}

void WindowVector::PushButton2_Pressed() { close(); }

void WindowVector::PushButton3_Pressed() { kelvaro::showWindow(kelvaro::Slot::HelpADC); }
