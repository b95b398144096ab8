#pragma once
// The default scale factors and the ellipsoid scale factor of each enclosed probability. The
// program starts with the defaults, a structure file's missing or unusable factor reads as its
// default, and the Adjust window's Default button restores them.

namespace Module1 {

inline constexpr float defaultEllipsoidScale = 1.5382f;  // scal2: encloses 50% probability
inline constexpr float defaultOverallScale = 0.85f;      // scal0
inline constexpr float defaultHydrogenScale = 1.0f;      // scal4
inline constexpr float defaultLineScale = 1.0f;          // scal3
inline constexpr float defaultPictureFactor = 4.0f;      // pf
inline constexpr float defaultStereoRotation = 1.0f;     // stereorotation, degrees

/// The ellipsoid scale factor that makes an ellipsoid enclose a given probability, as the Adjust
/// window lists them.
struct ProbabilityScale {
  const char* probability;
  const char* scale;
};
inline constexpr ProbabilityScale probabilityScales[8] = {
    {"10%", "0.7644"}, {"20%", "1.0026"}, {"30%", "1.1932"}, {"40%", "1.3672"},
    {"50%", "1.5382"}, {"60%", "1.7164"}, {"70%", "1.9144"}, {"80%", "2.1544"}};

}  // namespace Module1
