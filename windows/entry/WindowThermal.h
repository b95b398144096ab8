#pragma once
// The Thermal Parameters window: one row per atom (name, six coefficients, type code) in either
// coefficient order, and the root-mean-square radii the program computed from them.

#include <string>

#include "windows/common/framework.h"

class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;

class WindowThermal : public kelvaro::SharedWindow<WindowThermal> {
  Q_OBJECT
 public:
  static constexpr kelvaro::Slot slot = kelvaro::Slot::Thermal;
  WindowThermal();

  QListWidget* ListBox1 = nullptr;       // help on the type codes
  QPushButton* PushButton1 = nullptr;    // "Interpret"
  QPushButton* PushButton2 = nullptr;    // "Close"
  QPlainTextEdit* TextField1 = nullptr;  // the rows
  QListWidget* ListBox2 = nullptr;       // root-mean-square radii
  QLabel* StaticText1 = nullptr;
  QLineEdit* TextField2 = nullptr;  // default type code
  QGroupBox* GroupBox2 = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // 11 22 33 12 13 23
  QRadioButton* RadioButton2 = nullptr;  // 11 22 33 23 13 12
  QLabel* StaticText2 = nullptr;

  void PushButton1_Pressed();
  void PushButton2_Pressed();
  /// Shows the structure now in memory (after an import or New), as an opening would; nothing
  /// of the rows shown before is read.
  void followModel();
  /// Interpret: reads the rows into the atoms; false, with a message, when a row was refused.
  bool readRows();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void CreateControls() override;
  void Event_Opening() override;
  void Event_Closing() override;
  void Event_Resized() override;

 private:
  void fill();
  /// Reads the rows before a close the user asked for; false, with the window left open and its
  /// rows as typed, when a row is refused.
  bool readBeforeClosing();
  bool imported_ = false;  // the text holds the rows of an imported file
  bool rowsRead_ = false;  // the close under way has read the rows already
};
