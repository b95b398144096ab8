/*
 * Builds and runs the Atom Styles dialog: nine colour buttons under swatches of the colour table,
 * four ellipsoid type buttons in a button group over their picture, a solid-colour check box and a
 * run of atom numbers. Each opening resets the run to 1..natom, refreshes the hint and swatches,
 * sets kindopen and closes the dihedral and bond windows, and closing clears kindopen. Change
 * packs the colour index, the check box and the type digit into one style code. Only when
 * styleAtoms accepts the run does it refill the main report through kindlist and redraw the open
 * views.
 */
#include "windows/selection/WindowKind.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "files/reports.h"
#include "model/atomstyle.h"
#include "model/module1.h"
#include "model/shell.h"
#include "windows/common/controls.h"
#include "windows/common/mainwindow.h"
#include "windows/common/pictures.h"
#include "windows/common/rectangle.h"

using kelvaro::KWindow;
using kelvaro::makeButton;
using kelvaro::makeCheckBox;
using kelvaro::makeGroupBox;
using kelvaro::makeLabel;
using kelvaro::makeTextField;
using kelvaro::Slot;

namespace {

// Left edges of the nine swatches, colours 1 to 9; each colour button stands 5 to the right of
// its swatch and 4 below it.
constexpr int swatchLeft[10] = {0, 32, 70, 108, 147, 185, 223, 262, 300, 339};
// Top-left corners of the two group boxes in dialog coordinates. Child positions are written in
// dialog coordinates and shifted by these corners, so swatch 1 at dialog point (32, 185) sits at
// (12, 22) inside the colour box.
constexpr QPoint colourBox(20, 163);
constexpr QPoint typeBox(20, 26);

// The type buttons from left to right and the style digit each gives.
struct TypeButton {
  const char* caption;
  // Left edge and width of the button on the type row at dialog y 128.
  int left, width;
  // The Module1 style constant that styleDigit hands to encodeStyle.
  int digit;
};
// The array index is also the button's id in RadioButtonType, so styleDigit can look a digit up by
// checkedId.
constexpr TypeButton typeButtons[4] = {{"Hollow", 41, 71, Module1::styleHollow},
                                       {"Principal", 113, 81, Module1::stylePrincipal},
                                       {"Quadrant", 196, 86, Module1::styleQuadrant},
                                       {"Shaded", 287, 78, Module1::styleShaded}};

}  // namespace

WindowKind::WindowKind() { setDesign("Atom Styles", 400, 380, false, true, false); }

QRadioButton* WindowKind::typeButton(int index) const {
  // Only ids 0 to 3 are added to the group, so any other index has no button and the cast gives
  // null.
  return qobject_cast<QRadioButton*>(RadioButtonType->button(index));
}

void WindowKind::CreateControls() {
  // Colour: nine swatches of the colour table with a button under each.
  GroupBox1 = makeGroupBox(this, "GroupBox1", "Atom Color", QRect(colourBox, QSize(357, 82)));
  // Colours run 1..9 so that Rectangle[n] is colour n, and slot 0 stays null.
  for (int n = 1; n <= 9; ++n) {
    auto* swatch = new kelvaro::Rectangle(GroupBox1, 1, 16);
    swatch->setObjectName(QStringLiteral("Rectangle%1").arg(n));
    swatch->setGeometry(QRect(QPoint(swatchLeft[n], 185) - colourBox, QSize(30, 25)));
    Rectangle[n] = swatch;
  }
  // Colour n's button is stored at RadioButton[n + 4]: colour 1 is at index 5 and colour 9 at
  // index 13, and indices 0 to 4 stay null. colourIndex and the tab order depend on this offset.
  for (int n = 1; n <= 9; ++n)
    RadioButton[n + 4] =
        kelvaro::colourButton(GroupBox1, n, QPoint(swatchLeft[n] + 5, 214) - colourBox);
  // Colour 1 starts checked.
  RadioButton[5]->setChecked(true);

  // Type: the picture of the four types above their buttons.
  GroupBox5 = makeGroupBox(this, "GroupBox5", "Atom Type", QRect(typeBox, QSize(360, 133)));
  ImageWell1 = new QLabel(GroupBox5);
  ImageWell1->setObjectName("ImageWell1");
  ImageWell1->setGeometry(QRect(QPoint(40, 46) - typeBox, QSize(318, 80)));
  ImageWell1->setFocusPolicy(Qt::NoFocus);
  // A missing picture leaves the area blank; the dialog works without it.
  ImageWell1->setPixmap(kindjpg());
  RadioButtonType = new QButtonGroup(this);
  RadioButtonType->setObjectName("RadioButtonType");
  for (int i = 0; i < 4; ++i) {
    // The name is held in a local byte array so that the pointer passed to makeRadioButton stays
    // valid for the whole call.
    const QByteArray name = QStringLiteral("RadioButtonType_%1").arg(i).toLatin1();
    auto* b = kelvaro::makeRadioButton(
        GroupBox5, name.constData(), typeButtons[i].caption,
        QRect(QPoint(typeButtons[i].left, 128) - typeBox, QSize(typeButtons[i].width, 20)));
    // Id i matches typeButtons[i], so checkedId 2 means Quadrant.
    RadioButtonType->addButton(b, i);
  }
  // Principal starts checked.
  typeButton(1)->setChecked(true);

  StaticText1 = makeLabel(this, "StaticText1", "Select atom type and color:", {20, 6, 339, 20});
  StaticText1->setWordWrap(true);
  StaticText5 = makeLabel(this, "StaticText5", "From atom", {20, 311, 78, 20});
  StaticText6 = makeLabel(this, "StaticText6", "to atom", {214, 311, 61, 20});
  TextField1 = makeTextField(this, "TextField1", {102, 311, 100, 22});
  TextField2 = makeTextField(this, "TextField2", {277, 310, 100, 22});
  PushButton1 = makeButton(this, "PushButton1", "Change", {314, 344, 69, 20});
  PushButton2 = makeButton(this, "PushButton2", "Close", {233, 344, 69, 20});
  StaticText2 = makeLabel(this, "StaticText2",
                          "Use only the atom number to specify atoms (all symmetries will be "
                          "used). There are x atoms.",
                          {20, 274, 360, 39}, kelvaro::textTopLeft);
  StaticText2->setWordWrap(true);
  CheckBox1 = makeCheckBox(this, "CheckBox1", "Solid color with black lines", {20, 246, 338, 20});

  // Keyboard order: the type buttons, the colour buttons, the box, the run, Close, Change.
  QWidget* order[] = {typeButton(0), typeButton(1), typeButton(2), typeButton(3)};
  for (int i = 1; i < 4; ++i) setTabOrder(order[i - 1], order[i]);
  setTabOrder(typeButton(3), RadioButton[5]);
  for (int n = 6; n <= 13; ++n) setTabOrder(RadioButton[n - 1], RadioButton[n]);
  setTabOrder(RadioButton[13], CheckBox1);
  setTabOrder(CheckBox1, TextField1);
  setTabOrder(TextField1, TextField2);
  setTabOrder(TextField2, PushButton2);
  setTabOrder(PushButton2, PushButton1);

  KWindow::connectPressed(PushButton1, [this] { PushButton1_Pressed(); });
  KWindow::connectPressed(PushButton2, [this] { PushButton2_Pressed(); });
  // Change is the default button, so Enter runs it.
  PushButton1->setDefault(true);
}

void WindowKind::Event_Opening() {
  // The run is reset to every atom, 1 to natom, at each opening, so a run typed earlier is not
  // kept.
  TextField1->setText("1");
  TextField2->setText(QString::number(Module1::natom));
  StaticText2->setText(QString::fromStdString(Module1::atomNumberHint()));
  kelvaro::fillSwatches(Rectangle);
  // Cleared again by Event_Closing.
  Module1::kindopen = true;
  // Each flag is tested at its turn: the first closing may close the second window as well.
  if (Module1::dihedralopen) kelvaro::closeWindow(Slot::Dihedral);
  if (Module1::bondopen) kelvaro::closeWindow(Slot::Bond);
  // Offset 0 here; the one-run dialog uses 300.
  kelvaro::placeBeside(*this, kelvaro::mainWindow(), 0);
}

void WindowKind::Event_Closing() { Module1::kindopen = false; }

int WindowKind::styleDigit() const {
  const int id = RadioButtonType->checkedId();
  // checkedId is -1 when no button is on, and the range test turns that into 0. For example, id 3
  // gives styleShaded.
  return id >= 0 && id < 4 ? typeButtons[id].digit : 0;
}

int WindowKind::colourIndex() const {
  // The first of colours 1 to 9 whose button is on wins, read from RadioButton[5] for colour 1
  // through RadioButton[13] for colour 9.
  for (int n = 1; n <= 9; ++n)
    if (RadioButton[n + 4]->isChecked()) return n;
  return 0;
}

void WindowKind::PushButton1_Pressed() {
  // Both ends are parsed before any change, and the style code is built from the current controls.
  const Module1::Int first = Module1::atomNumberField(TextField1->text().toStdString());
  const Module1::Int last = Module1::atomNumberField(TextField2->text().toStdString());
  const float code = Module1::encodeStyle(colourIndex(), CheckBox1->isChecked(), styleDigit());
  // A false result leaves the report and the views untouched.
  if (!Module1::styleAtoms(first, last, code)) return;
  kelvaro::ReportList& list = kelvaro::mainReport();
  // The report is emptied first, so it shows only the kindlist rows.
  list.RemoveAllRows();
  Module1::kindlist(list);
  Module1::redrawOpenViews();
}

void WindowKind::PushButton2_Pressed() { close(); }
