/*
 * Runs the main window, a single instance made on demand, with the menu bar, the command buttons,
 * the report list and a hidden styled-text field. Most buttons and menu items set Module1's shared
 * values (quest, translate, autoscale), close the other dialogs and then open a dialog by slot.
 * Menu items reach their handlers through handlers_, keyed by item name. Their enabling is
 * recomputed from natom whenever a menu opens or a shortcut is looked up. Closing this window ends
 * the program.
 */
#include "app/window1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include "app/commands.h"
#include "app/menu.h"
#include "app/windowintro.h"
#include "files/reports.h"
#include "files/structurefile.h"
#include "model/module1.h"
#include "model/shell.h"
#include "model/ui.h"
#include "platform/fonts.h"
#include "platform/guard.h"
#include "windows/common/controls.h"
#include "windows/common/framework.h"

using kelvaro::Slot;

namespace {
// The one main window: ref() creates it, the destructor clears it, and live() reads it without
// creating it.
Window1* instance = nullptr;

// The report list's text at start: how to begin.
const char* const usageRows[] = {
    "To plot a crystal structure you need to enter parameter values for",
    "-the unit cell dimensions (axes in \xC3\x85ngstroms, angles in degrees),",
    "-the space group symmetry equivalent positions and centering,",
    "-a unique name and fractional coordinates for each atom,",
    "-thermal parameters for each atom.",
    "",
    "Click on Parameters to begin or import a CIF file.",
    "Click on Load to recall previous saved work.",
};
}  // namespace

Window1& Window1::ref() {
  // Built without a parent on the first call; every later call returns the same object.
  if (instance == nullptr) instance = new Window1;
  return *instance;
}

// Unlike ref(), returns nullptr before the window exists and after it has been destroyed.
Window1* Window1::live() { return instance; }

Window1::Window1() : QMainWindow(nullptr) {
  setObjectName(QStringLiteral("Window1"));
  setWindowTitle(QStringLiteral("Kelvaro"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint);
  menu_ = new Menu(this);
  setMenuBar(menu_);
  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("Window1Content"));
  setCentralWidget(content_);
  CreateControls();
  // The report wraps ListBox1, so CreateControls must run before this line.
  report_ = std::make_unique<kelvaro::ListBoxReport>(ListBox1);

  // The design size covers only the content area, so the menu bar's height is added to the minimum
  // and to the starting height; with a 24-pixel bar the minimum is 64 by 88.
  const int menuHeight = menu_->sizeHint().height();
  setMinimumSize(64, 64 + menuHeight);
  setMaximumSize(32000, 32000);
  resize(designSize_.width(), designSize_.height() + menuHeight);
  // Where a new document window goes: centred on the main screen, never off its top left.
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    // With 1920 pixels available and an 810-pixel window, x is left plus 555; a window wider than
    // the screen gives a negative offset, which max clamps to the left edge.
    const QRect avail = s->availableGeometry();
    move(std::max(avail.left(), avail.left() + (avail.width() - width()) / 2),
         std::max(avail.top(), avail.top() + (avail.height() - height()) / 2));
  }
  // Resize events of the content area reach Event_Resized through eventFilter.
  content_->installEventFilter(this);

  AddMenuHandlers();
  for (const QString& name : menu_->itemNames()) {
    QAction* a = menu_->item(name);
    // The handler is looked up by name when the item fires, so an item with no entry in handlers_
    // does nothing.
    connect(a, &QAction::triggered, this, [this, name] { runMenuHandler(name); });
  }
  // Enabling is recomputed just before any menu opens, because natom may have changed since the
  // last pass.
  for (QMenu* m : menu_->findChildren<QMenu*>())
    connect(m, &QMenu::aboutToShow, this, [this] { Event_MenuBarSelected(); });
  // Shortcuts fire without a menu showing: recompute the enabling as each key is looked up.
  qApp->installEventFilter(this);
  // Gives the items their first enabling before any menu has opened.
  Event_MenuBarSelected();
}

Window1::~Window1() {
  if (qApp != nullptr) qApp->removeEventFilter(this);
  // The pointer is cleared only when it still names this window, so a later ref() builds a fresh
  // one.
  if (instance == this) instance = nullptr;
}

QPushButton* Window1::makeButton(const char* name, const char* caption, int left, int top,
                                 bool visible, void (Window1::*handler)()) {
  // Every command button is 100 by 20 pixels, and only its top-left corner varies; when pressed,
  // the member handler runs on this window.
  QPushButton* b = kelvaro::makeButton(content_, name, caption, {left, top, 100, 20});
  b->setVisible(visible);
  kelvaro::KWindow::connectPressed(b, [this, handler] { (this->*handler)(); });
  return b;
}

void Window1::CreateControls() {
  // Buttons form two rows, at top 3 and top 32, in columns at left 6, 112, 218, 342, 448, 554 and
  // 680; only Parameters and Load start visible, and showCommandButtons reveals the rest.
  PushButtonParameters = makeButton("PushButtonParameters", "Parameters", 6, 3, true,
                                    &Window1::PushButtonParameters_Pressed);
  PushButtonDistances = makeButton("PushButtonDistances", "Distances", 218, 3, false,
                                   &Window1::PushButtonDistances_Pressed);
  PushButtonSave =
      makeButton("PushButtonSave", "Save", 112, 32, false, &Window1::PushButtonSave_Pressed);

  ListBox1 = new QListWidget(content_);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  // This is the design geometry; Event_Resized later keeps the list 30 pixels narrower and 80
  // shorter than the content area.
  ListBox1->setGeometry(20, 64, 770, 520);
  // Font sizes are those of the window design, where a point is a pixel: report rows are built
  // to fit the list's width in a 14-pixel fixed-pitch font.
  ListBox1->setFont(kelvaro::courierFont(14));
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListBox1->setUniformItemSizes(true);
  // The list opens with the usage text as its only rows.
  for (const char* row : usageRows) ListBox1->addItem(QString::fromUtf8(row));

  PushButtonLoad =
      makeButton("PushButtonLoad", "Load", 6, 32, true, &Window1::PushButtonLoad_Pressed);
  PushButtonAngles =
      makeButton("PushButtonAngles", "Angles", 218, 32, false, &Window1::PushButtonAngles_Pressed);
  PushButtonInventory = makeButton("PushButtonInventory", "Inventory", 112, 3, false,
                                   &Window1::PushButtonInventory_Pressed);
  PushButtonChoose =
      makeButton("PushButtonChoose", "Choose", 342, 3, false, &Window1::PushButtonChoose_Pressed);
  PushButtonKind =
      makeButton("PushButtonKind", "Kind", 342, 32, false, &Window1::PushButtonKind_Pressed);
  PushButtonGraph =
      makeButton("PushButtonGraph", "Graph", 554, 3, false, &Window1::PushButtonGraph_Pressed);
  PushButtonBond =
      makeButton("PushButtonBond", "Bond", 448, 3, false, &Window1::PushButtonBond_Pressed);
  PushButtonOrient =
      makeButton("PushButtonOrient", "Orient", 448, 32, false, &Window1::PushButtonOrient_Pressed);
  PushButtonPrint = makeButton("PushButtonPrint", "Print Text", 554, 32, false,
                               &Window1::PushButtonPrint_Pressed);

  TextField1 = new QTextEdit(content_);
  TextField1->setObjectName(QStringLiteral("TextField1"));
  TextField1->setGeometry(692, 6, 108, 49);
  TextField1->setAcceptRichText(true);
  TextField1->setFont(kelvaro::courierFont(12));
  TextField1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  TextField1->setPlainText(QStringLiteral("Used by printer for styled text"));
  // The field is created hidden, and showCommandButtons leaves it hidden.
  TextField1->setVisible(false);

  PushButtonQuick = makeButton("PushButtonQuick", "Quick Start", 680, 3, false,
                               &Window1::PushButtonQuick_Pressed);
  PushButtonKey =
      makeButton("PushButtonKey", "Key", 680, 32, false, &Window1::PushButtonKey_Pressed);

  Label1 = kelvaro::makeLabel(
      content_, "Label1", "Use tab key to select buttons and spacebar to press selected button.",
      {123, 21, 398, 15}, kelvaro::textLeft);
  QFont small = Label1->font();
  // The size is set in pixels, matching the window design, where the label uses a 10-pixel font.
  small.setPixelSize(10);
  Label1->setFont(small);
  // Event_Resized offsets the label from this stored design position, not from where it is now, so
  // repeated resizes do not add up.
  labelDesignPos_ = Label1->pos();

  // Tab order: Parameters, Load, the list, Inventory, Save, Distances, Angles, Choose, Kind,
  // Bond, Orient, Graph, Print Text, Quick Start, Key.
  QWidget* order[] = {
      PushButtonParameters, PushButtonLoad,      ListBox1,         PushButtonInventory,
      PushButtonSave,       PushButtonDistances, PushButtonAngles, PushButtonChoose,
      PushButtonKind,       PushButtonBond,      PushButtonOrient, PushButtonGraph,
      PushButtonPrint,      PushButtonQuick,     PushButtonKey,    TextField1};
  // Links neighbours pairwise, so 16 widgets take 15 calls.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void Window1::showCommandButtons() {
  // These are the twelve buttons that start hidden; once shown, nothing in this window hides them
  // again.
  for (QPushButton* b : {PushButtonInventory, PushButtonSave, PushButtonDistances, PushButtonAngles,
                         PushButtonChoose, PushButtonKind, PushButtonBond, PushButtonGraph,
                         PushButtonOrient, PushButtonPrint, PushButtonQuick, PushButtonKey})
    b->setVisible(true);
  Label1->setVisible(false);
}

// ---- Window events ----

void Window1::Event_Resized() {
  // A content area of 900 by 700 makes the list 870 by 620.
  const QSize now = content_->size();
  ListBox1->resize(now.width() - 30, now.height() - 80);
  // The hint keeps its distance to the right and bottom edges.
  Label1->move(labelDesignPos_ +
               QPoint(now.width() - designSize_.width(), now.height() - designSize_.height()));
}

void Window1::closeEvent(QCloseEvent* event) {
  // The close is always accepted and quitProgram always runs; no question can keep the window open
  // here.
  event->accept();
  kelvaro::quitProgram();
}

void Window1::keyPressEvent(QKeyEvent* event) {
  // Escape presses the cancel button (Distances), but never while it is hidden or disabled.
  if (event->key() == Qt::Key_Escape && PushButtonDistances->isVisible() &&
      PushButtonDistances->isEnabled()) {
    PushButtonDistances->click();
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

bool Window1::eventFilter(QObject* watched, QEvent* event) {
  // Two sources feed this filter: content_ for its resizes, and every object of the application
  // for ShortcutOverride, through the filter installed on qApp.
  if (watched == content_ && event->type() == QEvent::Resize)
    kelvaro::guarded([this] { Event_Resized(); }, false);
  else if (event->type() == QEvent::ShortcutOverride)
    Event_MenuBarSelected();
  // No event is consumed here; the base class's answer is returned, so resizes and shortcuts still
  // reach their targets.
  return QMainWindow::eventFilter(watched, event);
}

// ---- Button handlers ----

void Window1::PushButtonParameters_Pressed() {
  // translate is set to 1 before the dialogs close, as the Modify and Import CIF items also do;
  // New leaves it unchanged.
  Module1::translate = 1;
  Module1::closeallwindows();
  kelvaro::showWindow(Slot::Param);
}

void Window1::PushButtonLoad_Pressed() {
  // A cancelled choice reaches Module1::open as an empty string.
  const std::optional<std::string> file = kelvaro::ui().chooseOpenFile();
  // The open dialogs close also when the choice was cancelled.
  Module1::closeallwindows();
  Module1::open(file.value_or(std::string()));
}

void Window1::PushButtonDistances_Pressed() {
  // Distances and Angles share the ORGTAR window and differ only in quest.
  Module1::quest = "Distances";
  Module1::closeallwindows();
  kelvaro::showWindow(Slot::ORGTAR);
}

void Window1::PushButtonAngles_Pressed() {
  Module1::quest = "Angles";
  Module1::closeallwindows();
  kelvaro::showWindow(Slot::ORGTAR);
}

// Save and Inventory leave the other dialogs open, unlike most buttons here.
void Window1::PushButtonSave_Pressed() { Module1::save(); }

void Window1::PushButtonInventory_Pressed() { Module1::inventory(); }

void Window1::openChoose(const char* command, bool chooseIsDefault) {
  Module1::quest = command;
  Module1::closeallwindows();
  // If the Choose window is unavailable, quest stays set and the dialogs stay closed.
  QWidget* choose = kelvaro::refWindow(Slot::Choose);
  if (choose == nullptr) return;
  auto* choosing = choose->findChild<QPushButton*>(QStringLiteral("PushButton3"));
  auto* removing = choose->findChild<QPushButton*>(QStringLiteral("PushButton4"));
  // Makes one of the two buttons the default, so Enter presses Choose (PushButton3) or Remove
  // (PushButton4); a missing button is skipped.
  if (chooseIsDefault) {
    if (choosing) choosing->setDefault(true);
    if (removing) removing->setDefault(false);
  } else {
    if (choosing) choosing->setDefault(false);
    if (removing) removing->setDefault(true);
  }
}

void Window1::PushButtonChoose_Pressed() { openChoose("Choose", true); }

// Kind sets no quest.
void Window1::PushButtonKind_Pressed() {
  Module1::closeallwindows();
  kelvaro::showWindow(Slot::Kind);
}

namespace {
const char* const noAtomsSelected = " No atoms selected.  Use CHOOSE command first.";
}

void Window1::PushButtonGraph_Pressed() {
  // With no atoms selected, only the message appears; quest and the open dialogs stay as they
  // were.
  if (Module1::latom == 0) {
    kelvaro::ui().message(noAtomsSelected);
    return;
  }
  Module1::quest = "Graph";
  Module1::closeallwindows();
  kelvaro::showWindow(Slot::Graph);
}

void Window1::PushButtonBond_Pressed() {
  // With at least one bond instruction, the Bond list opens after the other dialogs close.
  if (Module1::nc != 0) {
    Module1::closeallwindows();
    kelvaro::showWindow(Slot::Bond);
  } else {
    // No instruction yet: straight to the editor for instruction 1, other dialogs left open.
    kelvaro::pressButton(Slot::Bond, "PushButton2");
  }
}

void Window1::PushButtonOrient_Pressed() {
  if (Module1::latom == 0) {
    kelvaro::ui().message(noAtomsSelected);
    return;
  }
  Module1::quest = "Orient";
  // autoscale goes back to 1 each time Orient opens.
  Module1::autoscale = 1;
  Module1::closeallwindows();
  kelvaro::showWindow(Slot::Orient);
}

// runCommand's result is ignored, so the button does nothing while no body is installed.
void Window1::PushButtonPrint_Pressed() { kelvaro::runCommand(kelvaro::Command::PrintText); }

void Window1::PushButtonQuick_Pressed() { kelvaro::runCommand(kelvaro::Command::QuickStart); }

void Window1::PushButtonKey_Pressed() { kelvaro::showWindow(Slot::Key); }

// ---- Menu ----

void Window1::AddMenuHandlers() {
  // Each key must equal an item's objectName from Menu. Every item except the five Edit items has
  // exactly one entry among these 26. Items without an entry stay disabled in the first enabling
  // pass.
  handlers_.insert(QStringLiteral("FileQuit"), &Window1::FileQuit_Action);
  handlers_.insert(QStringLiteral("FileSave"), &Window1::FileSave_Action);
  handlers_.insert(QStringLiteral("FileLoad"), &Window1::FileLoad_Action);
  handlers_.insert(QStringLiteral("ParametersNew"), &Window1::ParametersNew_Action);
  handlers_.insert(QStringLiteral("ParametersModify"), &Window1::ParametersModify_Action);
  handlers_.insert(QStringLiteral("ParametersThermal"), &Window1::ParametersThermal_Action);
  handlers_.insert(QStringLiteral("ParametersInventory"), &Window1::ParametersInventory_Action);
  handlers_.insert(QStringLiteral("ParametersPrint"), &Window1::ParametersPrint_Action);
  handlers_.insert(QStringLiteral("CalculateDistances"), &Window1::CalculateDistances_Action);
  handlers_.insert(QStringLiteral("CalculateAngles"), &Window1::CalculateAngles_Action);
  handlers_.insert(QStringLiteral("SelectChoose"), &Window1::SelectChoose_Action);
  handlers_.insert(QStringLiteral("SelectRemove"), &Window1::SelectRemove_Action);
  handlers_.insert(QStringLiteral("SelectKind"), &Window1::SelectKind_Action);
  handlers_.insert(QStringLiteral("SelectOrient"), &Window1::SelectOrient_Action);
  handlers_.insert(QStringLiteral("SelectBond"), &Window1::SelectBond_Action);
  handlers_.insert(QStringLiteral("DrawGraph"), &Window1::DrawGraph_Action);
  handlers_.insert(QStringLiteral("FileAbout"), &Window1::FileAbout_Action);
  handlers_.insert(QStringLiteral("CalculateDihedral"), &Window1::CalculateDihedral_Action);
  handlers_.insert(QStringLiteral("CalculatePlane"), &Window1::CalculatePlane_Action);
  handlers_.insert(QStringLiteral("FileCheck"), &Window1::FileCheck_Action);
  handlers_.insert(QStringLiteral("DrawExport"), &Window1::DrawExport_Action);
  handlers_.insert(QStringLiteral("DrawPrint"), &Window1::DrawPrint_Action);
  handlers_.insert(QStringLiteral("ParametersImportCIF"), &Window1::ParametersImportCIF_Action);
  handlers_.insert(QStringLiteral("DrawKey"), &Window1::DrawKey_Action);
  handlers_.insert(QStringLiteral("DrawQuickStart"), &Window1::DrawQuickStart_Action);
  handlers_.insert(QStringLiteral("DrawAdjust"), &Window1::DrawAdjust_Action);
}

// With natom at 0, only Load, Quit, About, Check for updates, New, Import CIF and Modify end up
// enabled. With natom at 1 or more, 19 more are added. The Edit items have no handler and are
// never enabled.
void Window1::Event_MenuBarSelected() {
  // Start as the toolkit does: only automatically enabled items with a handler.
  for (const QString& name : menu_->itemNames()) {
    QAction* a = menu_->item(name);
    a->setEnabled(Menu::autoEnabled(a) && hasMenuHandler(name));
  }
  auto enable = [this](const char* name) {
    // Each name passed here must be one of Menu's item names, because item()'s result is used
    // without a check.
    menu_->item(QString::fromLatin1(name))->setEnabled(true);
  };
  enable("FileLoad");
  enable("ParametersNew");
  enable("ParametersModify");
  if (Module1::natom >= 1) {
    for (const char* name :
         {"CalculateAngles", "CalculateDihedral", "CalculateDistances", "CalculatePlane",
          "DrawAdjust", "DrawExport", "DrawGraph", "DrawKey", "DrawPrint", "DrawQuickStart",
          "FileSave", "ParametersInventory", "ParametersPrint", "ParametersThermal", "SelectBond",
          "SelectChoose", "SelectKind", "SelectOrient", "SelectRemove"})
      enable(name);
  }
}

bool Window1::runMenuHandler(const QString& name) {
  // An unknown name returns false and runs nothing; the handler's own bool result is discarded.
  const auto handler = handlers_.value(name, nullptr);
  if (handler == nullptr) return false;
  kelvaro::guarded([this, handler] { (this->*handler)(); });
  return true;
}

// Menu items that click a button share that button's code path, including its checks; every action
// returns false.
bool Window1::FileLoad_Action() {
  PushButtonLoad->click();
  return false;
}

bool Window1::FileSave_Action() {
  PushButtonSave->click();
  return false;
}

bool Window1::FileQuit_Action() {
  // Quit calls quitProgram directly, without closing the window first.
  kelvaro::quitProgram();
  return false;
}

bool Window1::FileAbout_Action() {
  Module1::about();
  return false;
}

bool Window1::FileCheck_Action() {
  kelvaro::showWindow(Slot::Download);
  return false;
}

bool Window1::ParametersNew_Action() {
  Module1::closeallwindows();
  // New presses the Param window's PushButton6 through pressButton rather than just showing the
  // window.
  kelvaro::pressButton(Slot::Param, "PushButton6");
  return false;
}

bool Window1::ParametersImportCIF_Action() {
  Module1::translate = 1;
  Module1::closeallwindows();
  kelvaro::pressButton(Slot::Param, "PushButton4");
  return false;
}

bool Window1::ParametersModify_Action() {
  Module1::translate = 1;
  Module1::closeallwindows();
  kelvaro::showWindow(Slot::Param);
  return false;
}

bool Window1::ParametersThermal_Action() {
  kelvaro::showWindow(Slot::Thermal);
  return false;
}

bool Window1::ParametersInventory_Action() {
  PushButtonInventory->click();
  return false;
}

bool Window1::ParametersPrint_Action() {
  PushButtonPrint->click();
  return false;
}

bool Window1::CalculateDistances_Action() {
  PushButtonDistances->click();
  return false;
}

bool Window1::CalculateAngles_Action() {
  PushButtonAngles->click();
  return false;
}

bool Window1::CalculatePlane_Action() {
  // Plane uses the ORG window, not the ORGTAR window that Distances and Angles use.
  Module1::quest = "Plane";
  Module1::closeallwindows();
  kelvaro::showWindow(Slot::ORG);
  return false;
}

bool Window1::CalculateDihedral_Action() {
  // Dihedral sets no quest before opening its window.
  Module1::closeallwindows();
  kelvaro::showWindow(Slot::Dihedral);
  return false;
}

bool Window1::SelectChoose_Action() {
  PushButtonChoose->click();
  return false;
}

bool Window1::SelectRemove_Action() {
  // Remove has no button of its own; it shares openChoose with Choose, differing only in quest and
  // in the default button.
  openChoose("Remove", false);
  return false;
}

bool Window1::SelectKind_Action() {
  PushButtonKind->click();
  return false;
}

bool Window1::SelectBond_Action() {
  PushButtonBond->click();
  return false;
}

bool Window1::SelectOrient_Action() {
  PushButtonOrient->click();
  return false;
}

bool Window1::DrawGraph_Action() {
  PushButtonGraph->click();
  return false;
}

bool Window1::DrawAdjust_Action() {
  kelvaro::showWindow(Slot::Adjust);
  return false;
}

bool Window1::DrawPrint_Action() {
  // Print Picture and Export Picture press the Graph window's PushButton4 and PushButton3.
  kelvaro::pressButton(Slot::Graph, "PushButton4");
  return false;
}

bool Window1::DrawExport_Action() {
  kelvaro::pressButton(Slot::Graph, "PushButton3");
  return false;
}

bool Window1::DrawKey_Action() {
  // The Key item presses the Key window's PushButton1, while the Key button only shows that
  // window.
  kelvaro::pressButton(Slot::Key, "PushButton1");
  return false;
}

bool Window1::DrawQuickStart_Action() {
  // Goes through the Quick Start button, so it also ends in runCommand.
  PushButtonQuick->click();
  return false;
}
