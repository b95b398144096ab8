/*
 * Paints a rounded, bordered rectangle and builds the colour swatches and colour radio buttons
 * shared by dialogs that pick one of the table's nine colours.
 */
#include "windows/common/rectangle.h"

#include <QPainter>
#include <QRadioButton>

#include "model/module1.h"
#include "windows/common/controls.h"

namespace kelvaro {

Rectangle::Rectangle(QWidget* parent, int borderWidth, int cornerSize)
    : QWidget(parent), borderWidth_(borderWidth), cornerSize_(cornerSize) {}

void Rectangle::setFillColor(const QColor& color) {
  fill_ = color;
  // The fill is repainted on the next paint pass.
  update();
}

void Rectangle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(fill_);
  if (borderWidth_ > 0)
    p.setPen(QPen(border_, borderWidth_));
  else
    p.setPen(Qt::NoPen);
  // The pen stroke is centred on the path, so insetting by half the border width keeps it inside
  // the widget. Example: border 2 gives an inset of 1. The corner radius is half of `cornerSize_`.
  const double inset = borderWidth_ / 2.0;
  const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  p.drawRoundedRect(r, cornerSize_ / 2.0, cornerSize_ / 2.0);
}

void fillSwatches(Rectangle* const (&swatches)[10]) {
  for (int n = 1; n <= 9; ++n) {
    const Color c = Module1::kolor(n);
    swatches[n]->setFillColor(QColor(c.r, c.g, c.b));
  }
}

QRadioButton* colourButton(QWidget* box, int colour, QPoint topLeft) {
  // Colour 1 gives the name RadioButton5, and colour 9 gives RadioButton13.
  const QByteArray name = QStringLiteral("RadioButton%1").arg(colour + 4).toLatin1();
  QRadioButton* b =
      makeRadioButton(box, name.constData(), QString(), QRect(topLeft, QSize(20, 20)));
  QFont f = b->font();
  f.setPixelSize(12);
  b->setFont(f);
  return b;
}

}  // namespace kelvaro
