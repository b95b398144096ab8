/*
 * Finds a dihedral, torsion or vector angle from atom designator codes typed into seven fields.
 * The three radio buttons choose the mode, and each mode's handler shows or hides fields and
 * relabels the rows. Angle reads all seven fields in a fixed order and passes them, with the mode,
 * to Module1::anglebetween, then shows the formatted result. Opening sets Module1::dihedralopen,
 * closes four other windows if they are open and places this one beside the main window. Closing
 * clears the flag.
 */
#include "windows/orientation/WindowDihedral.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <array>

#include "model/module1.h"
#include "model/orientation.h"
#include "windows/common/controls.h"
#include "windows/common/mainwindow.h"
#include "windows/orientation/controls.h"

using kelvaro::KWindow;
using kelvaro::makeButton;
using kelvaro::makeLabel;
using kelvaro::makeRadioButton;
using kelvaro::makeTextField;
using kelvaro::Slot;
using kelvaro::textTopLeft;

WindowDihedral::WindowDihedral() { setDesign("Dihedral Angle", 520, 254, false, true, false); }

void WindowDihedral::CreateControls() {
  StaticText1 =
      makeLabel(this, "StaticText1",
                "Choose three atoms in each of two planes to find the dihedral angle \n"
                "between the planes or choose four atoms in a chain to find the torsion \n"
                "angle or choose two vectors to find the angle between the vectors.",
                {15, 5, 505, 53}, textTopLeft);
  StaticText2 = makeLabel(this, "StaticText2", "Atoms in plane 1", {34, 99, 110, 20}, textTopLeft);
  TextField2 = makeTextField(this, "TextField2", {152, 99, 100, 22});
  TextField3 = makeTextField(this, "TextField3", {264, 99, 100, 22});
  StaticText3 = makeLabel(this, "StaticText3", "Atoms in plane 2", {34, 129, 110, 20}, textTopLeft);
  TextField4 = makeTextField(this, "TextField4", {378, 99, 100, 22});
  TextField6 = makeTextField(this, "TextField6", {152, 129, 100, 22});
  PushButton1 = makeButton(this, "PushButton1", "Angle", {407, 217, 69, 20});
  PushButton1->setDefault(true);
  PushButton2 = makeButton(this, "PushButton2", "Close", {280, 217, 69, 20});
  RadioButton2 = makeRadioButton(this, "RadioButton2", "Torsion Angle", {191, 64, 134, 20});
  RadioButton1 = makeRadioButton(this, "RadioButton1", "Dihedral Angle", {39, 64, 134, 20});
  RadioButton1->setChecked(true);
  TextField7 = makeTextField(this, "TextField7", {264, 129, 100, 22});
  TextField8 = makeTextField(this, "TextField8", {378, 129, 100, 22});
  StaticText4 = makeLabel(this, "StaticText4",
                          "Use the full atom designator code to specify\n"
                          "atoms (assumed to be 55501 if not given).",
                          {34, 163, 360, 37}, textTopLeft);
  PushButton3 = makeButton(this, "PushButton3", "Help", {351, 167, 69, 20});
  StaticText5 = makeLabel(this, "StaticText5", "The angle is", {16, 217, 88, 21}, textTopLeft);
  TextField1 = makeTextField(this, "TextField1", {133, 216, 100, 22});
  RadioButton3 = makeRadioButton(this, "RadioButton3", "Two vectors", {342, 64, 134, 20});
  // TextField5 begins the second row, before TextField6, TextField7 and TextField8, and only
  // torsion mode shows it. That makes four fields in a row for the chain. It starts hidden to
  // match the dihedral layout checked below.
  TextField5 = makeTextField(this, "TextField5", {38, 129, 100, 22});
  TextField5->setVisible(false);

  // Inside the group, checking one of the three buttons unchecks the other two.
  auto* modes = new QButtonGroup(this);
  for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3}) modes->addButton(r);

  // Tab goes through the fields row by row, with TextField5 ahead of TextField6, so in torsion
  // mode the chain is visited left to right. Hidden fields take no focus, so Tab passes over them.
  QWidget* order[] = {RadioButton1, RadioButton2, RadioButton3, TextField2, TextField3,
                      TextField4,   TextField5,   TextField6,   TextField7, TextField8,
                      PushButton3,  TextField1,   PushButton2,  PushButton1};
  // Starting at 1 links each widget to the one before it, which gives 13 links for 14 widgets.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  KWindow::connectPressed(PushButton1, [this] { PushButton1_Pressed(); });
  KWindow::connectPressed(PushButton2, [this] { PushButton2_Pressed(); });
  KWindow::connectPressed(PushButton3, [this] { PushButton3_Pressed(); });
  // The layout follows the button that becomes selected, whatever the toolkit reports.
  auto selected = [this](QRadioButton* r, void (WindowDihedral::*handler)()) {
    // toggled fires for the button turned off as well as the one turned on. Acting only on true
    // runs one handler for each change of mode.
    connect(r, &QRadioButton::toggled, this, [this, handler](bool on) {
      if (on) kelvaro::guarded([this, handler] { (this->*handler)(); });
    });
  };
  // RadioButton1 was checked before these connections were made, so its handler does not run at
  // creation. The initial visibilities already give the dihedral layout.
  selected(RadioButton1, &WindowDihedral::RadioButton1_ValueChanged);
  selected(RadioButton2, &WindowDihedral::RadioButton2_ValueChanged);
  selected(RadioButton3, &WindowDihedral::RadioButton3_ValueChanged);
}

void WindowDihedral::Event_Opening() {
  Module1::dihedralopen = true;
  for (Slot s : {Slot::ORGTAR, Slot::Choose, Slot::Kind, Slot::Bond})
    if (kelvaro::openFlag(s)) kelvaro::closeWindow(s);
  kelvaro::placeBeside(*this, kelvaro::mainWindow(), 0);
}

void WindowDihedral::Event_Closing() { Module1::dihedralopen = false; }

// TextField6 and TextField7 are in every layout, so none of the three handlers changes them. Each
// handler sets every other field whose visibility differs between modes.
void WindowDihedral::RadioButton1_ValueChanged() {
  TextField2->setVisible(true);
  TextField3->setVisible(true);
  TextField4->setVisible(true);
  TextField5->setVisible(false);
  TextField8->setVisible(true);
  StaticText2->setText("Atoms in plane 1");
  StaticText3->setText("Atoms in plane 2");
  StaticText3->setVisible(true);
}

void WindowDihedral::RadioButton2_ValueChanged() {
  TextField2->setVisible(false);
  TextField3->setVisible(false);
  TextField4->setVisible(false);
  TextField5->setVisible(true);
  TextField8->setVisible(true);
  StaticText2->setText("Atoms in chain");
  // StaticText3 keeps its old text while hidden. The dihedral and vector handlers set its text
  // again before showing it.
  StaticText3->setVisible(false);
}

void WindowDihedral::RadioButton3_ValueChanged() {
  TextField2->setVisible(true);
  TextField3->setVisible(true);
  TextField4->setVisible(false);
  TextField5->setVisible(false);
  TextField8->setVisible(false);
  StaticText2->setText("Vector 1");
  StaticText3->setText("Vector 2");
  StaticText3->setVisible(true);
}

void WindowDihedral::PushButton1_Pressed() {
  // Index 0 to 6 holds TextField2 to TextField8, whatever the mode. Hidden fields are passed with
  // whatever text they still hold.
  const std::array<std::int64_t, 7> codes = {
      kelvaro::fieldCode(TextField2), kelvaro::fieldCode(TextField3),
      kelvaro::fieldCode(TextField4), kelvaro::fieldCode(TextField5),
      kelvaro::fieldCode(TextField6), kelvaro::fieldCode(TextField7),
      kelvaro::fieldCode(TextField8)};
  // When neither of the first two buttons is checked, the mode is Vectors.
  const Module1::AngleKind kind = RadioButton1->isChecked()   ? Module1::AngleKind::Dihedral
                                  : RadioButton2->isChecked() ? Module1::AngleKind::Torsion
                                                              : Module1::AngleKind::Vectors;
  const std::optional<double> angle = Module1::anglebetween(kind, codes);
  // A refused calculation leaves no earlier result standing as if it were the answer.
  TextField1->setText(angle ? QString::fromStdString(Module1::angletext(*angle)) : QString());
}

void WindowDihedral::PushButton2_Pressed() { close(); }

// Help opens the HelpADC window and leaves this one open.
void WindowDihedral::PushButton3_Pressed() { kelvaro::showWindow(Slot::HelpADC); }
