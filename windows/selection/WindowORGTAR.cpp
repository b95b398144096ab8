/*
 * Builds and runs the origin-and-target-run dialog. Event_Opening saves quest in command_, fills
 * the five fields from ar(1) to ar(4) and ar5, and uses command_ as the title and the OK caption.
 * For Grow it rewords the notes and hides Help. It sets ORGTARopen. OK puts command_ back into
 * quest and reads the origin-run as designator codes and the target-run as atom numbers, each with
 * its own normaliser. It then reads the distance, rewrites the run fields, clears the report and
 * runs search. Only Choose, Remove and Grow go on to list the selected atoms and redraw.
 */
#include "windows/selection/WindowORGTAR.h"

#include <QLabel>
#include <QLineEdit>

#include "files/reports.h"
#include "model/module1.h"
#include "model/runfields.h"
#include "model/search.h"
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
using selection::runText;

void WindowORGTAR::CreateControls() {
  setObjectName(QStringLiteral("WindowORGTAR"));
  setDesign(QStringLiteral("Atom number run"), 430, 325, false, true, false);

  StaticText1 = makeLabel(this, "StaticText1",
                          "Any atoms in the target-run that are within the given\n"
                          "distance of any atoms in the origin-run will be used.\n ",
                          {20, 8, 402, 38}, textTopLeft);
  StaticText2 = makeLabel(this, "StaticText2",
                          "Use the full atom designator code to specify\n"
                          "ORIGIN atoms (assumed to be 55501 if not given).",
                          {20, 48, 360, 37}, textTopLeft);
  StaticText3 = makeLabel(this, "StaticText3", "There are x atoms and x symmetry elements.",
                          {20, 88, 402, 20}, textTopLeft);
  StaticText4 = makeLabel(this, "StaticText4", "Which atoms belong to the ORIGIN-run?",
                          {20, 114, 402, 19}, textTopLeft);
  StaticText5 = makeLabel(this, "StaticText5", "From atom", {20, 138, 78, 20}, textTopLeft);
  StaticText6 = makeLabel(this, "StaticText6", "to atom", {208, 138, 61, 20}, textTopLeft);
  TextField1 = makeTextField(this, "TextField1", {98, 138, 100, 22});
  TextField2 = makeTextField(this, "TextField2", {268, 138, 100, 22});
  StaticText7 = makeLabel(this, "StaticText7", "Which atoms belong to the TARGET-run?",
                          {21, 181, 401, 17}, textTopLeft);
  StaticText8 = makeLabel(this, "StaticText8", "From atom", {21, 202, 78, 20}, textTopLeft);
  StaticText9 = makeLabel(this, "StaticText9", "to atom", {208, 202, 61, 20}, textTopLeft);
  TextField3 = makeTextField(this, "TextField3", {98, 202, 100, 22});
  TextField4 = makeTextField(this, "TextField4", {268, 202, 100, 22});
  StaticText10 =
      makeLabel(this, "StaticText10", "Maximum distance", {20, 244, 134, 20}, textTopLeft);
  TextField5 = makeTextField(this, "TextField5", {151, 244, 100, 22});
  StaticText11 = makeLabel(this, "StaticText11", QString::fromUtf8("\u00C5ngstroms (100 pm)"),
                           {259, 245, 152, 19}, textTopLeft);
  PushButton1 = makeButton(this, "PushButton1", "OK", {304, 284, 80, 20});
  PushButton2 = makeButton(this, "PushButton2", "Close", {223, 284, 69, 20});
  PushButton3 = makeButton(this, "PushButton3", "Help", {369, 54, 53, 20});
  Label1 = makeLabel(this, "Label1", "Use distances command first to decide maximum bond distance.",
                     {32, 279, 183, 38}, textTopLeft);
  Label1->setWordWrap(true);
  // A 10-pixel font fits the hint into its two-line box beside the Close and OK buttons.
  QFont small = Label1->font();
  small.setPixelSize(10);
  Label1->setFont(small);
  Label1->setVisible(false);

  // One array chains the tab order: eight widgets give seven links, from Help to OK.
  QWidget* order[] = {PushButton3, TextField1, TextField2,  TextField3,
                      TextField4,  TextField5, PushButton2, PushButton1};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connectPressed(PushButton1, [this] { PushButton1_Pressed(); });
  connectPressed(PushButton2, [this] { PushButton2_Pressed(); });
  connectPressed(PushButton3, [this] { PushButton3_Pressed(); });
  PushButton1->setDefault(true);
}

void WindowORGTAR::Event_Opening() {
  command_ = Module1::quest;
  TextField1->setText(runText(Module1::ar(1)));
  TextField2->setText(runText(Module1::ar(2)));
  TextField3->setText(runText(Module1::ar(3)));
  TextField4->setText(runText(Module1::ar(4)));
  // After OK only the four run fields are rewritten, so this field keeps what was typed until the
  // next opening.
  TextField5->setText(QString::fromStdString(kelvaro::plain(Module1::ar5)));
  StaticText3->setText(selection::countsText());
  // Grow takes its origin from atoms already selected, and the notes and hidden Help reflect that.
  if (kelvaro::sameText(command_, "Grow")) {
    StaticText1->setText(
        QStringLiteral("Grow selects atoms within the specified distance of previously selected "
                       "atoms."));
    StaticText2->setText(
        QStringLiteral("Translations and symmetry are ignored for ORIGIN atoms so the selection "
                       "can propagate."));
    StaticText1->setWordWrap(true);
    StaticText2->setWordWrap(true);
    PushButton3->setVisible(false);
  }
  const QString title = QString::fromStdString(command_);
  setWindowTitle(title);
  PushButton1->setText(title);
  // The distance hint shows for every command except Distances, for example for Grow or Choose.
  Label1->setVisible(!kelvaro::sameText(command_, "Distances"));
  // Unlike the one-run dialog, this opening does not close the other run dialog.
  Module1::ORGTARopen = true;
  kelvaro::placeBeside(*this, kelvaro::mainWindow(), 0);
}

void WindowORGTAR::Event_Closing() { Module1::ORGTARopen = false; }

void WindowORGTAR::PushButton1_Pressed() {
  // Nothing to search: the fields and the model stay as they are.
  if (Module1::natom == 0) return;
  // search runs with quest set to this dialog's own command, even if another window changed quest
  // after opening.
  Module1::quest = command_;
  Module1::ar(1) = Module1::readRunValue(TextField1->text().toStdString());
  Module1::ar(2) = Module1::readRunValue(TextField2->text().toStdString());
  // The origin-run holds designator codes, so it goes through normaliseCodeRun; the target-run
  // holds atom numbers and goes through normaliseAtomRun.
  Module1::normaliseCodeRun(Module1::ar(1), Module1::ar(2));
  Module1::ar(3) = Module1::readRunValue(TextField3->text().toStdString());
  Module1::ar(4) = Module1::readRunValue(TextField4->text().toStdString());
  Module1::normaliseAtomRun(Module1::ar(3), Module1::ar(4));
  // The maximum distance in Å is stored in ar5.
  Module1::ar5 = Module1::readSingle(TextField5->text().toStdString());
  TextField1->setText(runText(Module1::ar(1)));
  TextField2->setText(runText(Module1::ar(2)));
  TextField3->setText(runText(Module1::ar(3)));
  TextField4->setText(runText(Module1::ar(4)));

  kelvaro::ReportList& list = kelvaro::mainReport();
  // Cleared before search, so no rows from an earlier command remain.
  list.RemoveAllRows();
  Module1::search();
  const bool selecting = kelvaro::sameText(command_, "Choose") ||
                         kelvaro::sameText(command_, "Remove") ||
                         kelvaro::sameText(command_, "Grow");
  if (!selecting) return;  // a listing changes nothing drawn
  // The report now holds the search output followed by the selected-atom list.
  Module1::selectedAtomList(list);
  Module1::redrawOpenViews();
}

void WindowORGTAR::PushButton2_Pressed() { close(); }

// Opens the designator-code help window.
void WindowORGTAR::PushButton3_Pressed() { kelvaro::showWindow(Slot::HelpADC); }
