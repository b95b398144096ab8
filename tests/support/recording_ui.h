#pragma once
// The tests' stand-in for the program around the core: it records what the core tells the user
// and asks of the windows, and answers the dialogs from what the test scripted. Every test of
// the core installs this one; tests of the Qt shell put its dialog part on the real shell
// interface, keeping the real windows behind the other hooks.

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/ui.h"

namespace kelvaro::test {

/// A report list that keeps its rows and counts how often it was cleared.
struct RecordingList : ReportList {
  std::vector<std::string> rows;
  int clears = 0;
  void RemoveAllRows() override {
    rows.clear();
    ++clears;
  }
  void AddRow(const std::string& text) override { rows.push_back(text); }
};

/// The modal parts on top of `Base`: messages, the three-button question and the file dialogs
/// are recorded and answered from scripts, in turn; an empty script answers the question with
/// button 1 and cancels a file dialog.
template <class Base>
class RecordingDialogs : public Base {
 public:
  using Base::Base;

  std::vector<std::string> messages;
  std::deque<int> answers;         // the buttons pressed, in turn
  std::vector<std::string> asked;  // each question as "message|explanation|b1|b2|b3"
  std::deque<std::optional<std::string>> openAnswers;  // the files "chosen" to open, in turn
  int openDialogs = 0;
  std::deque<std::optional<std::string>> saveAnswers;  // where to save, in turn
  std::vector<std::string> proposals;                  // names the save dialog was offered
  std::vector<std::string> used;                       // files read or written through a dialog

  void message(const std::string& text) override { messages.push_back(text); }
  int choice(const std::string& message, const std::string& explanation, const std::string& button1,
             const std::string& button2, const std::string& button3) override {
    asked.push_back(message + "|" + explanation + "|" + button1 + "|" + button2 + "|" + button3);
    return next(answers).value_or(1);
  }
  std::optional<std::string> chooseOpenFile() override {
    ++openDialogs;
    return next(openAnswers).value_or(std::nullopt);
  }
  std::optional<std::string> chooseSaveFile(const std::string& proposedName) override {
    proposals.push_back(proposedName);
    return next(saveAnswers).value_or(std::nullopt);
  }
  void fileUsed(const std::string& path) override {
    used.push_back(path);
    Base::fileUsed(path);
  }

 private:
  template <class T>
  static std::optional<T> next(std::deque<T>& script) {
    if (script.empty()) return std::nullopt;
    T answer = std::move(script.front());
    script.pop_front();
    return answer;
  }
};

/// The whole interface recorded: the dialogs above, the report list, the shell hooks in the order
/// they came, the plot window's size, and the window options a test sets.
class RecordingUi : public RecordingDialogs<Ui> {
 public:
  RecordingList list;
  bool hasList = true;             // false: the report list is not there
  std::vector<std::string> calls;  // "buttons", "inventory", "close all", "graph", "key", "orient"
  int width = 800, height = 600;   // the plot window's size in points
  std::vector<std::pair<int, int>> sizesSet;
  PlotOptions plot;
  OrientOptions orient;

  ReportList* reportList() override { return hasList ? &list : nullptr; }
  void showCommandButtons() override { calls.push_back("buttons"); }
  void pressInventory() override { calls.push_back("inventory"); }
  void closeAllWindows() override { calls.push_back("close all"); }
  void refreshGraph() override { calls.push_back("graph"); }
  void refreshKey() override { calls.push_back("key"); }
  void refreshOrient() override { calls.push_back("orient"); }
  int plotWindowWidth() override { return width; }
  int plotWindowHeight() override { return height; }
  void setPlotWindowSize(int w, int h) override { sizesSet.emplace_back(w, h); }
  PlotOptions plotOptions() override { return plot; }
  OrientOptions orientOptions() override { return orient; }
};

}  // namespace kelvaro::test
