/*
 * Hosts the Parameters window, where the structure's title, space group, cell, symmetry text,
 * centering and atom list are edited as text. Each command collects every control into a
 * `Module1::ParamFields` with `fields()`, lets a `Module1` routine change it, and writes it back
 * with `setFields()`. It then brings an open Thermal window, bond list, bond editor and views into
 * line. `Module1::translate` selects the direction of Interpret; this file treats 0 as reading the
 * fields, and only then reads the Thermal window first and redraws the views. Every user close
 * reads the fields once through `readBeforeClosing`, and `fieldsRead_` records the result, so the
 * closing does not read them again.
 */
#include "windows/entry/WindowParam.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>
#include <algorithm>

#include "files/cifimport.h"
#include "model/module1.h"
#include "model/shell.h"
#include "model/ui.h"
#include "platform/widgettext.h"
#include "windows/bonds/WindowBond.h"
#include "windows/bonds/WindowBondEdit.h"
#include "windows/common/controls.h"
#include "windows/common/mainwindow.h"
#include "windows/entry/WindowThermal.h"

using kelvaro::Anchors;
using kelvaro::KWindow;

namespace {

// The anchoring of controls that keep their design place.
constexpr int LT = Anchors::Left | Anchors::Top;

// A copy of the widget's font at a pixel size, for the smaller buttons and notes.
QFont pixelFont(const QWidget* w, int size) {
  QFont f = w->font();
  f.setPixelSize(size);
  return f;
}

std::string text(const QLineEdit* field) { return field->text().toStdString(); }

void setText(QLineEdit* field, const std::string& value) {
  const QString s = QString::fromStdString(value);
  // Rewriting only on a change leaves a field that already shows the value, with its cursor and
  // edit history, untouched.
  if (field->text() != s) field->setText(s);
}

void setText(QPlainTextEdit* area, const std::string& value) {
  // The comparison is made in widget form, after `toWidgetText`.
  const QString s = kelvaro::toWidgetText(value);
  if (area->toPlainText() != s) area->setPlainText(s);
}

WindowThermal* openThermalWindow() {
  WindowThermal* thermal = WindowThermal::live();
  // The Thermal flag must also be set: it is cleared by that window's closing, so a Thermal window
  // that has started closing does not count.
  return thermal != nullptr && Module1::Thermalopen ? thermal : nullptr;
}

// After the fields are read (an import and New included) an open Thermal Parameters window shows
// the structure as it now is, so that closing it puts nothing of the earlier values back.
void followInThermalWindow() {
  if (WindowThermal* thermal = openThermalWindow()) thermal->followModel();
}

// What was typed in an open Thermal Parameters window is read before the fields are, so that it
// is not lost when that window then follows the fields. Rows it refuses stay there to be mended:
// false, and that window does not follow.
bool readThermalWindowFirst() {
  WindowThermal* thermal = openThermalWindow();
  // No open Thermal window counts as success, so callers go on and follow.
  return thermal == nullptr || thermal->readRows();
}

// The plot, the key and the Orient preview left open beside this window (Export Picture and Key
// open them without closing it) draw the structure the fields now give, not the one before,
// which an export or a printout would no longer draw. An open bond instruction editor names the
// atom count the fields now give; what is typed in it stays.
void followInViews() {
  Module1::redrawOpenViews();
  if (WindowBondEdit* editor = WindowBondEdit::live(); editor != nullptr && Module1::bondeditopen)
    editor->followAtomCount();
}

// After an import or New an open bond list shows the table as it now is, emptied, so that no
// instruction of the previous structure is picked from it.
void followInBondList() {
  if (WindowBond* bonds = WindowBond::live(); bonds != nullptr && Module1::bondopen)
    bonds->followModel();
}

}  // namespace

WindowParam::WindowParam() {
  // A resizable 900 × 600 window with minimize and maximize buttons, allowed to shrink to 64 × 64.
  setDesign("Parameters", 900, 600, true, true, true);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
}

void WindowParam::CreateControls() {
  using kelvaro::makeButton;
  using kelvaro::makeLabel;
  using kelvaro::makeTextField;
  auto anchor = [this](QWidget* w, int edges) { anchors.add(w, edges); };

  StaticText1 = makeLabel(this, "StaticText1", "Title", {20, 5, 39, 20});
  StaticText2 = makeLabel(this, "StaticText2", "Space Group", {664, 5, 117, 20});
  StaticText2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  TextField1 = makeTextField(this, "TextField1", {57, 5, 619, 22});
  TextField2 = makeTextField(this, "TextField2", {786, 5, 99, 22});
  TextField9 = kelvaro::makeTextArea(this, "TextField9", {20, 118, 266, 86});
  // The symmetry text starts with the identity position.
  TextField9->setPlainText(QStringLiteral("x, y, z"));
  StaticText10 = makeLabel(this, "StaticText10", "Equivalent Positions", {45, 98, 130, 20});
  StaticText11 = makeLabel(this, "StaticText11",
                           "Fractional Coordinates (name, x, y, z, isotropic U, comments)",
                           {20, 238, 421, 20});
  TextField11 = makeTextField(this, "TextField11", {453, 208, 104, 22});
  TextField10 = kelvaro::makeTextArea(this, "TextField10", {20, 260, 430, 305});
  PushButton1 = makeButton(this, "PushButton1", "Interpret", {702, 208, 78, 22});
  ListBox1 = kelvaro::makeList(this, "ListBox1", {287, 118, 593, 86});
  ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Before any interpretation, the matrices list shows the model's help rows.
  kelvaro::setRows(ListBox1, Module1::symmetryHelpRows());
  StaticText12 = makeLabel(
      this, "StaticText12",
      "Centering Position (such as .5,.5,0 for a C-centered lattice):", {26, 208, 425, 19});
  StaticText12->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  StaticText13 =
      makeLabel(this, "StaticText13", "Interpreted Symmetry Matrices", {287, 98, 493, 20});
  ListBox2 = kelvaro::makeList(this, "ListBox2", {450, 260, 430, 305});
  ListBox2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  PushButton2 = makeButton(this, "PushButton2", "Close", {807, 76, 78, 22});
  // Return presses Close, which reads the fields before closing.
  PushButton2->setDefault(true);
  PushButton3 = makeButton(this, "PushButton3", "Include anisotropic Uij", {702, 570, 170, 22});
  StaticText14 =
      makeLabel(this, "StaticText14", "Interpreted Fractional Coordinates", {445, 238, 335, 20});
  for (QLabel* caption : {StaticText13, StaticText14}) {
    QFont f = caption->font();
    f.setItalic(true);
    caption->setFont(f);
    caption->setAlignment(Qt::AlignCenter);
  }
  PopupArrow1 = new QToolButton(this);
  PopupArrow1->setObjectName("PopupArrow1");
  PopupArrow1->setGeometry(688, 215, 10, 10);
  PopupArrow1->setArrowType(Qt::RightArrow);
  PopupArrow1->setAutoRaise(true);
  // The arrow takes no focus, so toggling it leaves the focus in the field being edited.
  PopupArrow1->setFocusPolicy(Qt::NoFocus);

  // The cell controls stand on the group box in window coordinates, drawn above it.
  GroupBox1 = kelvaro::makeGroupBox(
      this, "GroupBox1",
      QString::fromUtf8("Unit Cell Dimensions. Use \xC3\x85ngstrom (100 pm) and degree values."),
      {17, 46, 673, 50});
  TextField3 = makeTextField(this, "TextField3", {34, 68, 95, 22});
  TextField4 = makeTextField(this, "TextField4", {152, 68, 95, 22});
  TextField5 = makeTextField(this, "TextField5", {269, 68, 95, 22});
  TextField6 = makeTextField(this, "TextField6", {391, 68, 80, 22});
  StaticText4 = makeLabel(this, "StaticText4", "b", {140, 68, 19, 20});
  StaticText5 = makeLabel(this, "StaticText5", "c", {259, 68, 19, 20});
  // The angle captions start empty; `Event_Opening` gives them α, β and γ.
  StaticText6 = makeLabel(this, "StaticText6", QString(), {379, 69, 19, 20});
  TextField7 = makeTextField(this, "TextField7", {496, 68, 80, 22});
  StaticText7 = makeLabel(this, "StaticText7", QString(), {484, 69, 19, 20});
  TextField8 = makeTextField(this, "TextField8", {599, 68, 80, 22});
  StaticText8 = makeLabel(this, "StaticText8", QString(), {589, 69, 19, 20});
  StaticText9 = makeLabel(this, "StaticText9", "a", {20, 68, 19, 20});
  for (QLabel* greek : {StaticText6, StaticText7, StaticText8}) {
    QFont symbol = greek->font();
    symbol.setFamily(QStringLiteral("Symbol"));
    greek->setFont(symbol);
    greek->raise();
  }

  PushButton4 = makeButton(this, "PushButton4", "Import CIF file", {20, 570, 120, 22});
  PushButton5 = makeButton(this, "PushButton5", "Move H to end", {298, 570, 126, 22});
  for (QPushButton* small : {PushButton3, PushButton4, PushButton5})
    small->setFont(pixelFont(small, 12));
  StaticText15 = makeLabel(this, "StaticText15",
                           "Other commands are easier if the coordinate list is sorted by "
                           "elements.",
                           {430, 569, 209, 41});
  StaticText15->setWordWrap(true);
  StaticText15->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PushButton6 = makeButton(this, "PushButton6", "New", {807, 40, 78, 22});
  Label1 = makeLabel(this, "Label1",
                     "You can use any text you want for title and space group, but actual "
                     "names are helpful.",
                     {128, 27, 494, 15});
  for (QLabel* small : {StaticText15, Label1}) small->setFont(pixelFont(small, 10));

  // The captions, the cell fields and the upper controls keep their design place. `Event_Resized`
  // later sets the width of `TextField9` and `ListBox1`, and the place of `StaticText13` and
  // `StaticText14`.
  for (QWidget* w : std::initializer_list<QWidget*>{
           StaticText1,  StaticText2, TextField1, TextField2,   TextField9,   StaticText10,
           StaticText11, TextField11, ListBox1,   StaticText12, StaticText13, StaticText14,
           GroupBox1,    TextField3,  TextField4, TextField5,   TextField6,   StaticText4,
           StaticText5,  StaticText6, TextField7, StaticText7,  TextField8,   StaticText8,
           StaticText9,  Label1})
    anchor(w, LT);
  // Anchoring stretches the atom text and list until the window has opened. After that,
  // `Event_Resized` runs after `anchors.apply` and sets their widths and heights itself.
  anchor(TextField10, Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);
  anchor(ListBox2, Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);
  for (QWidget* w :
       std::initializer_list<QWidget*>{PushButton1, PushButton2, PushButton6, PopupArrow1})
    anchor(w, Anchors::Top | Anchors::Right);
  anchor(PushButton3, Anchors::Right | Anchors::Bottom);
  for (QWidget* w : std::initializer_list<QWidget*>{PushButton4, PushButton5, StaticText15})
    anchor(w, Anchors::Left | Anchors::Bottom);

  QWidget* order[] = {TextField1,  TextField2,  TextField3,  TextField4,  TextField5,  TextField6,
                      TextField7,  TextField8,  PushButton2, TextField9,  ListBox1,    TextField11,
                      PushButton1, TextField10, ListBox2,    PushButton4, PushButton5, PushButton3};
  // New is slotted between the space group and the cell fields. The loop starts at index 2
  // (`TextField3`) because the first links are set by hand.
  setTabOrder(TextField1, TextField2);
  setTabOrder(TextField2, PushButton6);
  setTabOrder(PushButton6, TextField3);
  for (std::size_t i = 2; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

  KWindow::connectPressed(PushButton1, [this] { PushButton1_Pressed(); });
  KWindow::connectPressed(PushButton2, [this] { PushButton2_Pressed(); });
  KWindow::connectPressed(PushButton3, [this] { PushButton3_Pressed(); });
  KWindow::connectPressed(PushButton4, [this] { PushButton4_Pressed(); });
  KWindow::connectPressed(PushButton5, [this] { PushButton5_Pressed(); });
  KWindow::connectPressed(PushButton6, [this] { PushButton6_Pressed(); });
  // The arrow acts on press rather than on click. The coordinates passed to
  // `PopupArrow1_MouseDown` are not used by it.
  connect(PopupArrow1, &QToolButton::pressed, this,
          [this] { kelvaro::guarded([this] { PopupArrow1_MouseDown(5, 5); }); });
}

Module1::ParamFields WindowParam::fields() const {
  // Every control is captured, both lists included, so `interpret` sees the window exactly as it
  // stands.
  Module1::ParamFields f;
  f.title = text(TextField1);
  f.sgroup = text(TextField2);
  const QLineEdit* cell[6] = {TextField3, TextField4, TextField5,
                              TextField6, TextField7, TextField8};
  for (std::size_t k = 0; k < 6; ++k) f.cell[k] = text(cell[k]);
  f.symmetry = kelvaro::fromWidgetText(TextField9->toPlainText());
  f.centering = text(TextField11);
  f.atoms = kelvaro::fromWidgetText(TextField10->toPlainText());
  f.list1 = kelvaro::rowsOf(ListBox1);
  f.list2 = kelvaro::rowsOf(ListBox2);
  return f;
}

// Only controls whose content differs are rewritten; see the `setText` helpers.
void WindowParam::setFields(const Module1::ParamFields& f) {
  setText(TextField1, f.title);
  setText(TextField2, f.sgroup);
  QLineEdit* cell[6] = {TextField3, TextField4, TextField5, TextField6, TextField7, TextField8};
  for (std::size_t k = 0; k < 6; ++k) setText(cell[k], f.cell[k]);
  setText(TextField9, f.symmetry);
  setText(TextField11, f.centering);
  setText(TextField10, f.atoms);
  if (kelvaro::rowsOf(ListBox1) != f.list1) kelvaro::setRows(ListBox1, f.list1);
  if (kelvaro::rowsOf(ListBox2) != f.list2) kelvaro::setRows(ListBox2, f.list2);
}

void WindowParam::Event_Opening() {
  Module1::Paramopen = true;
  StaticText6->setText(QString(QChar(0x03B1)));
  StaticText7->setText(QString(QChar(0x03B2)));
  StaticText8->setText(QString(QChar(0x03B3)));
  // With `translate` 1 the Interpret click is not a reading: the Thermal window is not read first
  // and the views are not redrawn.
  Module1::translate = 1;
  PushButton1->click();
}

void WindowParam::Event_Closing() {
  // A close the user asked for has read the fields already (readBeforeClosing).
  if (!fieldsRead_) {
    Module1::translate = 0;
    PushButton1->click();
  }
  Module1::Paramopen = false;
  // The main window's buttons and inventory are refreshed, and the main window is brought to the
  // front once this window is going.
  Module1::showbuttons();
  kelvaro::ui().pressInventory();
  kelvaro::raiseWindow(kelvaro::mainWindow());
}

void WindowParam::Event_Resized() {
  // Example at 900 × 600: `atomHeight` = 305 and `atomWidth` = 473, so `ListBox2` goes to x 498
  // with width 387. `symmetryWidth` = 301, so `ListBox1` goes to x 326 with width 559. Each italic
  // caption takes its list's x and width.
  const int w = width(), h = height();
  // Below a height of 295 the atom text and list keep a height of zero.
  const int atomHeight = std::max(0, h - 295);
  const int atomWidth = static_cast<int>((w - 40) * 0.55);
  TextField10->setGeometry(TextField10->x(), TextField10->y(), atomWidth, atomHeight);
  ListBox2->setGeometry(atomWidth + 25, ListBox2->y(), static_cast<int>((w - 40) * 0.45),
                        atomHeight);
  StaticText14->setGeometry(ListBox2->x(), StaticText14->y(), ListBox2->width(),
                            StaticText14->height());
  const int symmetryWidth = static_cast<int>((w - 40) * 0.35);
  TextField9->setGeometry(TextField9->x(), TextField9->y(), symmetryWidth, TextField9->height());
  ListBox1->setGeometry(symmetryWidth + 25, ListBox1->y(), static_cast<int>((w - 40) * 0.65),
                        ListBox1->height());
  StaticText13->setGeometry(ListBox1->x(), StaticText13->y(), ListBox1->width(),
                            StaticText13->height());
}

void WindowParam::PushButton1_Pressed() {
  // Only `translate` 0 reads. The Thermal window then follows only if its rows were accepted. The
  // result of `interpret` is not checked: `setFields` always shows what it left.
  const bool reading = Module1::translate == 0;
  const bool follow = reading && readThermalWindowFirst();
  Module1::ParamFields f = fields();
  Module1::interpret(f);
  setFields(f);
  if (follow) followInThermalWindow();
  if (reading) followInViews();
}

bool WindowParam::readBeforeClosing() {
  // Forces reading whatever the arrow last set. The fields are written back and the views follow
  // even when the reading is refused, and `fieldsRead_` stores the result so a later close does
  // not read again.
  Module1::translate = 0;
  const bool follow = readThermalWindowFirst();
  Module1::ParamFields f = fields();
  const bool accepted = Module1::interpret(f);
  setFields(f);
  if (follow) followInThermalWindow();
  followInViews();
  fieldsRead_ = accepted;
  return accepted;
}

void WindowParam::closeEvent(QCloseEvent* event) {
  // The close box: a refused reading keeps the window open with what was typed, so that the
  // value its message names can be mended instead of the typing being lost.
  if (event->spontaneous() && !fieldsRead_ && !readBeforeClosing()) {
    event->ignore();
    return;
  }
  // Closes that are not spontaneous, such as `close()` from the buttons or `closeWindow`, skip the
  // reading above; `Event_Closing` reads for them when `fieldsRead_` is still false.
  KWindow::closeEvent(event);
}

void WindowParam::PushButton2_Pressed() {
  // A refused reading leaves the window open, with what was typed.
  if (readBeforeClosing()) close();
}

void WindowParam::PushButton3_Pressed() {
  if (!readBeforeClosing()) return;
  // Closing first runs `Event_Closing`, which raises the main window, before the Thermal window is
  // shown, so the Thermal window ends up on top.
  close();
  WindowThermal::Show();
}

bool WindowParam::PopupArrow1_MouseDown(int, int) {
  // Each press flips both the arrow and `translate` between 0 and 1. Example: `translate` 1
  // becomes 0 with a left arrow, so the next Interpret reads. Returning false tells the caller
  // that the press was not accepted.
  FacingDirection = FacingDirection == 0 ? 1 : 0;
  PopupArrow1->setArrowType(FacingDirection == 0 ? Qt::RightArrow : Qt::LeftArrow);
  Module1::translate = 1 - Module1::translate;
  update();
  return false;
}

void WindowParam::PushButton4_Pressed() {
  Module1::ParamFields f = fields();
  std::string notes;
  // A refused import changes none of the controls. A successful one replaces the Thermal rows
  // without reading them, empties the bond list, and shows any notes only after everything has
  // followed.
  if (!Module1::importCif(f, notes)) return;
  setFields(f);
  followInThermalWindow();
  followInBondList();
  followInViews();
  if (!notes.empty()) kelvaro::ui().message(notes);
}

void WindowParam::PushButton5_Pressed() {
  // Like a reading, what was typed in the Thermal window is taken in before the atoms are
  // reordered.
  const bool follow = readThermalWindowFirst();
  Module1::ParamFields f = fields();
  Module1::moveHToEnd(f);
  setFields(f);
  if (follow) followInThermalWindow();
  followInViews();
}

void WindowParam::PushButton6_Pressed() {
  // The new structure is built from the current fields. Thermal window, bond list and views then
  // follow it unconditionally, as after an import.
  Module1::ParamFields f = fields();
  Module1::newStructure(f);
  setFields(f);
  followInThermalWindow();
  followInBondList();
  followInViews();
}
