#pragma once
// The main window: two rows of command buttons over the report list, the program's one area for
// reports. Created hidden at start-up, shown by the intro's OK, alive for the whole run; closing
// it ends the program. It carries the menu bar and every menu handler.

#include <QMainWindow>
#include <QMap>
#include <memory>

#include "platform/listreport.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTextEdit;
class Menu;

class Window1 : public QMainWindow {
  Q_OBJECT
 public:
  /// The main window, created hidden on first reference.
  static Window1& ref();
  /// The main window if it exists, else nullptr.
  static Window1* live();
  ~Window1() override;

  // Controls, in the order they are created.
  QPushButton* PushButtonParameters = nullptr;
  QPushButton* PushButtonDistances = nullptr;
  QPushButton* PushButtonSave = nullptr;
  QListWidget* ListBox1 = nullptr;
  QPushButton* PushButtonLoad = nullptr;
  QPushButton* PushButtonAngles = nullptr;
  QPushButton* PushButtonInventory = nullptr;
  QPushButton* PushButtonChoose = nullptr;
  QPushButton* PushButtonKind = nullptr;
  QPushButton* PushButtonGraph = nullptr;
  QPushButton* PushButtonBond = nullptr;
  QPushButton* PushButtonOrient = nullptr;
  QPushButton* PushButtonPrint = nullptr;
  QTextEdit* TextField1 = nullptr;
  QPushButton* PushButtonQuick = nullptr;
  QPushButton* PushButtonKey = nullptr;
  QLabel* Label1 = nullptr;

  Menu* menu() const { return menu_; }
  /// The report list as the core sees it.
  kelvaro::ReportList& report() { return *report_; }
  /// The area below the menu bar that holds the controls (its size is the window's design size).
  QWidget* content() const { return content_; }

  /// Makes the twelve command buttons visible and hides the hint (the shell's showbuttons).
  void showCommandButtons();

  // Button handlers.
  void PushButtonParameters_Pressed();
  void PushButtonDistances_Pressed();
  void PushButtonSave_Pressed();
  void PushButtonLoad_Pressed();
  void PushButtonAngles_Pressed();
  void PushButtonInventory_Pressed();
  void PushButtonChoose_Pressed();
  void PushButtonKind_Pressed();
  void PushButtonGraph_Pressed();
  void PushButtonBond_Pressed();
  void PushButtonOrient_Pressed();
  void PushButtonPrint_Pressed();
  void PushButtonQuick_Pressed();
  void PushButtonKey_Pressed();

  /// Registers the handler of every handled menu item under the item's name.
  void AddMenuHandlers();
  /// Sets which menu items can be chosen; runs before a menu shows and before a shortcut fires.
  void Event_MenuBarSelected();
  /// Whether the item of that name has a handler.
  bool hasMenuHandler(const QString& name) const { return handlers_.contains(name); }
  /// Runs the handler registered under the item's name (guarded); false when none is.
  bool runMenuHandler(const QString& name);

  void Event_Resized();

  // Menu handlers; each returns False, which the program gives no meaning.
  bool FileLoad_Action();
  bool FileSave_Action();
  bool FileQuit_Action();
  bool FileAbout_Action();
  bool FileCheck_Action();
  bool ParametersNew_Action();
  bool ParametersImportCIF_Action();
  bool ParametersModify_Action();
  bool ParametersThermal_Action();
  bool ParametersInventory_Action();
  bool ParametersPrint_Action();
  bool CalculateDistances_Action();
  bool CalculateAngles_Action();
  bool CalculatePlane_Action();
  bool CalculateDihedral_Action();
  bool SelectChoose_Action();
  bool SelectRemove_Action();
  bool SelectKind_Action();
  bool SelectBond_Action();
  bool SelectOrient_Action();
  bool DrawGraph_Action();
  bool DrawAdjust_Action();
  bool DrawPrint_Action();
  bool DrawExport_Action();
  bool DrawKey_Action();
  bool DrawQuickStart_Action();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Window1();
  void CreateControls();
  QPushButton* makeButton(const char* name, const char* caption, int left, int top, bool visible,
                          void (Window1::*handler)());
  /// Opens the Choose dialog with the given command word and default button.
  void openChoose(const char* command, bool chooseIsDefault);

  QWidget* content_ = nullptr;
  Menu* menu_ = nullptr;
  std::unique_ptr<kelvaro::ListBoxReport> report_;
  QMap<QString, bool (Window1::*)()> handlers_;
  QSize designSize_{800, 600};
  QPoint labelDesignPos_;
};
