/*
 * Builds the fixed help page on atom designator codes and runs. helpText joins a constant table of
 * lines into one string, and CreateControls shows that string in a wrapped label that cannot be
 * selected, with an OK button below it. Opening and closing the window set and clear
 * Module1::HelpADCopen, so other code can tell whether the page is showing.
 */
#include "app/windowhelpadc.h"

#include <QLabel>

#include "model/module1.h"
#include "platform/widgettext.h"
#include "windows/common/controls.h"

std::string WindowHelpADC::helpText() {
  // Adjacent string literals with no comma between them join into one entry, so each long sentence
  // stays a single help line.
  static const char* const lines[] = {
      "Individual atoms are referred to by a seven digit ATOM DESIGNATOR CODE:",
      "- The first digit(s) refer to the atoms in the order entered.",
      "- The last two digits refer to the symmetry equivalent positions in the order entered.",
      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one line of help, continued
      "- The middle three digits refer to translations along the abc directions, each digit "
      "referring to one axis direction. ",
      "   555 is no movement, ",
      "   655 is one unit cell translation along a, ",
      "   554 is minus one unit cell translation along c, and ",
      "   656 is one unit cell translation along both a and c.",
      "Thus 1256504 (think of this as 12 565 04) is the twelfth atom in the original atom list "
      "moved by the fourth symmetry element in the equivalent positions list, followed by "
      "translation of one unit cell along b.",
      "",
      "Sets of atoms are described by atom RUNS.",
      "For example, from 1 to 3 indicates 155501, 255501, 355501.",
      "For example, from 154501 to 365503 indicates",
      " 154501, 254501, 354501, 155501, 255501, 355501, 165501, 265501, 365501, ",
      " 154502, 254502, 354502, 155502, 255502, 355502, 165502, 265502, 365502, ",
      " 154503, 254503, 354503, 155503, 255503, 355503, 165503, 265503, 365503.",
  };
  // If Module1::CR is empty, a carriage return is used instead so that the lines still come out
  // separate.
  const std::string cr = Module1::CR.empty() ? std::string("\r") : Module1::CR;
  std::string text;
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    // A separator goes before every line except the first, so the text neither starts nor ends
    // with a line end. The empty entry produces two separators in a row, which shows as a blank
    // line before the runs section.
    if (i > 0) text += cr;
    text += lines[i];
  }
  return text;
}

void WindowHelpADC::CreateControls() {
  setObjectName(QStringLiteral("WindowHelpADC"));
  setDesign(QStringLiteral("Atom Designator Codes and Runs"), 600, 375, false, true, false);

  StaticText1 = kelvaro::makeLabel(this, "StaticText1", kelvaro::toWidgetText(helpText()),
                                   {25, 14, 555, 349}, kelvaro::textTopLeft);
  StaticText1->setWordWrap(true);
  StaticText1->setTextInteractionFlags(Qt::NoTextInteraction);

  // Below the text: with this desktop's fonts the text runs further down than the button's
  // place over the label's lower right part, where it would hide the last atom runs.
  PushButton1 = kelvaro::makeButton(this, "PushButton1", "OK", {480, 345, 69, 20});
  // A 12-pixel font keeps the button's caption inside its 20-pixel-high design box.
  QFont f = PushButton1->font();
  f.setPixelSize(12);
  PushButton1->setFont(f);
  connectPressed(PushButton1, [this] { PushButton1_Pressed(); });
  PushButton1->setDefault(true);
}

void WindowHelpADC::Event_Opening() { Module1::HelpADCopen = true; }

void WindowHelpADC::Event_Closing() { Module1::HelpADCopen = false; }

void WindowHelpADC::PushButton1_Pressed() { close(); }
