/*
 * Builds a Qt message box with the action button always present and the alternate and cancel
 * buttons added only for non-empty captions, then reports the clicked button as 1, 2 or 3. exec
 * runs the box modally and reads the result through answer, and askQuestion wraps both in a
 * temporary dialog.
 */
#include "platform/questiondialog.h"

#include <QApplication>
#include <QPushButton>

#include "platform/widgettext.h"

namespace kelvaro {

QuestionDialog::QuestionDialog(const std::string& message, const std::string& explanation,
                               const std::string& action, const std::string& alternate,
                               const std::string& cancel)
    : box_(std::make_unique<QMessageBox>()) {
  box_->setIcon(QMessageBox::NoIcon);
  box_->setWindowTitle(QApplication::applicationDisplayName());
  box_->setText(toWidgetText(message));
  box_->setInformativeText(toWidgetText(explanation));
  action_ = box_->addButton(toWidgetText(action), QMessageBox::AcceptRole);
  if (!alternate.empty())
    alternate_ = box_->addButton(toWidgetText(alternate), QMessageBox::ActionRole);
  if (!cancel.empty()) cancel_ = box_->addButton(toWidgetText(cancel), QMessageBox::RejectRole);
  box_->setDefaultButton(action_);
  box_->setEscapeButton(action_);
}

QuestionDialog::~QuestionDialog() = default;

int QuestionDialog::answer() const {
  const QAbstractButton* pressed = box_->clickedButton();
  // The null check keeps a hidden button's null pointer from matching when the box closed without
  // any click.
  if (pressed != nullptr && pressed == alternate_) return 2;
  if (pressed != nullptr && pressed == cancel_) return 3;
  return 1;
}

int QuestionDialog::exec() {
  box_->exec();
  return answer();
}

int askQuestion(const std::string& message, const std::string& explanation,
                const std::string& action, const std::string& alternate,
                const std::string& cancel) {
  // The temporary dialog, and the box its unique_ptr owns, are destroyed once exec has returned.
  return QuestionDialog(message, explanation, action, alternate, cancel).exec();
}

}  // namespace kelvaro
