#pragma once
// What the structure entry window tests share: the shell started with its recording interface and
// the real Parameters and Thermal Parameters windows in place of the stand-ins.

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <string>
#include <vector>

#include "app/shell_fixture.h"
#include "windows/entry/WindowParam.h"
#include "windows/entry/WindowThermal.h"
#include "windows/entry/entrywindows.h"

namespace entrytest {

inline void start(shelltest::TestUi& ui, int& quits) {
  shelltest::startProgram(ui, quits);
  App::Event_Opening();
  kelvaro::installEntryWindows();
  Window1& main = Window1::ref();
  main.move(40, 30);
  main.show();
}

/// Every test starts with no window open and the model as the program starts.
inline void startFresh(shelltest::TestUi& ui) {
  Module1::closeallwindows();
  Module1::reset();
  Module1::startupValues();
  ui.messages.clear();
}

inline std::string cifFile(const char* name) {
  return std::string(KELVARO_TEST_DATA) + "/cif/" + name;
}

inline QStringList lines(const QPlainTextEdit* area) {
  return area->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

inline bool hasRow(QListWidget* list, const QString& row) {
  return !list->findItems(row, Qt::MatchExactly).isEmpty();
}

}  // namespace entrytest
