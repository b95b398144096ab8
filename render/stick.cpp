#include "render/stick.h"

#include <array>
#include <string>

#include "model/bondfind.h"
#include "model/designator.h"
#include "model/module1.h"
#include "model/ui.h"
#include "model/viewcoords.h"
#include "render/bonddraw.h"
#include "render/frame.h"
#include "render/palette.h"
#include "render/projection.h"

namespace Module1 {

namespace {

// Keeps the user's first bond instruction, the instruction count and the selection count, and
// puts them back however the preview ends.
class Borrowed {
 public:
  Borrowed() : nc_(nc), latom_(latom) {
    for (Int j = 1; j <= 9; ++j) row_[static_cast<std::size_t>(j)] = c(1, j);
  }
  ~Borrowed() {
    for (Int j = 1; j <= 9; ++j) c(1, j) = row_[static_cast<std::size_t>(j)];
    nc = nc_;
    latom = latom_;
  }
  Borrowed(const Borrowed&) = delete;
  Borrowed& operator=(const Borrowed&) = delete;

 private:
  Int nc_, latom_;
  std::array<float, 10> row_{};
};

// The preview's one instruction: every atom to every atom, 0.9 to 1.7 Å, one line in colour 4.
constexpr std::array<float, 9> previewBonds = {1, 0, 1, 0, 1.7f, 0.9f, 0.01f, 1, 4};
// The cell vectors are drawn 0.01 of each edge's length in fractions, so a^2 / 100 Å long.
constexpr double cellVectorShare = 0.01;

}  // namespace

void stick(kelvaro::Surface& g) {
  clearToWhite(g);
  const kelvaro::OrientOptions options = kelvaro::ui().orientOptions();

  istereo = 1;
  stereo = 1;
  view = 0;
  plainFrame();

  const Borrowed borrowed;
  nc = 1;
  for (Int j = 1; j <= 9; ++j) c(1, j) = previewBonds[static_cast<std::size_t>(j - 1)];
  c(1, 2) = static_cast<float>(natom);
  c(1, 4) = static_cast<float>(natom);

  // The cell vectors need four rows past the selection; without room they are left out.
  const bool cellVectors = options.cellVectors && latom + 4 <= maxSelected;
  if (cellVectors) {
    for (Int m = 1; m <= 3; ++m) {
      for (Int r = 1; r <= 4; ++r) atoms(m, latom + r) = orgn(m);
      atoms(m, latom + 1 + m) = static_cast<float>(orgn(m) + a(m) * cellVectorShare);
    }
    latom += 4;
  }
  cartesian(0);
  scale(g);

  if (cellVectors) {
    latom -= 4;
    for (Int m = 2; m <= 4; ++m) {
      g.drawText(std::string(1, static_cast<char>(95 + m)), catom(catomPixelX, latom + m),
                 catom(catomPixelY, latom + m));
      g.drawLine(catom(catomPixelX, latom + 1), catom(catomPixelY, latom + 1),
                 catom(catomPixelX, latom + m), catom(catomPixelY, latom + m));
    }
  }
  if (options.labels) {
    const double th = g.textHeight();
    for (Int i = 1; i <= latom; ++i) {
      const Int n = atomlist(catomid(i));
      const std::string name = (n >= 0 && n <= maxAtoms) ? chem(n) : std::string();
      g.drawText(name, catom(catomPixelX, i) - g.textWidth(name) * 0.5,
                 catom(catomPixelY, i) + th / 3);
    }
  }

  findbonds();
  for (Int m = 1; m <= nbonds; ++m) drawbond(m, g, nullptr);
}

}  // namespace Module1
