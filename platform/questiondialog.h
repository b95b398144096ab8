#pragma once
// The shared three-button question: a message, an explanation, the action button (always shown),
// the alternate and the cancel button (each hidden when its caption is empty).
//
// Escape and the close box give the action button's answer: both callers put the answer that
// does nothing on the action button ("Cancel", "No"), so dismissing the question never goes ahead.

#include <QMessageBox>
#include <memory>
#include <string>

class QPushButton;

namespace kelvaro {

class QuestionDialog {
 public:
  QuestionDialog(const std::string& message, const std::string& explanation,
                 const std::string& action, const std::string& alternate,
                 const std::string& cancel);
  ~QuestionDialog();

  QMessageBox& box() { return *box_; }
  QPushButton* actionButton() const { return action_; }
  QPushButton* alternateButton() const { return alternate_; }  // nullptr when hidden
  QPushButton* cancelButton() const { return cancel_; }        // nullptr when hidden

  /// 1, 2 or 3 for the button that closed the dialog; 1 when it closed without one.
  int answer() const;
  /// Shows the dialog modally and returns answer().
  int exec();

 private:
  std::unique_ptr<QMessageBox> box_;
  QPushButton* action_ = nullptr;
  QPushButton* alternate_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

/// Asks the question and returns 1, 2 or 3.
int askQuestion(const std::string& message, const std::string& explanation,
                const std::string& action, const std::string& alternate, const std::string& cancel);

}  // namespace kelvaro
