#pragma once
// A rectangle control: a filled shape with a border, used as a colour swatch by the Atom Styles
// dialog and the bond instruction editor.

#include <QColor>
#include <QWidget>

class QRadioButton;

namespace kelvaro {

class Rectangle : public QWidget {
  Q_OBJECT
 public:
  /// A white rectangle with a black border `borderWidth` pixels wide; `cornerSize` is the
  /// diameter of its rounded corners (0 for square ones).
  explicit Rectangle(QWidget* parent, int borderWidth = 1, int cornerSize = 0);

  QColor fillColor() const { return fill_; }
  void setFillColor(const QColor& color);
  QColor borderColor() const { return border_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fill_{Qt::white};
  QColor border_{Qt::black};
  int borderWidth_;
  int cornerSize_;
};

/// Fills swatches 1..9 with entries 1..9 of the colour table (entry 0 of the array is unused).
void fillSwatches(Rectangle* const (&swatches)[10]);

/// The captionless button of colour `colour` (1..9), named RadioButton<colour + 4>, in 12-pixel
/// type, 20 x 20 at `topLeft` of `box`.
QRadioButton* colourButton(QWidget* box, int colour, QPoint topLeft);

}  // namespace kelvaro
