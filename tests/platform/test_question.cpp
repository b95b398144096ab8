// The shared three-button question: which buttons show, which answer each gives, and that
// dismissing it without a button gives the action button's answer.

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "model/module1.h"
#include "model/shell.h"
#include "model/ui.h"
#include "platform/questiondialog.h"
#include "support/recording_ui.h"

using kelvaro::QuestionDialog;

class QuestionTest : public QObject {
  Q_OBJECT

 private slots:
  // The third constructor argument, here always "Cancel", is the action button's caption, so it is
  // in every row; the two columns fill the alternate and cancel captions, and an empty caption
  // leaves that button out.
  void buttonsShowByTheirCaptions_data() {
    QTest::addColumn<QString>("alternate");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("Quick Start") << ""
                                 << "OK" << QStringList{"Cancel", "OK"};
    QTest::newRow("CIF import") << ""
                                << "Yes" << QStringList{"Cancel", "Yes"};
    QTest::newRow("action only") << ""
                                 << "" << QStringList{"Cancel"};
    QTest::newRow("all three") << "Later"
                               << "OK" << QStringList{"Cancel", "Later", "OK"};
    // A single space is not an empty caption, so the alternate button is still shown, with a blank
    // label.
    QTest::newRow("a blank is a caption") << " "
                                          << "" << QStringList{"Cancel", " "};
  }

  void buttonsShowByTheirCaptions() {
    QFETCH(QString, alternate);
    QFETCH(QString, cancel);
    QFETCH(QStringList, shown);
    QuestionDialog q("Reset all Choose, Orient, and Bond commands?",
                     "Quickstart selects default settings for these commands.", "Cancel",
                     alternate.toStdString(), cancel.toStdString());
    QStringList captions;
    for (QAbstractButton* b : q.box().buttons()) captions << b->text();
    // Both lists are sorted so that the check ignores the order in which the box returns its
    // buttons.
    captions.sort();
    shown.sort();
    QCOMPARE(captions, shown);
    QCOMPARE(q.box().text(), QStringLiteral("Reset all Choose, Orient, and Bond commands?"));
    QCOMPARE(q.box().informativeText(),
             QStringLiteral("Quickstart selects default settings for these commands."));
  }

  // Answers are 1 for the action button, 2 for the alternate and 3 for the cancel button; Escape,
  // the close box and Return all give 1.
  void eachWayOfClosingGivesItsAnswer_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::newRow("action button") << "action" << 1;
    QTest::newRow("alternate button") << "alternate" << 2;
    QTest::newRow("cancel button") << "cancel" << 3;
    QTest::newRow("Escape") << "escape" << 1;
    QTest::newRow("close box") << "close" << 1;
    QTest::newRow("Return") << "return" << 1;
  }

  void eachWayOfClosingGivesItsAnswer() {
    QFETCH(QString, how);
    QFETCH(int, answer);
    QuestionDialog q("There may be another structure in this file.", "Import structure 2 instead?",
                     "No", "Maybe", "Yes");
    q.box().show();
    // Waiting until the window is exposed lets the key clicks reach a box that is really on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(&q.box()));
    if (how == QLatin1String("action")) q.actionButton()->click();
    if (how == QLatin1String("alternate")) q.alternateButton()->click();
    if (how == QLatin1String("cancel")) q.cancelButton()->click();
    if (how == QLatin1String("escape")) QTest::keyClick(&q.box(), Qt::Key_Escape);
    if (how == QLatin1String("close")) q.box().close();
    if (how == QLatin1String("return")) QTest::keyClick(&q.box(), Qt::Key_Return);
    // Whatever way was used, the box must be hidden afterwards, not just answered.
    QVERIFY(!q.box().isVisible());
    QCOMPARE(q.answer(), answer);
  }

  void noAnswerOutsideTheShownButtonsReachesACaller_data() {
    QTest::addColumn<int>("given");
    QTest::addColumn<QString>("alternate");
    QTest::addColumn<int>("answer");
    // Neither 0 nor 7 belongs to any button, so the call falls back to 1, the action button's
    // answer.
    QTest::newRow("0") << 0 << "Maybe" << 1;
    QTest::newRow("7") << 7 << "Maybe" << 1;
    // The alternate caption is empty, so 2 belongs to no shown button and also becomes 1.
    QTest::newRow("2 with the alternate hidden") << 2 << "" << 1;
    QTest::newRow("2 with the alternate shown") << 2 << "Maybe" << 2;
    // The cancel caption "Yes" is shown, so 3 reaches the caller unchanged.
    QTest::newRow("3") << 3 << "" << 3;
  }

  void noAnswerOutsideTheShownButtonsReachesACaller() {
    QFETCH(int, given);
    QFETCH(QString, alternate);
    QFETCH(int, answer);
    // Answered with a fixed number, as a broken or foreign dialog might.
    kelvaro::test::RecordingUi fixed;
    fixed.answers = {given};
    // With the recording Ui installed, the question gets its fixed answer without any dialog being
    // shown.
    kelvaro::setUi(&fixed);
    QCOMPARE(Module1::choice("m", "e", "No", alternate.toStdString(), "Yes"), answer);
    // The global Ui is reset so that later tests do not get this fixed answer.
    kelvaro::setUi(nullptr);
  }
};

QTEST_MAIN(QuestionTest)
#include "test_question.moc"
