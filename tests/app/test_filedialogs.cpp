// The file dialogs open in the folder of the last file that was read or written through one of
// them: a choice that failed (a folder that cannot be written, a file that is no structure) does
// not send the next dialog there.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "files/structurefile.h"
#include "model/module1.h"
#include "model/shell.h"
#include "platform/filedialogs.h"
#include "platform/printing.h"
#include "platform/qtui.h"
#include "support/recording_qtui.h"

namespace {

// Answers the next file dialog as a user would: notes the folder it opened in, looks into the
// folder `browse` when one is given, then chooses `path`, or cancels when `path` is empty.
void answerNextDialog(QString& openedIn, const QString& path, const QString& browse = {}) {
  openedIn.clear();
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, &openedIn, path, browse] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    timer->stop();
    timer->deleteLater();
    openedIn = dialog->directory().absolutePath();
    if (!browse.isEmpty()) dialog->setDirectory(browse);
    if (path.isEmpty()) {
      dialog->reject();
    } else {
      // Typed, not selected: the dialog does not go to the folder and list it first.
      // Typed into the name field, which a user clicks into first: the file the dialog had
      // selected in its list is no longer chosen.
      if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        QApplication::setActiveWindow(dialog);
        name->setFocus();
        name->setText(path);
      }
      static_cast<QDialog*>(dialog)->accept();  // as the Save or Open button does
    }
  });
  timer->start();
}

QString canonical(const QString& folder) { return QDir(folder).canonicalPath(); }

}  // namespace

class FileDialogsTest : public QObject {
  Q_OBJECT
  kelvaro::test::RecordingQtUi ui{
      {QStringLiteral("text"), {QStringLiteral("zrv"), QStringLiteral("txt")}}};
  QTemporaryDir saved, other;

 private slots:
  void initTestCase() {
    QVERIFY(saved.isValid() && other.isValid());
    kelvaro::setUi(&ui);
  }
  void cleanupTestCase() { kelvaro::setUi(nullptr); }

  void aFailedChoiceIsNotRemembered() {
    // A folder gone since (or one that cannot be written): the save fails.
    const QString unwritable = other.filePath(QStringLiteral("gone/MyZORVEL.zrv"));
    Module1::reset();
    Module1::open(std::string(KELVARO_TEST_DATA) + "/shell_two_atoms.zrv");
    QVERIFY(ui.shown.empty());
    QString openedIn;

    // A save that worked: the next dialog opens in its folder.
    answerNextDialog(openedIn, saved.filePath("first.zrv"));
    Module1::save();
    QCOMPARE(canonical(openedIn), canonical(KELVARO_TEST_DATA));  // where the load came from
    QVERIFY(QFile::exists(saved.filePath("first.zrv")));
    QVERIFY(ui.shown.empty());

    // A save into a folder that cannot take it fails and is said so.
    answerNextDialog(openedIn, unwritable);
    Module1::save();
    QCOMPARE(canonical(openedIn), canonical(saved.path()));
    QCOMPARE(ui.shown.size(), std::size_t(1));

    // A file that is no structure is refused: its folder is not remembered either.
    const QString notStructure = other.filePath("notes.txt");
    QFile f(notStructure);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("shopping list\nmilk\n");
    f.close();
    answerNextDialog(openedIn, notStructure);
    Module1::open(ui.chooseOpenFile().value_or(std::string()));
    QCOMPARE(canonical(openedIn), canonical(saved.path()));
    QCOMPARE(ui.shown.size(), std::size_t(2));

    // Every dialog still opens where the last save went, the structure's and the picture's, also
    // after a look into another folder that ended in Cancel.
    answerNextDialog(openedIn, QString(), other.path());
    QVERIFY(!ui.chooseOpenFile());
    QCOMPARE(canonical(openedIn), canonical(saved.path()));
    answerNextDialog(openedIn, QString());
    kelvaro::OutputDialogs dialogs;
    QVERIFY(!dialogs.pictureFile("ZORVELimage.png"));
    QCOMPARE(canonical(openedIn), canonical(saved.path()));

    // A structure read from another folder moves the next dialog there.
    QVERIFY(QFile::copy(saved.filePath("first.zrv"), other.filePath("second.zrv")));
    answerNextDialog(openedIn, other.filePath("second.zrv"));
    Module1::open(ui.chooseOpenFile().value_or(std::string()));
    QCOMPARE(ui.shown.size(), std::size_t(2));
    answerNextDialog(openedIn, QString());
    QVERIFY(!ui.chooseOpenFile());
    QCOMPARE(canonical(openedIn), canonical(other.path()));
  }

  void aNameTypedWithoutExtensionIsSavedAsAStructureFile() {
    Module1::reset();
    Module1::open(std::string(KELVARO_TEST_DATA) + "/shell_two_atoms.zrv");
    QString openedIn;
    // Typed bare, the name takes the first extension of the type; one the type knows stays.
    const struct {
      const char* typed;
      const char* written;
    } cases[] = {{"water", "water.zrv"}, {"ice.txt", "ice.txt"}, {"snow.zrv", "snow.zrv"}};
    for (const auto& c : cases) {
      answerNextDialog(openedIn, saved.filePath(c.typed));
      Module1::save();
      QVERIFY2(QFile::exists(saved.filePath(c.written)), c.written);
      QCOMPARE(QString::fromStdString(Module1::filename), QString(c.written));
    }
    QVERIFY(!QFile::exists(saved.filePath("water")));
    // The file written reads back as the structure.
    Module1::reset();
    Module1::open(saved.filePath("water.zrv").toStdString());
    QCOMPARE(Module1::natom, Module1::Int(2));
  }
};

QTEST_MAIN(FileDialogsTest)
#include "test_filedialogs.moc"
