/*
 * Lists the bond instruction table through a ListBoxReport built on the list widget, filling it
 * from Module1::bondlist on opening and again in followModel, and keeps Module1::bondopen in step
 * with whether the window is open. Add and Modify write an instruction number into the command
 * word Module1::quest and then bring up the shared WindowBondEdit, whose opening reads that word.
 * Delete goes through Module1's table functions, then replaces this window with a freshly listed
 * one and redraws the open views. Closing this window also closes an open editor.
 */
#include "windows/bonds/WindowBond.h"

#include <QLabel>
#include <QListWidget>

#include "files/reports.h"
#include "model/bondtable.h"
#include "model/module1.h"
#include "model/shell.h"
#include "model/ui.h"
#include "platform/listreport.h"
#include "windows/bonds/WindowBondEdit.h"
#include "windows/common/controls.h"
#include "windows/common/mainwindow.h"

using kelvaro::Anchors;
using kelvaro::KWindow;
using kelvaro::Slot;

WindowBond::WindowBond() {
  setDesign("Bond List", 500, 300, true, true, true);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
}

WindowBond::~WindowBond() = default;

// report_ is made in CreateControls, so this must not be called before the controls exist.
kelvaro::ReportList& WindowBond::report() { return *report_; }

// Rows are cleared first, because bondlist adds rows and would otherwise list the table a second
// time below the old listing.
void WindowBond::followModel() {
  report().RemoveAllRows();
  Module1::bondlist(report());
}

void WindowBond::CreateControls() {
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setGeometry(20, 26, 460, 205);
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The core's listings write into ListBox1 through this report object, which the window owns.
  report_ = std::make_unique<kelvaro::ListBoxReport>(ListBox1);

  StaticText1 = kelvaro::makeLabel(this, "StaticText1", "Connection of atoms by drawing bonds",
                                   {20, 7, 332, 20});
  StaticText1->setWordWrap(true);

  PushButton1 = kelvaro::makeButton(this, "PushButton1", "Close", {411, 261, 69, 20});
  PushButton2 = kelvaro::makeButton(this, "PushButton2", "Add", {178, 261, 69, 20});
  PushButton3 = kelvaro::makeButton(this, "PushButton3", "Delete", {259, 261, 69, 20});
  PushButton4 = kelvaro::makeButton(this, "PushButton4", "Modify", {333, 261, 69, 20});
  // Anchored right and bottom, so the buttons follow the window's lower right corner when it is
  // resized.
  for (QPushButton* b : {PushButton1, PushButton2, PushButton3, PushButton4})
    anchors.add(b, Anchors::Right | Anchors::Bottom);

  StaticText2 =
      kelvaro::makeLabel(this, "StaticText2", "Select line above before clicking delete or modify.",
                         {146, 240, 349, 20}, Qt::AlignRight | Qt::AlignVCenter);
  StaticText2->setWordWrap(true);
  anchors.add(StaticText2, Anchors::Right | Anchors::Bottom);

  KWindow::connectPressed(PushButton1, [this] { PushButton1_Pressed(); });
  KWindow::connectPressed(PushButton2, [this] { PushButton2_Pressed(); });
  KWindow::connectPressed(PushButton3, [this] { PushButton3_Pressed(); });
  KWindow::connectPressed(PushButton4, [this] { PushButton4_Pressed(); });
  // Return presses Close.
  PushButton1->setDefault(true);
}

void WindowBond::Event_Opening() {
  Module1::bondlist(report());
  Module1::bondopen = true;
  // The editor uses the same placement with an offset of 315.
  kelvaro::placeBeside(*this, kelvaro::mainWindow(), 0);
}

void WindowBond::Event_Closing() {
  Module1::bondopen = false;
  if (Module1::bondeditopen) kelvaro::closeWindow(Slot::BondEdit);
}

// The width stays 460 while the height follows the window. For example, a height of 300 gives 205,
// the height set in CreateControls.
void WindowBond::Event_Resized() { ListBox1->resize(460, height() - 95); }

int WindowBond::selectedRow() const {
  const QList<QListWidgetItem*> picked = ListBox1->selectedItems();
  return picked.isEmpty() ? -1 : ListBox1->row(picked.front());
}

void WindowBond::openEditor(const QString& title, const QString& storeCaption, bool adding) {
  // An open editor keeps the number it read when it opened, so it is closed first. The editor
  // brought up next then reads the command word as it is now.
  if (Module1::bondeditopen) kelvaro::closeWindow(Slot::BondEdit);
  // The editor's opening reads the instruction number from the command word; title and caption
  // are set once it has filled its fields.
  WindowBondEdit& editor = WindowBondEdit::ref();
  // For example, quest "4" gives the title "Add bond instruction 4".
  editor.setWindowTitle(title + QString::fromStdString(Module1::quest));
  editor.PushButton1->setText(storeCaption);
  // Called once the editor has opened, so its first store places the instruction after the last
  // one.
  if (adding) editor.setAdding();
}

void WindowBond::PushButton1_Pressed() {
  if (Module1::bondeditopen) kelvaro::closeWindow(Slot::BondEdit);
  close();
}

void WindowBond::PushButton2_Pressed() {
  const Module1::Int n = Module1::prepareNewInstruction();
  if (n == 0) return;  // the table is full; the user has been told
  Module1::quest = std::to_string(n);
  openEditor("Add bond instruction ", "Add", true);
}

void WindowBond::PushButton3_Pressed() {
  const int r = selectedRow();
  // A row of a list that no longer matches the table (changed since it was listed) is refused
  // like no row at all, so the count never falls below the instructions there are.
  if (r + 1 < 2 || !Module1::deleteInstruction(Module1::instructionOfRow(r))) {
    kelvaro::ui().message(Module1::msgPickToDelete);
    return;
  }
  if (Module1::bondeditopen) kelvaro::closeWindow(Slot::BondEdit);
  // A fresh window lists the shortened table; the views show it at once.
  close();
  // Closing and showing again makes a new window that lists the table from scratch.
  WindowBond::Show();
  Module1::redrawOpenViews();
}

void WindowBond::PushButton4_Pressed() {
  // A return of 0 covers no selection as well as a row that names no instruction.
  const Module1::Int n = Module1::instructionToModify(selectedRow());
  if (n == 0) {
    kelvaro::ui().message(Module1::msgPickToModify);
    return;
  }
  Module1::quest = std::to_string(n);
  openEditor("Edit bond instruction ", "Modify", false);
}
