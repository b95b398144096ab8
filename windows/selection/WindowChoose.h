#pragma once
// The Choose dialog: the launcher of the selection commands. Its buttons set the command word and
// open the dialog that carries it out: the one-run dialog (Atom Numbers), the origin-and-target-
// run dialog (Distances) or the unit-cell dialog (Unit Cell). Clear All empties the selection.
// It holds no state of its own; its closing closes the dialogs it opens and the designator help.

#include "windows/common/framework.h"

class QGroupBox;
class QLabel;

class WindowChoose : public kelvaro::SharedWindow<WindowChoose> {
  Q_OBJECT
 public:
  static constexpr kelvaro::Slot slot = kelvaro::Slot::Choose;

  QLabel* StaticText1 = nullptr;
  QPushButton* PushButton2 = nullptr;  // "Close"
  QGroupBox* GroupBox1 = nullptr;      // "Atom Numbers"
  QPushButton* PushButton3 = nullptr;  // Atom Numbers "Choose"
  QPushButton* PushButton4 = nullptr;  // Atom Numbers "Remove"
  QGroupBox* GroupBox2 = nullptr;      // "Distances"
  QPushButton* PushButton5 = nullptr;  // Distances "Choose"
  QPushButton* PushButton6 = nullptr;  // Distances "Remove"
  QPushButton* PushButton7 = nullptr;  // Distances "Grow"
  QGroupBox* GroupBox5 = nullptr;      // "Unit Cell"
  QPushButton* PushButton8 = nullptr;  // Unit Cell "Choose"
  QPushButton* PushButton9 = nullptr;  // Unit Cell "Remove"
  QPushButton* PushButton1 = nullptr;  // "Clear All"
  QLabel* StaticText2 = nullptr;

  void PushButton1_Pressed();
  void PushButton2_Pressed();
  void PushButton3_Pressed();
  void PushButton4_Pressed();
  void PushButton5_Pressed();
  void PushButton6_Pressed();
  void PushButton7_Pressed();
  void PushButton8_Pressed();
  void PushButton9_Pressed();

  /// What Grow says when no atom is selected to grow from.
  static constexpr const char* msgNothingToGrow =
      "No atoms have already been selected so there are no atoms from which to grow. Use a "
      "different method to first choose some atoms.";

 protected:
  void CreateControls() override;
  void Event_Opening() override;
  void Event_Closing() override;

 private:
  /// Atom Numbers: the one-run dialog afresh for the command word.
  void openOneRun(const char* command);
  /// Distances: the origin-and-target-run dialog afresh, 300 below the main window's top.
  void openOriginTarget(const char* command);
  /// Unit Cell: the unit-cell dialog afresh; for removing, without its origin option.
  void openCell(const char* command, bool withOrigin);
};
