#include "app/quickstart.h"

#include "files/reports.h"
#include "model/designator.h"
#include "model/module1.h"
#include "model/selection.h"
#include "model/shell.h"
#include "model/ui.h"
#include "windows/common/framework.h"

namespace kelvaro {

namespace {

// Every atom to every atom from 0.9 to 1.7 Å, 0.04 Å radius, five lines, black.
constexpr float defaultBonds[9] = {1, 0, 1, 0, 1.7f, 0.9f, 0.04f, 5, 1};

}  // namespace

void quickStart() {
  using namespace Module1;
  ReportList* list = ui().reportList();
  closeallwindows();
  // "Cancel" is the first answer, so a question dismissed by Escape or its close box cancels.
  if (choice("Reset all Choose, Orient, and Bond commands?",
             "Quickstart selects default settings for these commands.", "Cancel", "", "OK") != 3)
    return;

  ar(1) = designatorCode(1);
  ar(2) = designatorCode(natom);
  ar(3) = 1;
  ar(4) = natom;
  ar5 = 2.0f;
  quest = "Choose";
  runstore();

  // Best Plane of a fresh Orient window: its origin field holds 0, the centroid.
  pressButton(Slot::Orient, "PushButton3");
  closeWindow(Slot::Orient);

  nc = 1;
  for (int j = 1; j <= 9; ++j) c(1, j) = defaultBonds[j - 1];
  c(1, 2) = static_cast<float>(natom);
  c(1, 4) = static_cast<float>(natom);

  if (list != nullptr) {
    list->RemoveAllRows();
    selectedAtomList(*list);
    bondlist(*list);
  }
  quest = "graph";
  showWindow(Slot::Graph);
}

}  // namespace kelvaro
