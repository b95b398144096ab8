#pragma once
// The Parameters window: a structure as text (title, space group, cell, equivalent positions,
// centering, atom lines) beside the lists of how the program understood it. Opening writes the
// model into the fields; closing reads them back.

#include "model/interpret.h"
#include "windows/common/framework.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QToolButton;

class WindowParam : public kelvaro::SharedWindow<WindowParam> {
  Q_OBJECT
 public:
  static constexpr kelvaro::Slot slot = kelvaro::Slot::Param;
  WindowParam();

  QLabel* StaticText1 = nullptr;
  QLabel* StaticText2 = nullptr;
  QLineEdit* TextField1 = nullptr;       // title
  QLineEdit* TextField2 = nullptr;       // space group
  QPlainTextEdit* TextField9 = nullptr;  // equivalent positions
  QLabel* StaticText10 = nullptr;
  QLabel* StaticText11 = nullptr;
  QLineEdit* TextField11 = nullptr;       // centering
  QPlainTextEdit* TextField10 = nullptr;  // atom lines
  QPushButton* PushButton1 = nullptr;     // "Interpret"
  QListWidget* ListBox1 = nullptr;        // interpreted symmetry matrices
  QLabel* StaticText12 = nullptr;
  QLabel* StaticText13 = nullptr;
  QListWidget* ListBox2 = nullptr;     // interpreted atoms
  QPushButton* PushButton2 = nullptr;  // "Close"
  QPushButton* PushButton3 = nullptr;  // "Include anisotropic Uij"
  QLabel* StaticText14 = nullptr;
  QToolButton* PopupArrow1 = nullptr;  // direction of the next Interpret
  QGroupBox* GroupBox1 = nullptr;
  QLineEdit* TextField3 = nullptr;  // a
  QLineEdit* TextField4 = nullptr;  // b
  QLineEdit* TextField5 = nullptr;  // c
  QLineEdit* TextField6 = nullptr;  // alpha
  QLabel* StaticText4 = nullptr;
  QLabel* StaticText5 = nullptr;
  QLabel* StaticText6 = nullptr;
  QLineEdit* TextField7 = nullptr;  // beta
  QLabel* StaticText7 = nullptr;
  QLineEdit* TextField8 = nullptr;  // gamma
  QLabel* StaticText8 = nullptr;
  QLabel* StaticText9 = nullptr;
  QPushButton* PushButton4 = nullptr;  // "Import CIF file"
  QPushButton* PushButton5 = nullptr;  // "Move H to end"
  QLabel* StaticText15 = nullptr;
  QPushButton* PushButton6 = nullptr;  // "New"
  QLabel* Label1 = nullptr;

  /// The arrow's facing: 0 as created, flipped by every press.
  int FacingDirection = 0;

  void PushButton1_Pressed();
  void PushButton2_Pressed();
  void PushButton3_Pressed();
  bool PopupArrow1_MouseDown(int x, int y);
  void PushButton4_Pressed();
  void PushButton5_Pressed();
  void PushButton6_Pressed();

  /// The fields and lists as the model's routines take them, and back.
  Module1::ParamFields fields() const;
  void setFields(const Module1::ParamFields& f);

 private:
  /// Reads the fields into the model before a close the user asked for; false, with the window
  /// left open and its text as typed, when the reading is refused.
  bool readBeforeClosing();
  bool fieldsRead_ = false;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void CreateControls() override;
  void Event_Opening() override;
  void Event_Closing() override;
  void Event_Resized() override;
};
