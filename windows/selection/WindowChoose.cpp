/*
 * A launcher for the selection dialogs: each button sets Module1::quest to a command word and
 * opens the run dialog (ORG), the origin-target dialog (ORGTAR) or the unit-cell dialog, first
 * closing whichever of these is already open. Opening Choose closes the other dialogs, and closing
 * it closes the ones it launched and the HelpADC window. Clear All empties the selection and
 * refreshes the report list and the views.
 */
#include "windows/selection/WindowChoose.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <initializer_list>

#include "files/reports.h"
#include "model/module1.h"
#include "model/shell.h"
#include "model/ui.h"
#include "windows/common/controls.h"
#include "windows/common/mainwindow.h"

using kelvaro::inside;
using kelvaro::makeButton;
using kelvaro::makeGroupBox;
using kelvaro::makeLabel;
using kelvaro::Slot;
using kelvaro::textTopLeft;

namespace {

// Closes each listed window whose open flag is set; windows already closed are skipped.
void closeIfOpen(std::initializer_list<Slot> which) {
  for (Slot s : which)
    if (kelvaro::openFlag(s)) kelvaro::closeWindow(s);
}

}  // namespace

void WindowChoose::CreateControls() {
  setObjectName(QStringLiteral("WindowChoose"));
  setDesign(QStringLiteral("Choose"), 350, 275, false, true, false);

  StaticText1 = makeLabel(this, "StaticText1", "Which method to select atoms to be plotted?\n ",
                          {20, 8, 320, 22}, textTopLeft);
  PushButton2 = makeButton(this, "PushButton2", "Close", {235, 238, 69, 20});

  // Buttons inside a group box sit at their window position less the box's corner.
  GroupBox1 = makeGroupBox(this, "GroupBox1", "Atom Numbers", {21, 29, 200, 57});
  PushButton3 = makeButton(GroupBox1, "PushButton3", "Choose", inside(GroupBox1, {30, 53, 69, 20}));
  PushButton4 =
      makeButton(GroupBox1, "PushButton4", "Remove", inside(GroupBox1, {133, 53, 69, 20}));
  GroupBox2 = makeGroupBox(this, "GroupBox2", "Distances", {21, 96, 290, 57});
  PushButton5 =
      makeButton(GroupBox2, "PushButton5", "Choose", inside(GroupBox2, {30, 122, 69, 20}));
  PushButton6 =
      makeButton(GroupBox2, "PushButton6", "Remove", inside(GroupBox2, {133, 120, 69, 20}));
  PushButton7 = makeButton(GroupBox2, "PushButton7", "Grow", inside(GroupBox2, {235, 120, 69, 20}));
  GroupBox5 = makeGroupBox(this, "GroupBox5", "Unit Cell", {21, 166, 200, 57});
  PushButton8 =
      makeButton(GroupBox5, "PushButton8", "Choose", inside(GroupBox5, {31, 190, 69, 20}));
  PushButton9 =
      makeButton(GroupBox5, "PushButton9", "Remove", inside(GroupBox5, {133, 190, 69, 20}));
  PushButton1 = makeButton(this, "PushButton1", "Clear All", {133, 238, 75, 20});
  StaticText2 = makeLabel(this, "StaticText2", "Save before trying Unit Cell ", {234, 182, 98, 39},
                          textTopLeft);
  StaticText2->setWordWrap(true);

  // Tab order runs group by group, then Clear All and Close; the labels and group boxes are left
  // out.
  QWidget* order[] = {PushButton3, PushButton4, PushButton5, PushButton6, PushButton7,
                      PushButton8, PushButton9, PushButton1, PushButton2};
  // Each step links one entry to the next, starting from the second.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connectPressed(PushButton1, [this] { PushButton1_Pressed(); });
  connectPressed(PushButton2, [this] { PushButton2_Pressed(); });
  connectPressed(PushButton3, [this] { PushButton3_Pressed(); });
  connectPressed(PushButton4, [this] { PushButton4_Pressed(); });
  connectPressed(PushButton5, [this] { PushButton5_Pressed(); });
  connectPressed(PushButton6, [this] { PushButton6_Pressed(); });
  connectPressed(PushButton7, [this] { PushButton7_Pressed(); });
  connectPressed(PushButton8, [this] { PushButton8_Pressed(); });
  connectPressed(PushButton9, [this] { PushButton9_Pressed(); });
  PushButton3->setDefault(true);
}

void WindowChoose::Event_Opening() {
  // Our own flag is not set yet, so this closes every other dialog but not this one.
  Module1::closeallwindows();
  Module1::chooseopen = true;
  setWindowTitle(QString::fromStdString(Module1::quest));
  kelvaro::placeBeside(*this, kelvaro::mainWindow(), 0);
}

void WindowChoose::Event_Closing() {
  Module1::chooseopen = false;
  closeIfOpen({Slot::ORG, Slot::ORGTAR, Slot::Cell, Slot::HelpADC});
}

// The command word is set before the closing and the showing, so the dialog shown next opens with
// it already in place.
void WindowChoose::openOneRun(const char* command) {
  Module1::quest = command;
  closeIfOpen({Slot::ORG, Slot::ORGTAR, Slot::Cell});
  kelvaro::showWindow(Slot::ORG);
}

void WindowChoose::openOriginTarget(const char* command) {
  Module1::quest = command;
  closeIfOpen({Slot::ORG, Slot::ORGTAR, Slot::Cell});
  kelvaro::showWindow(Slot::ORGTAR);
  // Moved to 300 pixels below the main window's top edge, keeping its own horizontal position; a
  // null liveWindow result skips the move.
  if (QWidget* w = kelvaro::liveWindow(Slot::ORGTAR))
    w->move(w->x(), kelvaro::mainWindow().frameGeometry().top() + 300);
}

void WindowChoose::openCell(const char* command, bool withOrigin) {
  Module1::quest = command;
  // Unlike the other two launchers, this one also closes HelpADC.
  closeIfOpen({Slot::ORG, Slot::ORGTAR, Slot::HelpADC, Slot::Cell});
  // The cell dialog is reached before it is shown so its option can be hidden first; a null result
  // leaves nothing to open.
  QWidget* cell = kelvaro::refWindow(Slot::Cell);
  if (cell == nullptr) return;
  // For removal the origin option is hidden, since only choosing can add the origin atom.
  if (!withOrigin)
    if (auto* option = cell->findChild<QRadioButton*>(QStringLiteral("RadioButton1")))
      option->setVisible(false);
  kelvaro::showWindow(Slot::Cell);
}

void WindowChoose::PushButton3_Pressed() { openOneRun("Choose"); }

void WindowChoose::PushButton4_Pressed() { openOneRun("Remove"); }

void WindowChoose::PushButton5_Pressed() { openOriginTarget("Choose"); }

void WindowChoose::PushButton6_Pressed() { openOriginTarget("Remove"); }

void WindowChoose::PushButton7_Pressed() {
  // Refused, Grow leaves the command word alone: an open run dialog keeps its own command.
  if (Module1::latom == 0) {
    kelvaro::ui().message(msgNothingToGrow);
    return;
  }
  openOriginTarget("Grow");
}

void WindowChoose::PushButton8_Pressed() { openCell("Choose Unit Cell", true); }

void WindowChoose::PushButton9_Pressed() { openCell("Remove Unit Cell", false); }

void WindowChoose::PushButton1_Pressed() {
  // Setting latom to zero clears the selection; the report list is then rebuilt from the cleared
  // selection.
  Module1::latom = 0;
  kelvaro::ReportList& list = kelvaro::mainReport();
  list.RemoveAllRows();
  Module1::selectedAtomList(list);
  // The views drew the atoms just cleared.
  Module1::redrawOpenViews();
}

void WindowChoose::PushButton2_Pressed() { close(); }
