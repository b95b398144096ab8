/*
 * Builds the menu bar from fixed item tables. Each UntitledN call hands one menu's name, caption,
 * enabling flag and items to addMenu. addMenu creates the QMenu and one QAction per item, stores
 * the flag and the written shortcut as dynamic properties, and appends the item's name to
 * itemNames_. Every item starts disabled. The main window's enabling pass and its name-to-handler
 * lookup then work only through these names and properties.
 */
#include "app/menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace {
// "Cmd+L" is the command key with L; on this desktop that key is Ctrl.
QKeySequence keyOf(const QString& shortcut) {
  // Each "Cmd+" becomes "Ctrl+", so "Cmd+L" is parsed as Ctrl+L; portable text reads the key names
  // in English whatever the desktop's language.
  QString s = shortcut;
  s.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"));
  return QKeySequence(s, QKeySequence::PortableText);
}
}  // namespace

Menu::Menu(QWidget* parent) : QMenuBar(parent) {
  setObjectName(QStringLiteral("Menu"));
  // The order of these calls is the order of the menus on the bar and of the names in itemNames_.
  Untitled0();
  Untitled1();
  Untitled2();
  Untitled3();
  Untitled4();
  Untitled5();
}

void Menu::Untitled0() {
  addMenu("FileMenu", "File", false,
          {{"FileLoad", "Load", "Cmd+L", false},
           {"FileSave", "Save", "Cmd+S", false},
           {"FileQuit", "Quit", "Cmd+Q", true},
           {"FileAbout", "About this program", "", true},
           {"FileCheck", "Check for updates...", "", true}});
}

void Menu::Untitled1() {
  addMenu("EditMenu", "Edit", false,
          {{"EditUndo", "Undo", "Cmd+Z", false},
           {"EditCut", "Cut", "Cmd+X", false},
           {"EditCopy", "Copy", "Cmd+C", false},
           {"EditPaste", "Paste", "Cmd+V", false},
           {"EditClear", "Clear", "", false}});
}

void Menu::Untitled2() {
  addMenu("ParametersMenu", "Parameters", false,
          {{"ParametersNew", "New", "Cmd+N", true},
           {"ParametersImportCIF", "Import CIF", "", true},
           {"ParametersModify", "Modify", "Cmd+M", true},
           {"ParametersThermal", "Thermal", "Cmd+T", false},
           {"ParametersInventory", "Inventory", "Cmd+I", false},
           {"ParametersPrint", "Print Text", "Cmd+P", false}});
}

void Menu::Untitled3() {
  addMenu("CalculateMenu", "Calculate", true,
          {{"CalculateDistances", "Distances", "Cmd+D", false},
           {"CalculateAngles", "Angles", "Cmd+A", false},
           {"CalculatePlane", "Out-of-plane distances", "", false},
           {"CalculateDihedral", "Dihedral Angle", "", false}});
}

void Menu::Untitled4() {
  addMenu("SelectMenu", "Select", true,
          {{"SelectChoose", "Choose", "Cmd+U", false},
           {"SelectRemove", "Remove", "Cmd+R", false},
           {"SelectKind", "Kind", "Cmd+K", false},
           {"SelectBond", "Bond", "Cmd+B", false},
           {"SelectOrient", "Orient", "Cmd+O", false}});
}

void Menu::Untitled5() {
  addMenu("DrawMenu", "Draw", true,
          {{"DrawGraph", "Graph", "Cmd+G", false},
           {"DrawAdjust", "Adjust Scale", "", false},
           {"DrawPrint", "Print Picture", "", false},
           {"DrawExport", "Export Picture", "", false},
           {"DrawKey", "Key", "", false},
           {"DrawQuickStart", "Quick Start", "", false}});
}

void Menu::addMenu(const char* name, const char* caption, bool autoEnabled,
                   std::initializer_list<ItemDesign> items) {
  QMenu* m = QMenuBar::addMenu(QString::fromUtf8(caption));
  m->setObjectName(QString::fromLatin1(name));
  m->menuAction()->setObjectName(QString::fromLatin1(name));
  m->menuAction()->setProperty("AutoEnabled", autoEnabled);
  for (const ItemDesign& d : items) {
    // The actions are children of the bar itself, not of their menu; item() depends on this
    // because it searches direct children only.
    auto* a = new QAction(QString::fromUtf8(d.caption), this);
    a->setObjectName(QString::fromLatin1(d.name));
    a->setProperty("AutoEnabled", d.autoEnabled);
    a->setProperty("Shortcut", QString::fromLatin1(d.shortcut));
    // An empty shortcut leaves the action with no key binding, while its Shortcut property still
    // holds the empty text.
    if (*d.shortcut != '\0') a->setShortcut(keyOf(QString::fromLatin1(d.shortcut)));
    // Menu commands reach the main window's handlers from whichever window is active.
    a->setShortcutContext(Qt::ApplicationShortcut);
    // Only FileQuit gets the quit role; NoRole on every other item keeps the platform from moving
    // items, such as "About this program", by their captions.
    if (QString::fromLatin1(d.name) == QLatin1String("FileQuit"))
      a->setMenuRole(QAction::QuitRole);
    else
      a->setMenuRole(QAction::NoRole);
    // The item stays disabled until the main window's enabling pass decides otherwise.
    a->setEnabled(false);
    m->addAction(a);
    // Names are recorded in the order of the items, menu after menu.
    itemNames_ << a->objectName();
  }
}

QMenu* Menu::menu(const QString& name) const { return findChild<QMenu*>(name); }

QAction* Menu::item(const QString& name) const {
  // Returns the first direct-child action whose name is also a recorded item name; a menu's name
  // such as "FileMenu" is never recorded, so it yields nullptr.
  for (QAction* a : findChildren<QAction*>(name, Qt::FindDirectChildrenOnly))
    if (itemNames_.contains(a->objectName())) return a;
  return nullptr;
}

// Both properties are read back exactly as addMenu stored them; an action made elsewhere has
// neither, giving false and empty text.
bool Menu::autoEnabled(const QAction* item) { return item->property("AutoEnabled").toBool(); }

QString Menu::shortcutText(const QAction* item) { return item->property("Shortcut").toString(); }
