/*
 * Builds the Orient by Vectors dialog: two texts explain the frame, four fields hold the origin
 * and terminus atom codes of U and V, and a radio pair chooses the plotted plane. OK reads the
 * four fields as codes and passes them, with the Parallel choice, to Module1::vectorframe. Only
 * when that call succeeds are the views redrawn and the dialog closed, so a rejected set of codes
 * leaves it open for correction. Opening and closing keep Module1::Vectoropen in step, and the
 * Orient window's closing reads that flag.
 */
#include "windows/orientation/WindowVector.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <array>

#include "model/module1.h"
#include "model/orientation.h"
#include "model/shell.h"
#include "windows/common/controls.h"
#include "windows/common/mainwindow.h"
#include "windows/orientation/WindowOrient.h"
#include "windows/orientation/controls.h"

using kelvaro::inside;
using kelvaro::KWindow;
using kelvaro::makeButton;
using kelvaro::makeGroupBox;
using kelvaro::makeLabel;
using kelvaro::makeRadioButton;
using kelvaro::makeTextField;
using kelvaro::textTopLeft;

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
  StaticText2 = makeLabel(this, "StaticText2", explanation, {15, 5, 502, 67}, textTopLeft);
  StaticText3 = makeLabel(this, "StaticText3", table, {15, 90, 502, 155}, textTopLeft);
  // The table lines its columns up with spaces, so it needs the fixed-width font to read as
  // columns.
  StaticText3->setFont(kelvaro::courierFont(0));
  StaticText5 = makeLabel(this, "StaticText5", "Vector U origin", {15, 250, 110, 20}, textTopLeft);
  StaticText6 =
      makeLabel(this, "StaticText6", "Vector U terminus", {238, 250, 131, 20}, textTopLeft);
  // The starting codes are the table's first example: U from 155501 to 165501 and V from 155501 to
  // 156501, which gives the ab plane with Parallel checked.
  TextField1 = makeTextField(this, "TextField1", {123, 250, 100, 22}, "155501");
  TextField2 = makeTextField(this, "TextField2", {366, 250, 100, 22}, "165501");
  StaticText8 = makeLabel(this, "StaticText8", "Vector V origin", {14, 280, 110, 20}, textTopLeft);
  StaticText9 =
      makeLabel(this, "StaticText9", "Vector V terminus", {238, 280, 131, 20}, textTopLeft);
  TextField3 = makeTextField(this, "TextField3", {123, 280, 100, 22}, "155501");
  TextField4 = makeTextField(this, "TextField4", {366, 280, 100, 22}, "156501");
  PushButton1 = makeButton(this, "PushButton1", "OK", {366, 316, 69, 20});
  PushButton1->setDefault(true);
  PushButton2 = makeButton(this, "PushButton2", "Cancel", {276, 316, 69, 20});

  GroupBox1 =
      makeGroupBox(this, "GroupBox1", QString(19, ' ') + "Plotted plane", {221, 75, 238, 41});
  // Inside the group box, at the window position less the box's corner.
  RadioButton1 =
      makeRadioButton(GroupBox1, "RadioButton1", "Parallel", inside(GroupBox1, {357, 94, 75, 20}));
  RadioButton2 = makeRadioButton(GroupBox1, "RadioButton2", "Perpendicular",
                                 inside(GroupBox1, {226, 94, 111, 20}));
  // Parallel is checked to start with, matching the heading over the table's examples.
  RadioButton1->setChecked(true);
  PushButton3 = makeButton(this, "PushButton3", "Help", {11, 217, 69, 20});

  QWidget* order[] = {RadioButton2, RadioButton1, PushButton3, TextField1, TextField2,
                      TextField3,   TextField4,   PushButton2, PushButton1};
  // Links each element to the next, so the array's order is the Tab order.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  KWindow::connectPressed(PushButton1, [this] { PushButton1_Pressed(); });
  KWindow::connectPressed(PushButton2, [this] { PushButton2_Pressed(); });
  KWindow::connectPressed(PushButton3, [this] { PushButton3_Pressed(); });
}

void WindowVector::Event_Opening() {
  // Setting the flag lets WindowOrient::Event_Closing find this dialog and close it.
  Module1::Vectoropen = true;
  // Opened from the Orient window, beside it; the main window stands in should it be gone.
  const QWidget* orient = WindowOrient::live();
  // live() gives null when no Orient window exists, and the main window is used as the neighbour
  // instead.
  kelvaro::placeBeside(*this, orient != nullptr ? *orient : kelvaro::mainWindow(), 0);
}

void WindowVector::Event_Closing() { Module1::Vectoropen = false; }

void WindowVector::PushButton1_Pressed() {
  // Each field is cut toward zero, so "155501.9" reads as 155501, and text that is no number reads
  // as 0.
  const std::array<std::int64_t, 4> codes = {
      kelvaro::fieldCode(TextField1), kelvaro::fieldCode(TextField2),
      kelvaro::fieldCode(TextField3), kelvaro::fieldCode(TextField4)};
  // On failure the dialog stays open and the views keep their old frame.
  if (!Module1::vectorframe(RadioButton1->isChecked(), codes)) return;
  Module1::redrawOpenViews();
  close();
}

// Cancel closes without reading any field, leaving the model as it was.
void WindowVector::PushButton2_Pressed() { close(); }

void WindowVector::PushButton3_Pressed() { kelvaro::showWindow(kelvaro::Slot::HelpADC); }
