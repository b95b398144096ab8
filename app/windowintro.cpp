/*
 * Builds the intro window, which is also the About window, and Module1::about, which fills in its
 * texts. CreateControls lays out the picture canvas, the title, the summary label, OK and Quit, a
 * keyboard hint that shows only while the window is active, and the version and credit labels.
 * Event_Opening centres the window over the main window. OK and closing both make the main window
 * visible, so the program never keeps running with no window, and Quit ends the program.
 */
#include "app/windowintro.h"

#include <QLabel>
#include <QPainter>

#include "app/window1.h"
#include "model/module1.h"
#include "model/shell.h"
#include "platform/appearance.h"
#include "platform/widgettext.h"
#include "windows/common/controls.h"
#include "windows/common/pictures.h"

using kelvaro::makeButton;
using kelvaro::makeLabel;

namespace {
// Font sizes are those of the window design, where a point is a pixel.
QLabel* sized(QLabel* label, int pixelSize) {
  // A pixel size is used, not a point size, so the text keeps its design size whatever the
  // screen's resolution.
  QFont f = label->font();
  f.setPixelSize(pixelSize);
  label->setFont(f);
  return label;
}
}  // namespace

void WindowIntro::CreateControls() {
  setObjectName(QStringLiteral("WindowIntro"));
  setDesign(QStringLiteral("ZORVEL"), 450, 350, false, false, false);

  Canvas1 = new kelvaro::Canvas(this);
  Canvas1->setObjectName(QStringLiteral("Canvas1"));
  Canvas1->setGeometry(45, 15, 64, 64);
  Canvas1->setFocusPolicy(Qt::NoFocus);
  Canvas1->setAttribute(Qt::WA_TranslucentBackground);
  // Scales the whole picture to fill the canvas and draws nothing when no picture is available.
  Canvas1->paint = [](QPainter& g) {
    const QPixmap picture = zorvel();
    if (picture.isNull()) return;
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawPixmap(QRect(0, 0, g.device()->width(), g.device()->height()), picture,
                 QRect(0, 0, picture.width(), picture.height()));
  };

  Label1 = makeLabel(this, "Label1", QString(), {125, 18, 199, 61}, Qt::AlignCenter);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Label1->setWordWrap(true);
  Label1->setText(QStringLiteral("Kelvaro\nA Crystallographic Plotting Program"));

  Label2 = makeLabel(this, "Label2", QString(), {20, 91, 410, 175}, kelvaro::textTopLeft);
  Label2->setWordWrap(true);

  PushButton1 = makeButton(this, "PushButton1", "OK", {299, 267, 70, 20});
  connectPressed(PushButton1, [this] { PushButton1_Pressed(); });
  PushButton1->setDefault(true);

  PushButton2 = makeButton(this, "PushButton2", "Quit", {383, 267, 50, 20});
  connectPressed(PushButton2, [this] { PushButton2_Pressed(); });

  // The hint stays hidden until Event_Activated shows it, and it hides again when the window loses
  // activation.
  Label7 = sized(makeLabel(this, "Label7", QString(), {273, 288, 120, 15}, Qt::AlignCenter), 10);
  Label7->setText(QStringLiteral("(keyboard = enter)"));
  Label7->setVisible(false);

  // Label3 receives the version lines from Module1::about.
  Label3 = sized(makeLabel(this, "Label3", QString(), {0, 309, 450, 38}, Qt::AlignCenter), 12);
  Label4 = sized(
      makeLabel(this, "Label4", QString(), {14, 267, 188, 20}, Qt::AlignRight | Qt::AlignVCenter),
      12);
}

void WindowIntro::Event_Opening() {
  // Centred horizontally on the main window (hidden at start-up, but placed), never left of 0.
  const QRect main = Window1::ref().frameGeometry();
  // For a main window at left 100 with width 800, left = 100 + 400 - 225 = 275. A main window at
  // left 0 narrower than 450 would give a negative value, which is clamped to 0.
  const int left = static_cast<int>(std::max(main.left() + main.width() * 0.5 - 450 * 0.5, 0.0));
  const int top = std::max(main.top() + (main.height() - 350) / 2, 0);
  move(left, top);
}

void WindowIntro::Event_Closing() {
  // Closed by its close box at start-up, the intro leaves the main window to show, as OK does;
  // otherwise the program would run on with no window and no way to quit.
  Window1& main = Window1::ref();
  // This only acts while the main window is still hidden. When the About window is closed later in
  // the run, the main window is already visible and nothing changes.
  if (!main.isVisible()) kelvaro::raiseWindow(main);
}

void WindowIntro::Event_Activated() { Label7->setVisible(true); }

void WindowIntro::Event_Deactivated() { Label7->setVisible(false); }

void WindowIntro::PushButton1_Pressed() {
  // The main window is raised before close, so Event_Closing then finds it visible and does
  // nothing more.
  kelvaro::raiseWindow(Window1::ref());
  close();
}

void WindowIntro::PushButton2_Pressed() { kelvaro::quitProgram(); }

namespace Module1 {

void about() {
  // These are set before the intro texts are built, and the update window reads them later for its
  // version check and its download address.
  version = versionText;
  websource = websourceAddress;
  const std::string summary = aboutSummary();
  WindowIntro& intro = WindowIntro::ref();
  intro.Label2->setText(kelvaro::toWidgetText(summary));
  intro.Label3->setText(kelvaro::toWidgetText(aboutVersionLines(kelvaro::isDarkMode())));
  // Whether opened at start-up or later as About, this same intro window is filled in again and
  // brought to the front.
  intro.bringToFront();
}

}  // namespace Module1
