/*
 * Builds the Adjust window and moves drawing factors between its controls and Module1. The
 * ellipsoid, overall and hydrogen scale fields and the stereo rotation field are filled by
 * showFields on opening and written back by storeFields on Adjust or Close. The line thickness and
 * saving-size radio sets and the graph-size popup write the model as soon as they change.
 * Event_Opening places the window, closes several other dialogs and selects the controls that
 * match the model with signals blocked, so setting them writes nothing back. Default restores
 * every factor except pf and iw, then redraws.
 */
#include "windows/plot/WindowAdjust.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cfloat>
#include <cmath>

#include "model/module1.h"
#include "model/scales.h"
#include "model/shell.h"
#include "model/text.h"
#include "platform/guard.h"
#include "render/export.h"
#include "windows/common/controls.h"
#include "windows/common/mainwindow.h"
#include "windows/plot/WindowGraph.h"
#include "windows/plot/WindowKey.h"

using kelvaro::KWindow;
using kelvaro::makeButton;
using kelvaro::makeGroupBox;
using kelvaro::makeLabel;
using kelvaro::makeRadioButton;
using kelvaro::makeTextField;
using kelvaro::Slot;

namespace {

// Indexed by button id in the line-thickness set: ids 0 to 4 are 1/2, 1, 3/2, 2 and 3.
constexpr float lineValues[5] = {0.5f, 1.0f, 1.5f, 2.0f, 3.0f};
// Indexed by button id in the saving-size set: ids 0 to 5 are 1/2, 1, 2, 3, 4 and 5.
constexpr float sizeValues[6] = {0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f};

// A field read leniently; a value beyond the range of a Single reads as nothing.
float readField(const QLineEdit* field) {
  return kelvaro::valSingle(field->text().toStdString(), kelvaro::PastSingle::zero);
}

// Only a positive value is kept; zero, a negative value and NaN (which fails the comparison) all
// give the default, so "-0.5" or "abc" restores it.
float factorOrDefault(float value, float dflt) { return value > 0 ? value : dflt; }

QString probabilityTable() {
  QString text = "Enclosed probability         Scale factor";
  // One line per probabilityScales row under the heading, with fixed space padding so the two
  // values sit under their column titles.
  for (const auto& r : Module1::probabilityScales)
    text += "\n" + QString(12, ' ') + r.probability + QString(25, ' ') + r.scale;
  return text;
}

}  // namespace

WindowAdjust::WindowAdjust() {
  setDesign("Adjust", 400, 550, true, true, true);
  setMinimumSize(64, 64);
}

QRadioButton* WindowAdjust::member(QButtonGroup* set, int index) const {
  // Returns the member with that id; ids are given in creation order by radioSet.
  return qobject_cast<QRadioButton*>(set->button(index));
}

void WindowAdjust::CreateControls() {
  auto bold = [](QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
  };
  auto small = [](QWidget* w) {
    QFont f = w->font();
    f.setPixelSize(10);
    w->setFont(f);
  };

  StaticText2 = makeLabel(this, "StaticText2", probabilityTable(), {19, 34, 279, 162});
  StaticText5 = makeLabel(this, "StaticText5", "Ellipsoid scale factor", {19, 10, 147, 20});
  bold(StaticText5);
  StaticText6 = makeLabel(this, "StaticText6", "Overall scale factor", {19, 198, 135, 20});
  bold(StaticText6);
  TextField1 = makeTextField(this, "TextField1", {170, 10, 100, 22});
  TextField2 = makeTextField(this, "TextField2", {170, 196, 100, 22});
  PushButton1 = makeButton(this, "PushButton1", "Adjust", {311, 27, 69, 20});
  PushButton2 = makeButton(this, "PushButton2", "Default", {311, 67, 69, 20});
  StaticText1 = makeLabel(this, "StaticText1", "1.5382\n0.85\n1.0\n1", {319, 91, 50, 62},
                          Qt::AlignHCenter | Qt::AlignTop);
  small(StaticText1);
  StaticText3 = makeLabel(this, "StaticText3",
                          "1.0 scales atom centers to page edges so 0.85 is usually a good choice.",
                          {19, 220, 373, 20});
  small(StaticText3);
  PushButton3 = makeButton(this, "PushButton3", "Close", {310, 169, 69, 20});
  StaticText8 = makeLabel(this, "StaticText8", "Hydrogen scale factor", {19, 247, 152, 20});
  bold(StaticText8);
  TextField4 = makeTextField(this, "TextField4", {170, 245, 100, 22});
  StaticText9 =
      makeLabel(this, "StaticText9",
                "Option to display atoms whose names start with H using an additional "
                "multiplicative scale factor, e.g., use 0.5 to draw small hydrogen atoms.",
                {19, 270, 373, 29});
  StaticText9->setWordWrap(true);
  small(StaticText9);
  StaticText10 = makeLabel(this, "StaticText10", "Increase value if lines appear too thin.",
                           {20, 419, 360, 14});
  small(StaticText10);
  TextField5 = makeTextField(this, "TextField5", {212, 305, 60, 22});
  StaticText11 =
      makeLabel(this, "StaticText11", QString::fromUtf8("Stereo rotation (\u00B1degrees)"),
                {20, 305, 189, 20});
  bold(StaticText11);
  StaticText12 =
      makeLabel(this, "StaticText12", "Larger values will make the stereo view more pronounced.",
                {20, 330, 360, 14});
  small(StaticText12);

  // A radio set in a group box with its greyed "default" label under the default member.
  // Positions inside the box are window positions less the box's corner.
  struct Member {
    const char* caption;
    int left, width;
  };
  // Builds a group box at window x 9, puts the greyed "default" label and the members inside it at
  // window positions less 9, and gives the members ids 0, 1, ... in list order, which index
  // lineValues and sizeValues. The box is bold and its children inherit its font, so each member
  // is set back to normal weight.
  auto radioSet = [this, bold](const char* boxName, const char* caption, int top,
                               const char* setName, std::initializer_list<Member> members,
                               const char* labelName, int labelLeft, QGroupBox*& box,
                               QLabel*& defaultLabel) {
    box = makeGroupBox(this, boxName, caption, {9, top, 257, 64});
    bold(box);
    defaultLabel =
        makeLabel(box, labelName, "default", {labelLeft - 9, 44, 59, 20}, Qt::AlignCenter);
    defaultLabel->setEnabled(false);
    auto* set = new QButtonGroup(this);
    set->setObjectName(setName);
    int i = 0;
    for (const Member& m : members) {
      const QByteArray name = QString("%1_%2").arg(setName).arg(i).toLatin1();
      auto* r = makeRadioButton(box, name.constData(), m.caption, {m.left - 9, 24, m.width, 20});
      QFont f = r->font();
      f.setBold(false);
      r->setFont(f);
      set->addButton(r, i++);
    }
    return set;
  };
  RadioButton1 =
      radioSet("GroupBox1", "Line thickness", 354, "RadioButton1",
               {{"1/2", 15, 48}, {"1", 73, 35}, {"3/2", 118, 48}, {"2", 176, 35}, {"3", 220, 35}},
               "Label1", 53, GroupBox1, Label1);
  // Id 1 is the "1" member, lineValues[1] = 1.0.
  member(RadioButton1, 1)->setChecked(true);

  Label2 = makeLabel(this, "Label2", "Graph window size", {21, 445, 142, 20});
  bold(Label2);
  Label2->setEnabled(false);
  PopupMenu1 = new QComboBox(this);
  PopupMenu1->setObjectName("PopupMenu1");
  PopupMenu1->setGeometry(162, 444, 150, 20);
  // The popup starts at index 1; Event_Opening replaces that with Module1::iw when iw is in range.
  for (int k = 0; k < kelvaro::plotWindowSizeChoices; ++k)
    PopupMenu1->addItem(kelvaro::plotWindowSizeLabel(k));
  PopupMenu1->setCurrentIndex(1);

  RadioButton4 = radioSet("GroupBox4", "Saving size times window size", 476, "RadioButton4",
                          {{"1/2", 15, 43},
                           {"1", 60, 43},
                           {"2", 100, 43},
                           {"3", 140, 43},
                           {"4", 180, 43},
                           {"5", 220, 43}},
                          "Label8", 159, GroupBox4, Label8);
  // Id 4 is the "4" member, sizeValues[4] = 4.0.
  member(RadioButton4, 4)->setChecked(true);

  setTabOrder(TextField1, PushButton1);
  setTabOrder(PushButton1, PushButton2);
  setTabOrder(PushButton2, PushButton3);
  setTabOrder(PushButton3, TextField2);
  setTabOrder(TextField2, TextField4);
  setTabOrder(TextField4, TextField5);
  // The chain enters the line set at its first member and leaves from its last member to the
  // popup.
  setTabOrder(TextField5, member(RadioButton1, 0));
  setTabOrder(member(RadioButton1, 4), PopupMenu1);
  setTabOrder(PopupMenu1, member(RadioButton4, 0));

  // The design's values are in place before the handlers are attached, so they raise nothing.
  KWindow::connectPressed(PushButton1, [this] { PushButton1_Pressed(); });
  KWindow::connectPressed(PushButton2, [this] { PushButton2_Pressed(); });
  KWindow::connectPressed(PushButton3, [this] { PushButton3_Pressed(); });
  // Close is the default button, so Return stores the fields, redraws and closes.
  PushButton3->setDefault(true);
  // idToggled fires both for the member being unchecked and for the one being checked; the on test
  // keeps only the newly checked id, so each change is handled once.
  connect(RadioButton1, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (on) kelvaro::guarded([&] { RadioButton1_ValueChanged(id); });
  });
  connect(RadioButton4, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (on) kelvaro::guarded([&] { RadioButton4_ValueChanged(id); });
  });
  connect(PopupMenu1, &QComboBox::currentIndexChanged, this,
          [this] { kelvaro::guarded([&] { PopupMenu1_SelectionChanged(); }); });
}

void WindowAdjust::Event_Opening() {
  showFields();
  Module1::adjustopen = true;

  // Beside the plot window, else beside the key window (level with the main window), else
  // beside the main window.
  QWidget& main = kelvaro::mainWindow();
  // Each flag is paired with a live() check, so a flag left set with no window behind it falls
  // through to the next neighbour.
  if (Module1::graphopen && WindowGraph::live() != nullptr) {
    kelvaro::placeBeside(*this, *WindowGraph::live(), 0);
  } else if (Module1::keyopen && WindowKey::live() != nullptr) {
    kelvaro::placeBeside(*this, *WindowKey::live(), 0);
    move(x(), main.frameGeometry().top());
  } else {
    kelvaro::placeBeside(*this, main, 0);
  }

  // Each flag is tested at its turn: an earlier closing may have closed a later dialog already.
  const std::pair<bool*, Slot> closes[] = {
      {&Module1::chooseopen, Slot::Choose}, {&Module1::kindopen, Slot::Kind},
      {&Module1::bondopen, Slot::Bond},     {&Module1::dihedralopen, Slot::Dihedral},
      {&Module1::ORGTARopen, Slot::ORGTAR}, {&Module1::ORGopen, Slot::ORG}};
  for (const auto& [flag, slotToClose] : closes)
    if (*flag) kelvaro::closeWindow(slotToClose);

  // Programmatic selections raise no handlers: the model already holds these values.
  const QSignalBlocker blockPopup(PopupMenu1);
  // An iw outside the popup's range leaves the current index unchanged.
  if (Module1::iw >= 0 && Module1::iw < PopupMenu1->count())
    PopupMenu1->setCurrentIndex(static_cast<int>(Module1::iw));
  selectMember(RadioButton1, lineValues, 5, Module1::scal3);
  selectMember(RadioButton4, sizeValues, 6, Module1::pf);
}

void WindowAdjust::Event_Closing() { Module1::adjustopen = false; }

// Exclusivity is turned off so that every member can be unchecked; the comparison is exact float
// equality, so a scal3 of 1.25 checks no member. The set and each button are blocked, so no
// handler runs, and exclusivity is turned back on at the end.
void WindowAdjust::selectMember(QButtonGroup* set, const float* values, int count, float value) {
  const QSignalBlocker block(set);
  // A factor no member stands for (one read from a structure file) shows no member at all.
  set->setExclusive(false);
  for (int i = 0; i < count; ++i) {
    QAbstractButton* b = set->button(i);
    const QSignalBlocker blockButton(b);
    b->setChecked(values[i] == value);
  }
  set->setExclusive(true);
}

void WindowAdjust::showFields() {
  TextField1->setText(QString::fromStdString(kelvaro::plain(Module1::scal2)));
  TextField2->setText(QString::fromStdString(kelvaro::plain(Module1::scal0)));
  TextField4->setText(QString::fromStdString(kelvaro::plain(Module1::scal4)));
  TextField5->setText(QString::fromStdString(kelvaro::plain(Module1::stereorotation)));
}

void WindowAdjust::storeFields() {
  // A blank or non-numeric field reads as 0 and so stores the default; for example, an empty
  // ellipsoid field gives defaultEllipsoidScale.
  Module1::scal2 = factorOrDefault(readField(TextField1), Module1::defaultEllipsoidScale);
  Module1::scal0 = factorOrDefault(readField(TextField2), Module1::defaultOverallScale);
  Module1::scal4 = factorOrDefault(readField(TextField4), Module1::defaultHydrogenScale);
  const float stereo = readField(TextField5);
  // Unlike the scale factors, only exactly 0 falls back to the default; a negative rotation such
  // as -3 is stored as typed.
  Module1::stereorotation = stereo == 0 ? Module1::defaultStereoRotation : stereo;
}

void WindowAdjust::PushButton1_Pressed() {
  storeFields();
  // Adjust stores the fields and redraws but leaves the window open.
  Module1::redrawOpenViews();
}

void WindowAdjust::PushButton2_Pressed() {
  Module1::scal2 = Module1::defaultEllipsoidScale;
  Module1::scal0 = Module1::defaultOverallScale;
  Module1::scal4 = Module1::defaultHydrogenScale;
  Module1::scal3 = Module1::defaultLineScale;
  Module1::stereorotation = Module1::defaultStereoRotation;
  showFields();
  // Default also resets the line thickness, so the radio set is reselected here; showFields covers
  // only the four text fields.
  selectMember(RadioButton1, lineValues, 5, Module1::scal3);
  Module1::redrawOpenViews();
}

void WindowAdjust::PushButton3_Pressed() {
  storeFields();
  Module1::redrawOpenViews();
  close();
}

void WindowAdjust::RadioButton1_ValueChanged(int index) {
  // The range check keeps the index inside lineValues' five entries.
  if (index < 0 || index >= 5) return;
  Module1::scal3 = lineValues[index];
  Module1::redrawOpenViews();
}

void WindowAdjust::PopupMenu1_SelectionChanged() {
  Module1::iw = PopupMenu1->currentIndex();
  // The index is always stored, but the graph is resized only while the graph window is open.
  if (Module1::graphopen) Module1::graphsize();
}

void WindowAdjust::RadioButton4_ValueChanged(int index) {
  // The range check keeps the index inside sizeValues' six entries; unlike line thickness, a new
  // pf triggers no redraw.
  if (index < 0 || index >= 6) return;
  Module1::pf = sizeValues[index];
}
