#pragma once
// The one structure the program holds, and all state shared between its routines and windows.
// Arrays are indexed from 1 (element 0 exists and is unused); element (i, k) of a frame is
// component i of vector k. Single precision (float) unless a routine says otherwise.

#include <cstdint>
#include <string>

#include "model/array.h"

namespace kelvaro {
struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Color&) const = default;
};
}  // namespace kelvaro

namespace Module1 {

using kelvaro::Arr1;
using kelvaro::Arr2;
using kelvaro::Arr3;
using kelvaro::Color;
using Int = std::int64_t;

// Capacities.
inline constexpr Int maxAtoms = 400;       // parameter list
inline constexpr Int maxSym = 100;         // symmetry element slots
inline constexpr Int maxUsableSym = 99;    // a designator code has two digits for the element
inline constexpr Int maxSelected = 1000;   // selected atoms
inline constexpr Int maxBondInstr = 25;    // bond instructions
inline constexpr Int maxBonds = 1200;      // computed bonds of one image
inline constexpr Int outlineRows = 130;    // outline table

// What the user is told when a capacity would be passed. The routine that meets the capacity
// refuses the item and leaves the model consistent; the caller that reads a list says it once.
inline constexpr const char* msgTooManyAtoms = "Maximum number of atoms (400) exceeded.";
inline constexpr const char* msgTooManySym = "Maximum number of symmetry elements (99) exceeded.";
inline constexpr const char* msgTooManyBondInstr =
    "Maximum number of bond instructions (25) exceeded.";

// Parameter list.
inline Int natom = 0;
inline Arr1<std::string, 400> chem;
inline Arr2<float, 3, 400> pp;
inline Arr2<float, 7, 400> tp;
inline Arr1<float, 400> kind;
inline Arr1<std::string, 400> other;
inline std::string aniso;
inline std::string thermal;
inline Arr2<float, 3, 400> ev;
inline Arr3<float, 3, 3, 400> pa;

// Structure identity.
inline std::string header;
inline std::string sgroup;
inline std::string filename;

// Symmetry elements: fs(j, i, n) is the coefficient of input j in output i of element n.
inline Int nsym = 0;
inline Arr3<float, 3, 3, 100> fs;
inline Arr2<float, 3, 100> ts;

// Cell and metric.
inline Arr1<float, 9> a;
inline Arr2<float, 3, 3> aa;
inline Arr2<float, 3, 3> bb;

// Viewing frame and drawing origin.
inline Arr2<float, 3, 3> refv;
inline Arr2<float, 3, 3> wrkv;
inline Arr2<float, 3, 3> aarev;
inline Arr2<float, 3, 3> aawrk;
inline Arr1<float, 3> orgn;
// A new structure (New, an import) has no drawing origin of its own yet: the next reading of its
// atoms puts it at their centre.
inline bool originPending = false;

// Selected atoms and the drawing table.
inline Int latom = 0;
inline Arr1<Int, 1000> atomsid;
inline Arr2<float, 3, 1000> atoms;
inline Arr2<float, 5, 1000> catom;
inline Arr1<Int, 1000> catomid;

// Bond instructions and computed bonds.
inline Int nc = 0;
inline Arr2<float, 25, 9> c;
inline Int nbonds = 0;
inline Arr2<float, 1200, 4> bonds;
inline Int bonderrorflag = 0;

// Ellipsoid, outline and matrix scratch.
inline Arr2<float, 3, 3> da;
inline Arr2<float, 3, 3> pat;
inline Arr1<float, 5> rms;
inline Arr2<float, 3, 3> pac;
inline Arr2<float, 3, 3> qq;
inline Arr2<float, 3, 130> d;
inline Arr2<float, 2, 130> dp;
inline Arr2<float, 3, 3> matrix1;
inline Arr2<float, 3, 3> matrix2;
inline Arr2<float, 3, 3> matrix3;

// Scale factors, view settings and colours.
inline float scal2 = 0;           // ellipsoid scale factor
inline float scal0 = 0;           // overall scale factor
inline float scal4 = 0;           // hydrogen scale factor
inline float pf = 0;              // picture size factor
inline float scal3 = 0;           // line thickness factor
inline float stereorotation = 0;  // degrees
inline float scal1 = 0;           // pixels per ångström of the current drawing
inline Int autoscale = 0;
inline float view = 0;            // perspective distance in Å, 0 = parallel
inline Int stereo = 0;            // images side by side
inline Int istereo = 0;           // the image being drawn
inline Int iw = 0;                // plot window size choice 0..7
inline Arr1<Color, 10> kolor;

// Command and dialog state.
inline std::string quest;
inline Arr1<Int, 4> ar;
inline float ar5 = 0;
inline Int translate = 0;
inline Int downx = 0;
inline Int downy = 0;
inline bool downz = false;
inline std::string PrinterSettings;

// Dialog-open flags.
inline bool Paramopen = false;
inline bool Thermalopen = false;
inline bool chooseopen = false;
inline bool ORGopen = false;
inline bool ORGTARopen = false;
inline bool cellopen = false;
inline bool kindopen = false;
inline bool bondopen = false;
inline bool bondeditopen = false;
inline bool graphopen = false;
inline bool keyopen = false;
inline bool adjustopen = false;
inline bool orientopen = false;
inline bool Vectoropen = false;
inline bool dihedralopen = false;
inline bool HelpADCopen = false;

// Text constants, set at start-up.
inline std::string CR;
inline std::string degree;
inline std::string angstrom;
inline std::string appname;
inline std::string version;
inline std::string websource;

/// Every variable back to its creation value (zero, empty, false, black).
void create();
/// The start-up values the application's opening sets, in their order (without showing the intro).
void startupValues();
/// Empties the structure in memory, its slots included: a structure read, imported or typed
/// after it that leaves a value out (thermal lines that stop early, a symmetry line without a
/// separator) gives that value what it has after start-up, never what the previous structure
/// left in the slot. Its drawing origin is set anew by the first reading of its atoms.
void emptyStructure();
/// create() followed by startupValues(): the state at program start. Every test starts here.
void reset();

}  // namespace Module1
