/*
 * Builds the editor for one bond instruction: eight text fields, nine colour buttons under their
 * swatches in a group box, and a solid-colour check box. On opening it reads the instruction
 * number from Module1::quest, closes at once for a number outside 1 to maxBondInstr, and otherwise
 * fills the controls from Module1::showInstruction. The store button gathers the controls into a
 * BondFields and may move the instruction to the row after the last. It then writes it with
 * storeInstruction and has the Bond List relist the table and the views redraw.
 * Module1::bondeditopen is set on opening and cleared on closing.
 */
#include "windows/bonds/WindowBondEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "files/reports.h"
#include "model/atomstyle.h"
#include "model/bondtable.h"
#include "model/shell.h"
#include "model/text.h"
#include "model/ui.h"
#include "windows/bonds/WindowBond.h"
#include "windows/common/controls.h"
#include "windows/common/mainwindow.h"
#include "windows/common/rectangle.h"

using kelvaro::KWindow;
using kelvaro::makeLabel;

namespace {

// The group box's top left corner in window coordinates. Child positions are written in window
// coordinates and shifted by it; for example, colour button 1 at (40, 376) lands at (17, 46)
// inside the box.
constexpr QPoint colourBox(23, 330);
// Left edges of the colour buttons and the swatches above them, colours 1 to 9.
constexpr int buttonLeft[10] = {0, 40, 78, 116, 155, 193, 231, 270, 308, 347};
// Index 0 of both tables is unused, so colour n indexes them directly.
constexpr int swatchLeft[10] = {0, 40, 73, 111, 150, 188, 226, 265, 303, 342};

struct Field {
  int left, top;
};
// The positions of TextField1 to TextField8; entry 0 is unused.
constexpr Field fields[9] = {{0, 0},     {104, 100}, {262, 100}, {104, 154}, {263, 154},
                             {152, 190}, {152, 222}, {174, 259}, {174, 294}};

const char* const angstroms = "\xC3\x85ngstroms (100 pm)";

}  // namespace

WindowBondEdit::WindowBondEdit() { setDesign("Bond", 425, 450, false, true, false); }

void WindowBondEdit::CreateControls() {
  StaticText1 = makeLabel(this, "StaticText1",
                          "Any atoms in the target-run that are within the given\n"
                          "distance of any atoms in the origin-run will be connected.\n ",
                          {20, 8, 395, 38}, kelvaro::textTopLeft);
  for (int k = 1; k <= 8; ++k) {
    const QByteArray name = QStringLiteral("TextField%1").arg(k).toLatin1();
    TextField[k] =
        kelvaro::makeTextField(this, name.constData(), {fields[k].left, fields[k].top, 95, 22});
  }
  makeLabel(this, "StaticText4", "Which atoms belong to the ORIGIN-run?", {20, 81, 328, 14});
  makeLabel(this, "StaticText5", "From atom", {20, 100, 78, 20});
  makeLabel(this, "StaticText6", "to atom", {205, 100, 61, 20});
  makeLabel(this, "StaticText7", "Which atoms belong to the TARGET-run?", {20, 135, 328, 14});
  makeLabel(this, "StaticText8", "From atom", {20, 154, 78, 20});
  makeLabel(this, "StaticText9", "to atom", {206, 154, 61, 20});
  makeLabel(this, "StaticText10", "Maximum distance", {20, 190, 129, 20});
  makeLabel(this, "StaticText11", angstroms, {252, 191, 136, 19});
  PushButton1 = kelvaro::makeButton(this, "PushButton1", "Change", {338, 412, 69, 20});
  PushButton2 = kelvaro::makeButton(this, "PushButton2", "Close", {257, 412, 69, 20});
  makeLabel(this, "StaticText12", "Minimum distance", {20, 222, 129, 20});
  makeLabel(this, "StaticText13", angstroms, {252, 223, 136, 19});
  makeLabel(this, "StaticText14", "Bond radius (try values\nbetween 0.01 and 0.06)",
            {20, 254, 155, 34});
  makeLabel(this, "StaticText16", "Number of lines for\neach bond (try 2-6)", {20, 289, 150, 35});
  makeLabel(this, "StaticText15", angstroms, {274, 261, 139, 19});
  makeLabel(this, "StaticText17", "lines", {275, 293, 71, 24});
  StaticText2 = makeLabel(this, "StaticText2",
                          "Use only the atom number to specify atoms (all symmetries will be "
                          "used). There are x atoms.",
                          {19, 43, 361, 39}, kelvaro::textTopLeft);
  StaticText2->setWordWrap(true);

  GroupBox1 =
      kelvaro::makeGroupBox(this, "GroupBox1", "Bond Color", QRect(colourBox, QSize(362, 75)));
  // Colour n goes in RadioButton[n + 4], so colour 1 is RadioButton5 and colour 9 is
  // RadioButton13.
  for (int n = 1; n <= 9; ++n)
    RadioButton[n + 4] =
        kelvaro::colourButton(GroupBox1, n, QPoint(buttonLeft[n], 376) - colourBox);
  RadioButton[5]->setChecked(true);
  for (int n = 1; n <= 9; ++n) {
    auto* swatch = new kelvaro::Rectangle(GroupBox1, 1, 0);
    swatch->setObjectName(QStringLiteral("Rectangle%1").arg(n));
    // Swatch 1 is 25 pixels wide and the others 30.
    swatch->setGeometry(QRect(QPoint(swatchLeft[n], 350) - colourBox, QSize(n == 1 ? 25 : 30, 25)));
    Rectangle[n] = swatch;
  }
  CheckBox1 =
      kelvaro::makeCheckBox(this, "CheckBox1", "Solid color with black lines", {23, 412, 233, 20});
  QLabel* hint =
      makeLabel(this, "StaticText18", "Try 2 for coordination,\n5 or solid for covalent.",
                {308, 293, 115, 34});
  // Only the hint gets the smaller 10-pixel font.
  QFont small = hint->font();
  small.setPixelSize(10);
  hint->setFont(small);

  // Keyboard order: the eight fields, the colour buttons, the box, Close, the store button.
  for (int k = 2; k <= 8; ++k) setTabOrder(TextField[k - 1], TextField[k]);
  setTabOrder(TextField[8], RadioButton[5]);
  for (int n = 6; n <= 13; ++n) setTabOrder(RadioButton[n - 1], RadioButton[n]);
  setTabOrder(RadioButton[13], CheckBox1);
  setTabOrder(CheckBox1, PushButton2);
  setTabOrder(PushButton2, PushButton1);

  KWindow::connectPressed(PushButton1, [this] { PushButton1_Pressed(); });
  KWindow::connectPressed(PushButton2, [this] { PushButton2_Pressed(); });
  // Return stores the instruction.
  PushButton1->setDefault(true);
}

void WindowBondEdit::Event_Opening() {
  // The number is kept from here on: a command word written by another dialog while the editor
  // is open must not redirect its stores.
  n_ = kelvaro::toInt(kelvaro::val(Module1::quest));
  // For a number out of range, n_ is reset to 0 before closing, so nothing can be stored under it.
  if (n_ < 1 || n_ > Module1::maxBondInstr) {
    // No such instruction to edit: the editor does not open.
    n_ = 0;
    close();
    return;
  }
  const Module1::BondFields shown = Module1::showInstruction(n_);
  for (int k = 1; k <= 8; ++k)
    TextField[k]->setText(QString::fromStdString(shown.text[static_cast<std::size_t>(k - 1)]));
  followAtomCount();
  kelvaro::fillSwatches(Rectangle);
  CheckBox1->setChecked(shown.solid);
  // Maps the stored colour n to its button n + 4.
  RadioButton[shown.colour + 4]->setChecked(true);
  Module1::bondeditopen = true;
  kelvaro::placeBeside(*this, kelvaro::mainWindow(), 315);
}

void WindowBondEdit::Event_Closing() { Module1::bondeditopen = false; }

void WindowBondEdit::followAtomCount() {
  StaticText2->setText(QString::fromStdString(Module1::atomNumberHint()));
}

void WindowBondEdit::PushButton1_Pressed() {
  Module1::BondFields typed;
  for (int k = 1; k <= 8; ++k)
    typed.text[static_cast<std::size_t>(k - 1)] = TextField[k]->text().toStdString();
  // typed.colour takes the number of the checked colour button.
  for (int n = 1; n <= 9; ++n)
    if (RadioButton[n + 4]->isChecked()) typed.colour = n;
  typed.solid = CheckBox1->isChecked();
  // The table may have grown since Add, or a new structure may have emptied it beneath an
  // instruction being edited: the instruction then goes after the last, so that no row of the
  // table is left unwritten before it, and the editor goes on with it.
  if (adding_ || n_ > Module1::nc) {
    const Module1::Int row = Module1::rowForAddedInstruction();
    // Row 0 means the table has no room left; the editor stays open with what was typed.
    if (row == 0) {
      kelvaro::ui().message(Module1::msgTooManyBondInstr);
      return;
    }
    // For example, an editor opened as Add for 5 after the table has grown to 5 stores at 6 and is
    // retitled "Add bond instruction 6".
    if (row != n_) {
      n_ = row;
      setWindowTitle(
          QStringLiteral("%1 bond instruction %2").arg(adding_ ? "Add" : "Edit").arg(n_));
    }
  }
  // After a failed store adding_ stays set, so the next press places the instruction again.
  if (!Module1::storeInstruction(n_, typed)) return;
  // Once stored, later presses rewrite the same row n_ instead of adding another.
  adding_ = false;
  WindowBond::ref().followModel();
  Module1::redrawOpenViews();
}

void WindowBondEdit::PushButton2_Pressed() { close(); }
