// Where a cylinder bond is cut, checked against the geometry of the picture: in perspective, a
// bond that leaves the nearer atom on its hidden side comes out from behind that atom's outline,
// that is, along the cone from the eye that touches the atom's drawn (scaled) ellipsoid.

#include <cmath>
#include <vector>

#include "model/viewcoords.h"
#include "render/bonddraw.h"
#include "render/projection.h"
#include "render_fixture.h"

namespace kelvaro::test {
namespace {

using namespace Module1;

// Spheres of 0.3 Å at the start ellipsoid scale factor, seen from 30 Å, at 100 pixels per Å on
// 800 x 600: the picture plane is at depth 0, the eye at depth 30 in front of it.
class BondCut : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    cubicCell();
    fixedScale(100);
    scal2 = 1.5382f;
    view = 30;
  }
};

TEST_F(BondCut, BehindTheNearAtomTheCutFollowsTheTangentConeFromTheEye) {
  const double drawnRadius = 0.3 * 1.5382;
  struct Case {
    float x, y, z;  // fractional offset of the farther atom (cell edge 10 Å), behind atom 1
  };
  for (const Case k : {Case{-0.1f, 0, 0.1f}, Case{0.08f, 0.06f, 0.09f}, Case{0, -0.12f, 0.05f}}) {
    natom = latom = 0;
    addAtom("C1", 0, 0, 0, 0.3f);
    addAtom("C2", k.x, k.y, k.z, 0.3f);
    select(1);
    select(2);
    cartesian(0);
    RecordingSurface g(800, 600);
    scale(g);
    ASSERT_GT(catom(3, 1), catom(3, 2));  // atom 1 is the nearer
    nc = 0;
    addBond(1, 2, 1, 2, 5, 0, 0.05f, 6, 4);  // 17 lines along the cylinder
    nbonds = 1;
    bonds(1, 1) = (catom(3, 1) + catom(3, 2)) / 2;
    bonds(1, 2) = 1;
    bonds(1, 3) = 2;
    bonds(1, 4) = 1;
    drawbond(1, g, &ui.list);
    ASSERT_TRUE(ui.list.rows.empty());

    // The drawn end points nearer atom 1 on the screen are its cut.
    const double cx = catom(4, 1), cy = catom(5, 1), fx = catom(4, 2), fy = catom(5, 2);
    std::size_t cut = 0;
    for (const DrawOp& op : g.only(DrawOp::Line))
      for (int end = 0; end < 2; ++end) {
        const double sx = op.v[2 * end], sy = op.v[2 * end + 1];
        if (std::hypot(sx - cx, sy - cy) >= std::hypot(sx - fx, sy - fy)) continue;
        ++cut;
        // The ray from the eye through this point of the picture plane passes the atom's centre
        // at the drawn radius: it touches the drawn sphere.
        const double ray[3] = {(sx - 400) / 100, (sy - 300) / 100, -30};
        const double toCentre[3] = {catom(1, 1), catom(2, 1), catom(3, 1) - 30};
        const double cross[3] = {ray[1] * toCentre[2] - ray[2] * toCentre[1],
                                 ray[2] * toCentre[0] - ray[0] * toCentre[2],
                                 ray[0] * toCentre[1] - ray[1] * toCentre[0]};
        const double distance =
            std::hypot(cross[0], cross[1], cross[2]) / std::hypot(ray[0], ray[1], ray[2]);
        EXPECT_NEAR(distance, drawnRadius, 1e-3) << k.x << " " << k.y << " " << k.z;
      }
    EXPECT_GE(cut, 17u);
  }
}

}  // namespace
}  // namespace kelvaro::test
