#pragma once
// What the plot window tests share: the shell started with its recording interface, the real
// plot, key and Adjust windows in place of the stand-ins, output dialogs that answer from a
// script and print to PDF, and a small structure with selected atoms and bonds.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <deque>
#include <map>
#include <optional>

#include "app/shell_fixture.h"
#include "files/structurefile.h"
#include "model/shell.h"
#include "platform/printing.h"
#include "windows/plot/WindowAdjust.h"
#include "windows/plot/WindowGraph.h"
#include "windows/plot/WindowKey.h"
#include "windows/plot/plotwindows.h"

namespace plottest {

/// The dialogs of printing and export: answers in turn (an empty queue answers "confirmed" and
/// the next PDF file), and a record of the settings each page setup started from.
class ScriptedDialogs : public kelvaro::OutputDialogs {
 public:
  QString folder;
  std::deque<bool> pageSetupAnswers;
  std::deque<bool> printAnswers;
  std::deque<std::optional<std::string>> fileAnswers;
  std::vector<std::string> pageSetupStartedFrom;
  std::vector<QString> pdfs;             // the files printed to, in turn
  bool landscapeOnSetup = false;         // the "user" turns the page in the page setup
  std::optional<QPageSize> pageOnSetup;  // the paper the "user" chooses in the page setup
  QString printTo;                       // a fixed PDF path instead of a new one per print
  int printDialogs = 0;

  bool pageSetup(QPrinter& printer) override {
    pageSetupStartedFrom.push_back(kelvaro::printerSettings(printer));
    const bool ok = take(pageSetupAnswers);
    if (ok && landscapeOnSetup) printer.setPageOrientation(QPageLayout::Landscape);
    if (ok && pageOnSetup) printer.setPageSize(*pageOnSetup);
    return ok;
  }
  bool print(QPrinter& printer) override {
    ++printDialogs;
    if (!take(printAnswers)) return false;
    const QString file =
        printTo.isEmpty() ? folder + QStringLiteral("/print%1.pdf").arg(pdfs.size() + 1) : printTo;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    pdfs.push_back(file);
    return true;
  }
  std::optional<std::string> pictureFile(const std::string& defaultName) override {
    proposed.push_back(defaultName);
    if (fileAnswers.empty()) return std::nullopt;
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
  }
  std::vector<std::string> proposed;

 private:
  static bool take(std::deque<bool>& answers) {
    if (answers.empty()) return true;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
};

inline std::string dataFile(const char* name) {
  return std::string(KELVARO_TEST_DATA) + "/" + name;
}

/// Pages of a PDF file written by Qt.
inline int pdfPages(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray pdf = f.readAll();
  return int(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

/// Share of pixels of an image that are not white.
inline double inkShare(const QImage& image) {
  qint64 ink = 0;
  const QImage im = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < im.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(im.constScanLine(y));
    for (int x = 0; x < im.width(); ++x)
      if (qRed(line[x]) < 240 || qGreen(line[x]) < 240 || qBlue(line[x]) < 240) ++ink;
  }
  return double(ink) / double(qint64(im.width()) * im.height());
}

/// Starts the shell with the real plot windows in place of the stand-ins, output through
/// `output`, the main window shown at a known place.
inline void start(shelltest::TestUi& ui, int& quits, kelvaro::QtOutput& output) {
  shelltest::startProgram(ui, quits);
  App::Event_Opening();
  kelvaro::installPlotWindows();
  kelvaro::setOutput(&output);
  Window1& main = Window1::ref();
  main.move(40, 30);
  main.show();
}

/// The small structure with ten selected atoms and two bond instructions.
inline void loadStructure() {
  Module1::closeallwindows();
  Module1::open(dataFile("plot_structure.zrv"));
}

/// Counts the paint events that reach the widgets it watches.
class PaintCounter : public QObject {
 public:
  void watch(QWidget* w) {
    w->installEventFilter(this);
    paints_[w] = 0;
  }
  void reset() {
    for (auto& entry : paints_) entry.second = 0;
  }
  int of(QWidget* w) const {
    const auto it = paints_.find(w);
    return it == paints_.end() ? -1 : it->second;
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints_[o];
    return false;
  }

 private:
  std::map<QObject*, int> paints_;
};

/// Lets pending resize and paint events arrive.
inline void settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

}  // namespace plottest
