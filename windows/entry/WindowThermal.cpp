#include "windows/entry/WindowThermal.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <algorithm>

#include "model/module1.h"
#include "model/shell.h"
#include "model/text.h"
#include "model/thermalrows.h"
#include "model/ui.h"
#include "platform/widgettext.h"
#include "windows/common/controls.h"

using kelvaro::Anchors;
using kelvaro::KWindow;

namespace {

const std::vector<std::string> helpRows = {
    "The coefficients Uij of the anisotropic expression",
    "exp(-D (U11 a* a* h h + U22 b* b* k k + U33 c* c* l l",
    "    +C (U12 a* b* h k + U13 a* c* h l + U23 b* c* k l)))",
    "are type 4 when C = 2 and D = 0.25,",
    "    type 5 when C = 1 and D = 0.25,",
    "    type 8 when C = 2 and D = 2*pi^2,",
    "    type 9 when C = 1 and D = 2*pi^2 (most common).",
    "For type 6, the first number is the isotropic factor, Uiso or B.",
    "For type 7, the first number is the radius in Angstroms.",
    "",
    "The coefficients bij of the anisotropic expression",
    "base^-(b11 h h + b22 k k + b33 l l + C (b12 h k + b13 h l + b23 k l))",
    "are type 0 when base = e and C = 2,",
    "    type 1 when base = e and C = 1,",
    "    type 2 when base = 2 and C = 2,",
    "    type 3 when base = 2 and C = 1."};

}  // namespace

WindowThermal::WindowThermal() {
  setDesign("Thermal Parameters", 900, 600, true, true, true);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
}

void WindowThermal::CreateControls() {
  ListBox1 = kelvaro::makeList(this, "ListBox1", {15, 3, 560, 131});
  ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  kelvaro::setRows(ListBox1, helpRows);
  PushButton1 = kelvaro::makeButton(this, "PushButton1", "Interpret", {678, 60, 78, 20});
  PushButton2 = kelvaro::makeButton(this, "PushButton2", "Close", {678, 28, 78, 20});
  PushButton2->setDefault(true);
  TextField1 = kelvaro::makeTextArea(this, "TextField1", {15, 190, 560, 397});
  ListBox2 = kelvaro::makeList(this, "ListBox2", {574, 190, 310, 397});
  ListBox2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  StaticText1 = kelvaro::makeLabel(this, "StaticText1",
                                   "Interpreted root mean square \ndeviations along crystal axes "
                                   "for all \natoms. (All values must be positive!)",
                                   {598, 137, 251, 54});
  QFont italic = StaticText1->font();
  italic.setItalic(true);
  StaticText1->setFont(italic);
  StaticText1->setAlignment(Qt::AlignCenter);
  TextField2 = kelvaro::makeTextField(this, "TextField2", {755, 98, 25, 20});
  TextField2->setText(QString::fromLatin1(Module1::defaultThermalType));
  GroupBox2 = kelvaro::makeGroupBox(this, "GroupBox2", "Anisotropic Thermal Parameters",
                                    {16, 140, 508, 46});
  RadioButton1 = kelvaro::makeRadioButton(this, "RadioButton1",
                                          "name, 11, 22, 33, 12, 13, 23, type", {20, 160, 247, 20});
  RadioButton1->setChecked(true);
  RadioButton2 = kelvaro::makeRadioButton(
      this, "RadioButton2", "name, 11, 22, 33, 23, 13, 12, type", {270, 160, 250, 20});
  StaticText2 =
      kelvaro::makeLabel(this, "StaticText2", "Default type if not specified", {645, 92, 101, 42});
  StaticText2->setWordWrap(true);

  for (QWidget* w :
       std::initializer_list<QWidget*>{ListBox1, PushButton1, PushButton2, StaticText1, TextField2,
                                       GroupBox2, RadioButton1, RadioButton2, StaticText2})
    anchors.add(w, Anchors::Left | Anchors::Top);
  for (QWidget* w : std::initializer_list<QWidget*>{TextField1, ListBox2})
    anchors.add(w, Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);

  KWindow::connectPressed(PushButton1, [this] { PushButton1_Pressed(); });
  KWindow::connectPressed(PushButton2, [this] { PushButton2_Pressed(); });
}

void WindowThermal::fill() {
  std::string text;
  imported_ = !Module1::thermal.empty();
  if (imported_) {
    GroupBox2->setTitle(
        QString::fromStdString("Anisotropic thermal parameters reported as " + Module1::aniso));
    text = Module1::thermal;
  } else {
    GroupBox2->setTitle(QStringLiteral("Anisotropic Thermal Parameters"));
    ListBox2->clear();
    text = Module1::thermalText();
    kelvaro::setRows(ListBox2, Module1::rmsRows());
  }
  if (Module1::isFirstOrder(Module1::aniso))
    RadioButton1->setChecked(true);
  else
    RadioButton2->setChecked(true);
  TextField1->setPlainText(kelvaro::toWidgetText(text));
}

void WindowThermal::Event_Opening() {
  fill();
  PushButton1->click();
  Module1::Thermalopen = true;
}

void WindowThermal::followModel() {
  fill();
  PushButton1->click();
}

void WindowThermal::Event_Closing() {
  Module1::Thermalopen = false;
  // A close the user asked for has read the rows already (readBeforeClosing).
  if (!rowsRead_) PushButton1->click();
  Module1::showbuttons();
}

bool WindowThermal::readBeforeClosing() {
  rowsRead_ = readRows();
  return rowsRead_;
}

void WindowThermal::closeEvent(QCloseEvent* event) {
  // The close box: refused rows keep the window open with what was typed, so that the row its
  // message names can be mended instead of the rows after it being lost.
  if (event->spontaneous() && !rowsRead_ && !readBeforeClosing()) {
    event->ignore();
    return;
  }
  KWindow::closeEvent(event);
}

void WindowThermal::Event_Resized() {
  const int w = width(), h = height();
  // At a height of 190 or less the rows and the radii keep a height of zero.
  const int listHeight = std::max(0, h - 190);
  const int textWidth = static_cast<int>((w - 40) * 0.67);
  TextField1->setGeometry(TextField1->x(), TextField1->y(), textWidth, listHeight);
  ListBox2->setGeometry(textWidth + 20, ListBox2->y(), static_cast<int>((w - 40) * 0.33),
                        listHeight);
  StaticText1->setGeometry(ListBox2->x(), StaticText1->y(), ListBox2->width(),
                           StaticText1->height());
}

void WindowThermal::PushButton1_Pressed() { readRows(); }

bool WindowThermal::readRows() {
  const std::string text = kelvaro::fromWidgetText(TextField1->toPlainText());
  // Rows of an imported file as interpreted here are the imported rows from now on: what the
  // next opening shows and what every reading of the Parameters window gives the atoms.
  if (imported_ && !Module1::keepImportedRows(text)) return false;
  // Rows that show the model's values as they are would only be rounded to the five decimals
  // shown by a reading: they are not read again. Any other text is read, an edit back to what
  // the window showed at its opening too.
  if (!Module1::readThermalRows(text, TextField2->text().toStdString(), RadioButton1->isChecked(),
                                Module1::thermalText()))
    return false;
  kelvaro::setRows(ListBox2, Module1::rmsRows());
  // The plot and the key left open beside this window draw the ellipsoids as now read.
  Module1::redrawOpenViews();
  return true;
}

void WindowThermal::PushButton2_Pressed() {
  if (readBeforeClosing()) close();
}
