// The menu bar: its menus, items, captions and shortcuts, which items can be chosen before and
// after a structure is loaded, what each handled item does, and shortcuts from any window.

#include <QAction>
#include <QLabel>
#include <QMenu>

#include "app/menu.h"
#include "model/shell.h"
#include "shell_fixture.h"

using namespace shelltest;
using kelvaro::Slot;

// Every slot shares one started program. init closes all windows and clears the log and messages
// before each test, but a loaded structure stays, so the tests that expect no atoms must run
// before the loading test.
class MenuTest : public QObject {
  Q_OBJECT
  TestUi ui;
  int quits = 0;

  // Every helper reaches the menu through the main window.
  static Menu& menu() { return *Window1::ref().menu(); }

  // Collects the names of enabled items in itemNames order; callers sort the list before
  // comparing, so only the set of names counts.
  static QStringList enabledItems() {
    QStringList names;
    for (const QString& name : menu().itemNames())
      if (menu().item(name)->isEnabled()) names << name;
    return names;
  }

  // Turns the shared event log, with entries such as "close Param", into a QStringList so that
  // QCOMPARE prints both lists on a mismatch.
  static QStringList logged() {
    QStringList r;
    for (const std::string& e : log()) r << QString::fromStdString(e);
    return r;
  }

  // Closes every window whose object name is the intro's, then shows the main window and waits
  // until it is active so that later key clicks reach it. A failing QVERIFY here returns only from
  // this helper.
  static void WindowIntro_close() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("WindowIntro")) w->close();
    Window1::ref().show();
    QVERIFY(QTest::qWaitForWindowActive(&Window1::ref()));
  }

  // Queues the file as the answer to the next open dialog and then clicks Load; the loading test
  // checks that this file holds two atoms.
  void loadFixture() {
    ui.openAnswers.push_back(dataFile("shell_two_atoms.zrv"));
    Window1::ref().PushButtonLoad->click();
  }

 private slots:
  void initTestCase() {
    startProgram(ui, quits);
    App::Event_Opening();
    WindowIntro_close();
  }

  // Runs before every test function and before every data row.
  void init() {
    Module1::closeallwindows();
    log().clear();
    ui.messages.clear();
  }

  // The bar must hold exactly six menus, with no separators at either level. The 31 names from
  // itemNames() must match the 31 actions found inside the menus.
  void barHoldsSixMenusWithTheirItems() {
    QStringList menus;
    for (QAction* a : menu().actions()) {
      QVERIFY(!a->isSeparator());
      menus << a->menu()->title();
    }
    QCOMPARE(menus, QStringList({"File", "Edit", "Parameters", "Calculate", "Select", "Draw"}));
    QCOMPARE(menu().itemNames().size(), 31);
    int inMenus = 0;
    for (QAction* a : menu().actions()) {
      for (QAction* item : a->menu()->actions()) {
        QVERIFY(!item->isSeparator());
        ++inMenus;
      }
    }
    QCOMPARE(inMenus, 31);
  }

  void itemsHaveTheirCaptionsAndShortcuts_data() {
    QTest::addColumn<QString>("menuName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    // Each row gives the menu's object name, the item name, its caption and its shortcut written
    // as Cmd+; an empty shortcut means the item has none. Each row is named after its item.
    const char* const table[][4] = {
        {"FileMenu", "FileLoad", "Load", "Cmd+L"},
        {"FileMenu", "FileSave", "Save", "Cmd+S"},
        {"FileMenu", "FileQuit", "Quit", "Cmd+Q"},
        {"FileMenu", "FileAbout", "About this program", ""},
        {"FileMenu", "FileCheck", "Check for updates...", ""},
        {"EditMenu", "EditUndo", "Undo", "Cmd+Z"},
        {"EditMenu", "EditCut", "Cut", "Cmd+X"},
        {"EditMenu", "EditCopy", "Copy", "Cmd+C"},
        {"EditMenu", "EditPaste", "Paste", "Cmd+V"},
        {"EditMenu", "EditClear", "Clear", ""},
        {"ParametersMenu", "ParametersNew", "New", "Cmd+N"},
        {"ParametersMenu", "ParametersImportCIF", "Import CIF", ""},
        {"ParametersMenu", "ParametersModify", "Modify", "Cmd+M"},
        {"ParametersMenu", "ParametersThermal", "Thermal", "Cmd+T"},
        {"ParametersMenu", "ParametersInventory", "Inventory", "Cmd+I"},
        {"ParametersMenu", "ParametersPrint", "Print Text", "Cmd+P"},
        {"CalculateMenu", "CalculateDistances", "Distances", "Cmd+D"},
        {"CalculateMenu", "CalculateAngles", "Angles", "Cmd+A"},
        {"CalculateMenu", "CalculatePlane", "Out-of-plane distances", ""},
        {"CalculateMenu", "CalculateDihedral", "Dihedral Angle", ""},
        {"SelectMenu", "SelectChoose", "Choose", "Cmd+U"},
        {"SelectMenu", "SelectRemove", "Remove", "Cmd+R"},
        {"SelectMenu", "SelectKind", "Kind", "Cmd+K"},
        {"SelectMenu", "SelectBond", "Bond", "Cmd+B"},
        {"SelectMenu", "SelectOrient", "Orient", "Cmd+O"},
        {"DrawMenu", "DrawGraph", "Graph", "Cmd+G"},
        {"DrawMenu", "DrawAdjust", "Adjust Scale", ""},
        {"DrawMenu", "DrawPrint", "Print Picture", ""},
        {"DrawMenu", "DrawExport", "Export Picture", ""},
        {"DrawMenu", "DrawKey", "Key", ""},
        {"DrawMenu", "DrawQuickStart", "Quick Start", ""},
    };
    for (const auto& row : table) QTest::newRow(row[1]) << row[0] << row[1] << row[2] << row[3];
  }

  void itemsHaveTheirCaptionsAndShortcuts() {
    QFETCH(QString, menuName);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QAction* item = menu().item(name);
    QVERIFY(item != nullptr);
    QVERIFY(menu().menu(menuName)->actions().contains(item));
    QCOMPARE(item->text(), caption);
    // shortcutText gives the Cmd+ form while the action holds a Ctrl+ key sequence, so swapping
    // the prefix lets one table check both. For example "Cmd+L" becomes "Ctrl+L", and an empty
    // string gives an empty QKeySequence.
    QCOMPARE(Menu::shortcutText(item), shortcut);
    QString ctrl = shortcut;
    ctrl.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"));
    QCOMPARE(item->shortcut(), QKeySequence(ctrl));
    // The Edit items are never the program's: no handler.
    QCOMPARE(Window1::ref().hasMenuHandler(name), !name.startsWith(QLatin1String("Edit")));
  }

  // With natom at zero, emitting the Draw menu's aboutToShow runs the enabling pass, and only
  // these seven items stay enabled.
  void beforeAStructureOnlySevenItemsCanBeChosen() {
    QCOMPARE(Module1::natom, Module1::Int(0));
    emit menu().menu(QStringLiteral("DrawMenu"))->aboutToShow();
    QStringList expected{"FileLoad",        "FileQuit",      "FileAbout",
                         "FileCheck",       "ParametersNew", "ParametersImportCIF",
                         "ParametersModify"};
    QStringList enabled = enabledItems();
    // Both lists are sorted, so the order in which items are enabled does not matter.
    enabled.sort();
    expected.sort();
    QCOMPARE(enabled, expected);
  }

  void loadingShowsTheButtonsTheInventoryAndEnablesTheItems() {
    Window1& main = Window1::ref();
    loadFixture();
    QCOMPARE(Module1::natom, Module1::Int(2));
    QVERIFY(ui.messages.empty());
    // After the load every push button is shown, the hint label is hidden, and the list box holds
    // the inventory, starting with the cell parameters.
    for (QPushButton* b : main.findChildren<QPushButton*>())
      QVERIFY2(b->isVisible(), qPrintable(b->objectName()));
    QVERIFY(!main.Label1->isVisible());
    QVERIFY(main.ListBox1->count() > 8);
    QCOMPARE(main.ListBox1->item(0)->text(), QStringLiteral("Cell parameters:"));
    emit menu().menu(QStringLiteral("FileMenu"))->aboutToShow();
    // With atoms present, every item except the Edit items is enabled.
    for (const QString& name : menu().itemNames())
      QCOMPARE(menu().item(name)->isEnabled(), !name.startsWith(QLatin1String("Edit")));
  }

  void shortcutWorksAtOnceAfterALoad() {
    // Ctrl+G with atoms but none selected: the Graph command's message, and nothing opens.
    Module1::reset();
    // Resetting and reopening brings back the model with no atoms, so the aboutToShow below leaves
    // the items in their state before a load.
    App::Event_Opening();
    WindowIntro_close();
    emit menu().menu(QStringLiteral("FileMenu"))->aboutToShow();  // enabling as before the load
    loadFixture();
    QCOMPARE(Module1::latom, Module1::Int(0));
    log().clear();
    // No menu is shown between the load and this key press, so Ctrl+G can reach Graph only if the
    // load itself enabled the item.
    QTest::keyClick(&Window1::ref(), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(ui.messages,
             std::vector<std::string>{" No atoms selected.  Use CHOOSE command first."});
    QVERIFY(liveSlots().empty());
  }

  // The shortcut goes to a dialog whose focus is on a button and not to the main window. Distances
  // must still run: it logs "close Param" before opening its window, and it sets quest.
  void shortcutsWorkWhileADialogIsActive() {
    auto& dialog = FakeWindow<Slot::Param>::ref();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.findChild<QPushButton*>(QStringLiteral("PushButton1"))->setFocus();
    log().clear();
    QTest::keyClick(&dialog, Qt::Key_D, Qt::ControlModifier);  // Distances closes all first
    QCOMPARE(logged(), QStringList({"close Param", "open ORGTAR"}));
    QCOMPARE(QString::fromStdString(Module1::quest), QStringLiteral("Distances"));
  }

  // Ctrl+A and Ctrl+V are also menu shortcuts, for Angles and Paste. Inside a text field they must
  // still select all and paste, and nothing may be logged or closed.
  void textFieldsKeepTheirEditingKeys() {
    auto& dialog = FakeWindow<Slot::Thermal>::ref();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.TextField1->setFocus();
    QTest::keyClicks(dialog.TextField1, QStringLiteral("abc"));
    log().clear();
    QTest::keyClick(dialog.TextField1, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(dialog.TextField1->selectedText(), QStringLiteral("abc"));  // select all, not Angles
    QTest::keyClick(dialog.TextField1, Qt::Key_C, Qt::ControlModifier);
    // End clears the selection, so the paste appends "abc" and does not replace it.
    QTest::keyClick(dialog.TextField1, Qt::Key_End);
    QTest::keyClick(dialog.TextField1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(dialog.TextField1->text(), QStringLiteral("abcabc"));
    QVERIFY(logged().isEmpty());
    QCOMPARE(FakeWindow<Slot::Thermal>::live(), &dialog);
  }

  // Each row gives an item, the exact log it must produce and the quest it must leave. Rows with
  // no "close Param" expect the Parameters dialog to stay open.
  void handledItemsRunTheirCommands_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("quest");
    // Every command starts with the Parameters dialog open, so the closing shows in the log.
    QTest::newRow("New") << "ParametersNew"
                         << QStringList{"close Param", "open Param", "Param.PushButton6"} << "";
    QTest::newRow("Import CIF") << "ParametersImportCIF"
                                << QStringList{"close Param", "open Param", "Param.PushButton4"}
                                << "";
    QTest::newRow("Modify") << "ParametersModify" << QStringList{"close Param", "open Param"} << "";
    QTest::newRow("Thermal") << "ParametersThermal" << QStringList{"open Thermal"} << "";
    QTest::newRow("Distances") << "CalculateDistances" << QStringList{"close Param", "open ORGTAR"}
                               << "Distances";
    QTest::newRow("Angles") << "CalculateAngles" << QStringList{"close Param", "open ORGTAR"}
                            << "Angles";
    QTest::newRow("Plane") << "CalculatePlane" << QStringList{"close Param", "open ORG"} << "Plane";
    QTest::newRow("Dihedral") << "CalculateDihedral" << QStringList{"close Param", "open Dihedral"}
                              << "";
    QTest::newRow("Choose") << "SelectChoose" << QStringList{"close Param", "open Choose"}
                            << "Choose";
    QTest::newRow("Remove") << "SelectRemove" << QStringList{"close Param", "open Choose"}
                            << "Remove";
    QTest::newRow("Kind") << "SelectKind" << QStringList{"close Param", "open Kind"} << "";
    QTest::newRow("Bond without instructions")
        << "SelectBond" << QStringList{"open Bond", "Bond.PushButton2"} << "";
    QTest::newRow("Adjust") << "DrawAdjust" << QStringList{"open Adjust"} << "";
    QTest::newRow("Export Picture")
        << "DrawExport" << QStringList{"open Graph", "Graph.PushButton3"} << "";
    QTest::newRow("Print Picture")
        << "DrawPrint" << QStringList{"open Graph", "Graph.PushButton4"} << "";
    QTest::newRow("Key") << "DrawKey" << QStringList{"open Key", "Key.PushButton1"} << "";
    QTest::newRow("Check for updates") << "FileCheck" << QStringList{"open Download"} << "";
  }

  void handledItemsRunTheirCommands() {
    QFETCH(QString, name);
    QFETCH(QStringList, events);
    QFETCH(QString, quest);
    // quest is cleared first, so a row that expects it empty proves the handler did not set it.
    Module1::quest.clear();
    kelvaro::showWindow(Slot::Param);
    log().clear();
    QVERIFY(Window1::ref().runMenuHandler(name));
    QCOMPARE(logged(), events);
    QCOMPARE(QString::fromStdString(Module1::quest), quest);
    // After every command each open flag is true exactly while its window lives.
    QVERIFY(kelvaro::flagsMatchWindows());
    // Check for updates leaves the Download window live, so it is closed here before the next row.
    kelvaro::closeWindow(Slot::Download);
  }

  // Remove opens Choose with PushButton4 as the default button, and Choose makes PushButton3 the
  // default instead. The window is looked up again after the second command rather than reusing
  // the first pointer.
  void chooseAndRemoveSwapTheDefaultButton() {
    Window1::ref().runMenuHandler(QStringLiteral("SelectRemove"));
    QWidget* choose = kelvaro::liveWindow(Slot::Choose);
    QVERIFY(!choose->findChild<QPushButton*>(QStringLiteral("PushButton3"))->isDefault());
    QVERIFY(choose->findChild<QPushButton*>(QStringLiteral("PushButton4"))->isDefault());
    Window1::ref().runMenuHandler(QStringLiteral("SelectChoose"));
    choose = kelvaro::liveWindow(Slot::Choose);
    QVERIFY(choose->findChild<QPushButton*>(QStringLiteral("PushButton3"))->isDefault());
    QVERIFY(!choose->findChild<QPushButton*>(QStringLiteral("PushButton4"))->isDefault());
  }

  // natom is set directly and the menu-bar event runs the enabling pass with atoms present. Even
  // so, every Edit item stays disabled and runMenuHandler returns false for it.
  void editItemsAreNeverEnabled() {
    Module1::natom = 2;
    Window1::ref().Event_MenuBarSelected();
    for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"}) {
      QVERIFY(!menu().item(QString::fromLatin1(name))->isEnabled());
      QVERIFY(!Window1::ref().runMenuHandler(QString::fromLatin1(name)));
    }
  }
};

QTEST_MAIN(MenuTest)
#include "test_menu.moc"
