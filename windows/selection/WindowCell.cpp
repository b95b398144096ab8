/*
 * Builds and runs the unit-cell dialog: opening copies the command word from Module1::quest into
 * command_, and Choose or Remove parses the centre, runs the cell command, rebuilds the main
 * report list from the selection and redraws the views before closing. A run refused for lack of
 * atom or bond room shows its message and leaves the dialog open. A centre that does not parse
 * skips the run but still redraws and closes.
 */
#include "windows/selection/WindowCell.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "files/reports.h"
#include "model/cellselection.h"
#include "model/module1.h"
#include "model/shell.h"
#include "model/text.h"
#include "model/ui.h"
#include "windows/common/controls.h"
#include "windows/common/mainwindow.h"

using kelvaro::makeButton;
using kelvaro::makeLabel;
using kelvaro::makeTextField;
using kelvaro::textTopLeft;

void WindowCell::CreateControls() {
  setObjectName(QStringLiteral("WindowCell"));
  setDesign(QStringLiteral("Choose Unit Cell"), 400, 125, false, true, false);

  StaticText1 = makeLabel(this, "StaticText1", "Fractional coordinates for center of cell?",
                          {20, 9, 328, 14}, textTopLeft);
  TextField1 = makeTextField(this, "TextField1", {20, 28, 235, 22});
  PushButton1 = makeButton(this, "PushButton1", "Choose", {296, 83, 69, 20});
  PushButton2 = makeButton(this, "PushButton2", "Cancel", {215, 83, 69, 20});
  RadioButton1 = kelvaro::makeRadioButton(this, "RadioButton1",
                                          "Add origin to atoms list and unit cell to bonds list",
                                          {20, 56, 369, 20});
  // The only member of its group: once on, it stays on for this opening.

  connectPressed(PushButton1, [this] { PushButton1_Pressed(); });
  connectPressed(PushButton2, [this] { PushButton2_Pressed(); });
  PushButton1->setDefault(true);
}

void WindowCell::Event_Opening() {
  // Reset to the cell's middle at every opening, so what was typed last time is not kept.
  TextField1->setText(QStringLiteral("0.5,0.5,0.5"));
  Module1::cellopen = true;
  // A copy, so a later change to Module1::quest while this dialog is open does not change what its
  // run does.
  command_ = Module1::quest;
  setWindowTitle(QString::fromStdString(command_));
  kelvaro::placeBeside(*this, kelvaro::mainWindow(), 300);
  // With the Remove Unit Cell command the default button reads Remove.
  if (PushButton1->text() == QLatin1String("Choose") &&
      kelvaro::sameText(command_, "Remove Unit Cell"))
    PushButton1->setText(QStringLiteral("Remove"));
}

void WindowCell::Event_Closing() { Module1::cellopen = false; }

void WindowCell::PushButton1_Pressed() {
  const std::optional<kelvaro::Vec3> centre = Module1::cellCentre(TextField1->text().toStdString());
  if (centre) {
    const bool remove = kelvaro::sameText(command_, "Remove Unit Cell");
    switch (Module1::unitCellCommand(*centre, remove, RadioButton1->isChecked())) {
      case Module1::CellOutcome::NoAtomRoom:
        kelvaro::ui().message(Module1::msgCellNoAtomRoom);
        return;
      case Module1::CellOutcome::NoBondRoom:
        kelvaro::ui().message(Module1::msgCellNoBondRoom);
        return;
      case Module1::CellOutcome::Done:
        break;
    }
    // Reached only after a completed run: the main report list is emptied and refilled from the
    // current selection.
    kelvaro::ReportList& list = kelvaro::mainReport();
    list.RemoveAllRows();
    Module1::selectedAtomList(list);
  }
  Module1::redrawOpenViews();
  close();
}

void WindowCell::PushButton2_Pressed() { close(); }
