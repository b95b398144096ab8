#pragma once
// What the shell tests share: the recording interface in place of the modal dialogs, and stand-in
// windows for every dialog slot, each keeping its open flag the way a real window does and
// writing what happens to it into one log.

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/shellui.h"
#include "app/window1.h"
#include "app/windowhelpadc.h"
#include "model/module1.h"
#include "model/shell.h"
#include "support/recording_ui.h"
#include "windows/common/framework.h"

namespace shelltest {

inline std::vector<std::string>& log() {
  static std::vector<std::string> entries;
  return entries;
}

inline const char* slotName(kelvaro::Slot s) {
  static const char* const names[] = {
      "",      "Choose", "Kind", "Bond",     "BondEdit", "ORG",    "ORGTAR",  "Cell",  "Orient",
      "Graph", "Adjust", "Key",  "Dihedral", "HelpADC",  "Vector", "Thermal", "Param", "Download"};
  return names[static_cast<int>(s)];
}

/// The modal parts answer from scripts and record what they were asked; everything else is the
/// program's own interface, reaching the real main window.
class TestUi : public kelvaro::test::RecordingDialogs<ShellUi> {
 public:
  std::optional<std::string> chooseOpenFile() override {
    log().push_back("open-file dialog");
    return RecordingDialogs::chooseOpenFile();
  }
};

/// A stand-in dialog: buttons PushButton1 to PushButton6, a canvas and a text field; its opening
/// sets its flag and its closing clears it, like every dialog of the program.
template <kelvaro::Slot S>
class FakeWindow : public kelvaro::SharedWindow<FakeWindow<S>> {
 public:
  static constexpr kelvaro::Slot slot = S;
  static inline std::function<void()> onOpening;  // runs before the flag is set
  static inline std::function<void()> onClosing;  // runs after the flag is cleared
  static inline int openings = 0;
  static inline int paints = 0;

  QLineEdit* TextField1 = nullptr;

 protected:
  void CreateControls() override {
    this->setObjectName(QString::fromLatin1(slotName(S)));
    this->setDesign(QString::fromLatin1(slotName(S)), 300, 200, true, true, false);
    for (int i = 1; i <= 6; ++i) {
      auto* b = new QPushButton(QStringLiteral("Button %1").arg(i), this);
      b->setObjectName(QStringLiteral("PushButton%1").arg(i));
      b->setGeometry(10, 10 + 25 * i, 80, 20);
      const std::string entry = std::string(slotName(S)) + ".PushButton" + std::to_string(i);
      kelvaro::KWindow::connectPressed(b, [entry] { log().push_back(entry); });
    }
    auto* canvas = new kelvaro::Canvas(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setGeometry(100, 10, 150, 100);
    canvas->paint = [](QPainter&) {
      ++paints;
      log().push_back(std::string("paint ") + slotName(S));
    };
    TextField1 = new QLineEdit(this);
    TextField1->setObjectName(QStringLiteral("TextField1"));
    TextField1->setGeometry(100, 120, 150, 22);
  }
  void Event_Opening() override {
    if (onOpening) onOpening();
    kelvaro::openFlag(S) = true;
    ++openings;
    log().push_back(std::string("open ") + slotName(S));
  }
  void Event_Closing() override {
    log().push_back(std::string("close ") + slotName(S));
    kelvaro::openFlag(S) = false;
    if (onClosing) onClosing();
  }
};

/// Installs a stand-in for every slot but the designator help (the real one is the shell's).
inline void installFakes() {
  using kelvaro::Slot;
  kelvaro::installWindow<FakeWindow<Slot::Choose>>();
  kelvaro::installWindow<FakeWindow<Slot::Kind>>();
  kelvaro::installWindow<FakeWindow<Slot::Bond>>();
  kelvaro::installWindow<FakeWindow<Slot::BondEdit>>();
  kelvaro::installWindow<FakeWindow<Slot::ORG>>();
  kelvaro::installWindow<FakeWindow<Slot::ORGTAR>>();
  kelvaro::installWindow<FakeWindow<Slot::Cell>>();
  kelvaro::installWindow<FakeWindow<Slot::Orient>>();
  kelvaro::installWindow<FakeWindow<Slot::Graph>>();
  kelvaro::installWindow<FakeWindow<Slot::Adjust>>();
  kelvaro::installWindow<FakeWindow<Slot::Key>>();
  kelvaro::installWindow<FakeWindow<Slot::Dihedral>>();
  kelvaro::installWindow<WindowHelpADC>();
  kelvaro::installWindow<FakeWindow<Slot::Vector>>();
  kelvaro::installWindow<FakeWindow<Slot::Thermal>>();
  kelvaro::installWindow<FakeWindow<Slot::Param>>();
  kelvaro::installWindow<FakeWindow<Slot::Download>>();
}

/// The cascades of the real dialogs' closings: Choose closes the run, unit-cell and help
/// dialogs; the bond list closes the editor; Orient closes Orient by Vectors.
inline void installCascades() {
  using kelvaro::Slot;
  FakeWindow<Slot::Choose>::onClosing = [] {
    for (Slot s : {Slot::ORG, Slot::ORGTAR, Slot::Cell, Slot::HelpADC})
      if (kelvaro::openFlag(s)) kelvaro::closeWindow(s);
  };
  FakeWindow<Slot::Bond>::onClosing = [] {
    if (Module1::bondeditopen) kelvaro::closeWindow(Slot::BondEdit);
  };
  FakeWindow<Slot::Orient>::onClosing = [] {
    if (Module1::Vectoropen) kelvaro::closeWindow(Slot::Vector);
  };
}

/// Every window of the program that is live now, by slot.
inline std::vector<std::string> liveSlots() {
  std::vector<std::string> names;
  for (int i = 1; i <= static_cast<int>(kelvaro::Slot::Download); ++i)
    if (kelvaro::liveWindow(static_cast<kelvaro::Slot>(i)) != nullptr)
      names.push_back(slotName(static_cast<kelvaro::Slot>(i)));
  return names;
}

/// Start-up as the program does it, with the recording interface and the stand-in windows.
inline void startProgram(TestUi& ui, int& quits) {
  kelvaro::setQuitHandler([&quits] { ++quits; });
  App::lateStartup();
  kelvaro::setUi(&ui);
  installFakes();
  installCascades();
}

inline std::string dataFile(const char* name) {
  return std::string(KELVARO_TEST_DATA) + "/" + name;
}

inline std::vector<std::string> rows(QListWidget* list) {
  std::vector<std::string> r;
  for (int i = 0; i < list->count(); ++i) r.push_back(list->item(i)->text().toStdString());
  return r;
}

}  // namespace shelltest
