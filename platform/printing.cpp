/*
 * Saves page and printer choices as one text of key=value parts joined by ';', and reads such a
 * text back onto a QPrinter, skipping any part that is missing, malformed or names something
 * unavailable. QtOutput connects the core to Qt: it makes pictures, runs the page-setup, print and
 * picture-file dialogs through an OutputDialogs, and wraps a started QPrinter in a print job. Both
 * dialog paths apply the stored text before the dialog opens, so the dialog starts from the last
 * choice.
 */
#include "platform/printing.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <QUrl>

#include <cmath>
#include <map>

#include "platform/filedialogs.h"
#include "platform/picture.h"
#include "platform/qpainter_surface.h"

namespace kelvaro {

namespace {

// Indexed by the integer value of QPageLayout::Unit (Millimeter 0, Point 1, Inch 2, Pica 3, Didot
// 4, Cicero 5); both writing and reading depend on this order.
constexpr const char* unitNames[] = {"mm", "pt", "in", "pc", "dd", "cc"};

// Percent-encoding keeps ';', '=' and ',' out of a printer or page name, so the splitting in
// applyPrinterSettings cannot cut it apart.
QString encode(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }
QString decode(const QString& value) { return QUrl::fromPercentEncoding(value.toLatin1()); }

// Rejects text that is not a number as well as infinities and NaN, such as "1e999" or "nan".
std::optional<double> number(const QString& text) {
  bool ok = false;
  const double v = text.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A linear search over every standard size. Custom is never returned, so a custom page is restored
// from "size" instead.
std::optional<QPageSize::PageSizeId> sizeIdOf(const QString& key) {
  for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
    const auto sizeId = static_cast<QPageSize::PageSizeId>(id);
    if (sizeId != QPageSize::Custom && QPageSize::key(sizeId) == key) return sizeId;
  }
  return std::nullopt;
}

}  // namespace

std::string printerSettings(const QPrinter& printer) {
  const QPageLayout layout = printer.pageLayout();
  const QPageSize size = layout.pageSize();
  // An invalid page size is written as QSizeF's (-1,-1); applyPrinterSettings rejects that because
  // it is not positive.
  const QSizeF points = size.definitionSize().isValid() ? size.size(QPageSize::Point) : QSizeF();
  const QMarginsF m = layout.margins(QPageLayout::Point);
  const int unit = static_cast<int>(layout.units());
  QStringList parts;
  parts << "printer=" + encode(printer.printerName());
  parts << "page=" + encode(size.id() == QPageSize::Custom ? QString() : size.key());
  // Ten significant digits: A4's width in points is written as 595.2755906.
  parts << QString("size=%1,%2").arg(points.width(), 0, 'g', 10).arg(points.height(), 0, 'g', 10);
  parts << QString("orientation=") +
               (layout.orientation() == QPageLayout::Landscape ? "landscape" : "portrait");
  parts << QString("margins=%1,%2,%3,%4")
               .arg(m.left(), 0, 'g', 10)
               .arg(m.top(), 0, 'g', 10)
               .arg(m.right(), 0, 'g', 10)
               .arg(m.bottom(), 0, 'g', 10);
  // An out-of-range unit is written as "pt".
  parts << QString("units=") + (unit >= 0 && unit < 6 ? unitNames[unit] : "pt");
  return parts.join(';').toStdString();
}

void applyPrinterSettings(QPrinter& printer, const std::string& settings) {
  std::map<QString, QString> values;
  // A part needs a non-empty key before '='. When a key repeats, the last value wins.
  for (const QString& part : QString::fromStdString(settings).split(';', Qt::SkipEmptyParts)) {
    const qsizetype eq = part.indexOf('=');
    if (eq > 0) values[part.left(eq).trimmed()] = part.mid(eq + 1).trimmed();
  }

  if (auto it = values.find("printer"); it != values.end()) {
    const QString name = decode(it->second);
    // A saved printer that is no longer installed leaves the printer the dialog would choose.
    if (!name.isEmpty() && QPrinterInfo::availablePrinterNames().contains(name))
      printer.setPrinterName(name);
  }

  QPageLayout layout = printer.pageLayout();
  // "size" is read only when a "page" entry exists but names no standard size. A text with no
  // "page" entry keeps the printer's current size.
  if (auto it = values.find("page"); it != values.end()) {
    if (auto id = sizeIdOf(decode(it->second))) {
      layout.setPageSize(QPageSize(*id));
    } else if (auto s = values.find("size"); s != values.end()) {
      const QStringList wh = s->second.split(',');
      if (wh.size() == 2) {
        const auto w = number(wh[0]), h = number(wh[1]);
        if (w && h && *w > 0 && *h > 0)
          layout.setPageSize(QPageSize(QSizeF(*w, *h), QPageSize::Point));
      }
    }
  }
  // Any other orientation value is ignored.
  if (auto it = values.find("orientation"); it != values.end()) {
    if (it->second == "landscape") layout.setOrientation(QPageLayout::Landscape);
    if (it->second == "portrait") layout.setOrientation(QPageLayout::Portrait);
  }
  // Units are set before the margins, because the margins are converted into the layout's units.
  if (auto it = values.find("units"); it != values.end()) {
    for (int u = 0; u < 6; ++u)
      if (it->second == unitNames[u]) layout.setUnits(static_cast<QPageLayout::Unit>(u));
  }
  if (auto it = values.find("margins"); it != values.end()) {
    const QStringList m = it->second.split(',');
    if (m.size() == 4) {
      const auto l = number(m[0]), t = number(m[1]), r = number(m[2]), b = number(m[3]);
      if (l && t && r && b && *l >= 0 && *t >= 0 && *r >= 0 && *b >= 0) {
        // Margins are kept in points; the layout holds them in its own units.
        const QPageLayout inPoints(layout.pageSize(), layout.orientation(),
                                   QMarginsF(*l, *t, *r, *b), QPageLayout::Point);
        layout.setMargins(inPoints.margins(layout.units()));
      }
    }
  }
  // A layout the printer refuses (margins outside its limits) keeps at least size and orientation.
  if (!printer.setPageLayout(layout)) {
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
  }
}

// The dialog edits `printer` in place; true only when the user accepts.
bool OutputDialogs::pageSetup(QPrinter& printer) {
  QPageSetupDialog dialog(&printer);
  return dialog.exec() == QDialog::Accepted;
}

bool OutputDialogs::print(QPrinter& printer) {
  QPrintDialog dialog(&printer);
  return dialog.exec() == QDialog::Accepted;
}

std::optional<std::string> OutputDialogs::pictureFile(const std::string& defaultName) {
  // Opened where the last file was read or written, never where Qt's own dialogs went last; a
  // name typed without ".png" still names a PNG file.
  return saveFileDialog({QStringLiteral("PNG image"), {QStringLiteral("png")}}, defaultName);
}

// ---- The core's output on Qt ----

namespace {

// A QPrinter job drawn through one QPainter; the surface measures in printer dots or in points.
class QtPrintJob : public PrintJob {
 public:
  // If the painter cannot begin, surface_ stays null and started() reports the failure.
  QtPrintJob(std::unique_ptr<QPrinter> printer, PageUnits units) : printer_(std::move(printer)) {
    if (!painter_.begin(printer_.get())) return;
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    int w = painter_.device()->width(), h = painter_.device()->height();
    // In points, the painter is scaled by dots per point, so one unit is one point: at 1200 dpi
    // the scale is 1200/72, about 16.67. The page size is the page rect in points, truncated to
    // whole points.
    if (units == PageUnits::Points) {
      const double dots = printer_->resolution() / 72.0;
      painter_.scale(dots, dots);
      const QRectF page = printer_->pageRect(QPrinter::Point);
      w = static_cast<int>(page.width());
      h = static_cast<int>(page.height());
    }
    surface_ = std::make_unique<QPainterSurface>(painter_, w, h);
  }
  // The surface was built on painter_, so it is released before the painter ends.
  ~QtPrintJob() override {
    surface_.reset();
    if (painter_.isActive()) painter_.end();
  }
  bool started() const { return surface_ != nullptr; }
  // Only valid after started() returned true.
  Surface& page() override { return *surface_; }
  void newPage() override {
    surface_->flush();  // lines still batched belong to this page
    printer_->newPage();
  }
  // A painter that fails to end means the pages did not reach the printer.
  bool finish(std::string& error) override {
    surface_.reset();
    if (painter_.end()) return true;
    error = "The printer did not take the pages.";
    return false;
  }

 private:
  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  std::unique_ptr<QPainterSurface> surface_;
};

}  // namespace

// Without dialogs of its own, the output uses the member own_.
QtOutput::QtOutput(OutputDialogs* dialogs) : dialogs_(dialogs != nullptr ? dialogs : &own_) {}

std::unique_ptr<Picture> QtOutput::newPicture(int width, int height) {
  return QtPicture::make(width, height);
}

std::optional<std::string> QtOutput::choosePictureFile(const std::string& defaultName) {
  return dialogs_->pictureFile(defaultName);
}

// With empty settings, the dialog starts from the printer's defaults. The new settings are
// returned only when the dialog is accepted.
std::optional<std::string> QtOutput::pageSetup(const std::string& settings) {
  QPrinter printer(QPrinter::HighResolution);
  if (!settings.empty()) applyPrinterSettings(printer, settings);
  if (!dialogs_->pageSetup(printer)) return std::nullopt;
  return printerSettings(printer);
}

PrintStart QtOutput::startPrint(const std::string& settings, PageUnits units) {
  // Pictures print at the printer's own full resolution.
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!settings.empty()) applyPrinterSettings(*printer, settings);
  // A cancelled dialog returns an empty result without a message; a printer that cannot be started
  // returns the message instead.
  if (!dialogs_->print(*printer)) return {};
  auto job = std::make_unique<QtPrintJob>(std::move(printer), units);
  if (!job->started()) return {nullptr, "The printer could not be started."};
  return {std::move(job), ""};
}

}  // namespace kelvaro
