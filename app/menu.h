#pragma once
// The program's one menu bar: File, Edit, Parameters, Calculate, Select and Draw, 31 items, no
// separators. Each menu and item is named (its objectName); the main window finds handlers by
// the item's name and decides which items can be chosen.

#include <QMenuBar>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;

class Menu : public QMenuBar {
  Q_OBJECT
 public:
  /// Builds the whole bar: the six menus in order.
  explicit Menu(QWidget* parent = nullptr);

  /// The menu of that name ("FileMenu"), or nullptr.
  QMenu* menu(const QString& name) const;
  /// The item of that name ("FileLoad"), or nullptr.
  QAction* item(const QString& name) const;
  /// The names of the 31 items in menu order.
  const QStringList& itemNames() const { return itemNames_; }

  /// The item's automatic-enabling flag.
  static bool autoEnabled(const QAction* item);
  /// The item's shortcut as the program writes it ("Cmd+L"), empty when it has none.
  static QString shortcutText(const QAction* item);

 private:
  void Untitled0();  // File
  void Untitled1();  // Edit
  void Untitled2();  // Parameters
  void Untitled3();  // Calculate
  void Untitled4();  // Select
  void Untitled5();  // Draw

  struct ItemDesign {
    const char* name;
    const char* caption;
    const char* shortcut;  // "Cmd+L", or "" for none
    bool autoEnabled;
  };
  void addMenu(const char* name, const char* caption, bool autoEnabled,
               std::initializer_list<ItemDesign> items);

  QStringList itemNames_;
};
