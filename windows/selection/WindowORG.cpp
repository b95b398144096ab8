/*
 * Builds and runs the one-run dialog. CreateControls lays out the notes, the two code fields and
 * the OK, Close and Help buttons. Event_Opening copies the run from ar(1) and ar(2) into the
 * fields and uses Module1::quest as the title and the OK caption. It also rewords the prompt for
 * Remove or Plane, sets ORGopen and closes the origin-and-target window. OK writes its caption
 * back to quest, reads and normalises the run into ar(1) and ar(2), shows the normalised ends,
 * runs runstore, rebuilds the main report and redraws the open views.
 */
#include "windows/selection/WindowORG.h"

#include <QLabel>
#include <QLineEdit>

#include "files/reports.h"
#include "model/module1.h"
#include "model/runfields.h"
#include "model/selection.h"
#include "model/shell.h"
#include "model/text.h"
#include "windows/common/controls.h"
#include "windows/common/mainwindow.h"
#include "windows/selection/controls.h"

using kelvaro::makeButton;
using kelvaro::makeLabel;
using kelvaro::makeTextField;
using kelvaro::Slot;
using kelvaro::textTopLeft;

void WindowORG::CreateControls() {
  setObjectName(QStringLiteral("WindowORG"));
  setDesign(QStringLiteral("Choose or Remove"), 420, 200, false, true, false);

  StaticText1 = makeLabel(this, "StaticText1", "Any atoms in the run will be used.\n ",
                          {20, 9, 359, 18}, textTopLeft);
  StaticText2 = makeLabel(this, "StaticText2",
                          "Use the full atom designator code to specify\n"
                          "atoms (assumed to be 55501 if not given).",
                          {20, 35, 360, 37}, textTopLeft);
  StaticText3 = makeLabel(this, "StaticText3", "There are x atoms and x symmetry elements.",
                          {20, 71, 343, 20}, textTopLeft);
  StaticText4 = makeLabel(this, "StaticText4", "Which atoms should be added?", {20, 98, 371, 14},
                          textTopLeft);
  StaticText5 = makeLabel(this, "StaticText5", "From atom", {20, 117, 78, 20}, textTopLeft);
  StaticText6 = makeLabel(this, "StaticText6", "to atom", {202, 117, 69, 20}, textTopLeft);
  TextField1 = makeTextField(this, "TextField1", {97, 117, 100, 22});
  TextField2 = makeTextField(this, "TextField2", {274, 116, 100, 22});
  PushButton1 = makeButton(this, "PushButton1", "OK", {305, 156, 69, 20});
  PushButton2 = makeButton(this, "PushButton2", "Close", {224, 156, 69, 20});
  PushButton3 = makeButton(this, "PushButton3", "Help", {340, 39, 69, 20});
  StaticText7 = makeLabel(this, "StaticText7", "Use orient to select plane.", {20, 156, 192, 20},
                          textTopLeft);
  // Hidden until an opening with the Plane command shows it.
  StaticText7->setVisible(false);

  setTabOrder(PushButton3, TextField1);
  setTabOrder(TextField1, TextField2);
  setTabOrder(TextField2, PushButton2);
  setTabOrder(PushButton2, PushButton1);

  connectPressed(PushButton1, [this] { PushButton1_Pressed(); });
  connectPressed(PushButton2, [this] { PushButton2_Pressed(); });
  connectPressed(PushButton3, [this] { PushButton3_Pressed(); });
  PushButton1->setDefault(true);
}

void WindowORG::Event_Opening() {
  TextField1->setText(selection::runText(Module1::ar(1)));
  TextField2->setText(selection::runText(Module1::ar(2)));
  StaticText3->setText(selection::countsText());
  const QString command = QString::fromStdString(Module1::quest);
  setWindowTitle(command);
  PushButton1->setText(command);
  // Any other command, such as Choose, keeps the "added" prompt set in CreateControls.
  if (kelvaro::sameText(Module1::quest, "Remove")) {
    StaticText4->setText(QStringLiteral("Which atoms should be removed?"));
  } else if (kelvaro::sameText(Module1::quest, "Plane")) {
    StaticText4->setText(QStringLiteral("Calculate out-of-plane distance for which atoms?"));
    StaticText7->setVisible(true);
  }
  Module1::ORGopen = true;
  // This keeps the two run dialogs from being open together when this one opens.
  if (Module1::ORGTARopen) kelvaro::closeWindow(Slot::ORGTAR);
  // This dialog sits 300 below the main window's top, while the others use 0.
  kelvaro::placeBeside(*this, kelvaro::mainWindow(), 300);
}

void WindowORG::Event_Closing() { Module1::ORGopen = false; }

void WindowORG::PushButton1_Pressed() {
  // Nothing to run a command on: the fields and the model stay as they are.
  if (Module1::natom == 0) return;
  // quest is restored from the caption, so a command word written by another window since opening
  // does not change what runs.
  Module1::quest = PushButton1->text().toStdString();
  Module1::ar(1) = Module1::readRunValue(TextField1->text().toStdString());
  Module1::ar(2) = Module1::readRunValue(TextField2->text().toStdString());
  // Normalising may change either end, so the fields are rewritten with the stored values.
  Module1::normaliseCodeRun(Module1::ar(1), Module1::ar(2));
  TextField1->setText(selection::runText(Module1::ar(1)));
  TextField2->setText(selection::runText(Module1::ar(2)));

  kelvaro::ReportList& list = kelvaro::mainReport();
  // For Plane, the report is cleared and given its column header before runstore, and a blank row
  // is added after it. Other commands run runstore first and then replace the report with the
  // selected-atom list.
  if (kelvaro::sameText(Module1::quest, "Plane")) {
    list.RemoveAllRows();
    list.AddRow("         CODE       x        y        z        distance");
    Module1::runstore();
    list.AddRow("");
  } else {
    Module1::runstore();
    list.RemoveAllRows();
    Module1::selectedAtomList(list);
  }
  // The views are redrawn in both branches.
  Module1::redrawOpenViews();
}

void WindowORG::PushButton2_Pressed() { close(); }

// Opens the designator-code help window.
void WindowORG::PushButton3_Pressed() { kelvaro::showWindow(Slot::HelpADC); }
