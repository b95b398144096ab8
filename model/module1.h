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
inline constexpr Int maxAtoms = 400;      // parameter list
inline constexpr Int maxSym = 100;        // symmetry element slots
inline constexpr Int maxUsableSym = 99;   // a designator code has two digits for the element
inline constexpr Int maxSelected = 1000;  // selected atoms
inline constexpr Int maxBondInstr = 25;   // bond instructions
inline constexpr Int maxBonds = 1200;     // computed bonds of one image
inline constexpr Int outlineRows = 130;   // outline table

// Row of tp(row, atom) that holds the thermal type code; rows 1 to 6 are the coefficients.
inline constexpr Int tpType = 7, tpRows = 7;
// Rows of the drawing table catom(row, k): view coordinates in Å, then the pixel position.
inline constexpr Int catomX = 1, catomY = 2, catomDepth = 3, catomPixelX = 4, catomPixelY = 5,
                     catomRows = 5;
// Columns of a bond instruction c(n, column): origin-run and target-run (atom numbers), maximum
// and minimum distance and bond radius in Å, number of lines, colour index (+10 solid).
inline constexpr Int cOriginFirst = 1, cOriginLast = 2, cTargetFirst = 3, cTargetLast = 4,
                     cMaxDistance = 5, cMinDistance = 6, cRadius = 7, cLines = 8, cColour = 9,
                     cColumns = 9;
// Columns of a computed bond bonds(b, column): depth key (mean depth of its atoms), its two
// atoms as rows of the drawing table, its bond instruction.
inline constexpr Int bondDepth = 1, bondAtomA = 2, bondAtomB = 3, bondInstruction = 4,
                     bondColumns = 4;

// What the user is told when a capacity would be passed. The routine that meets the capacity
// refuses the item and leaves the model consistent; the caller that reads a list says it once.
inline constexpr const char* msgTooManyAtoms = "Maximum number of atoms (400) exceeded.";
inline constexpr const char* msgTooManySym = "Maximum number of symmetry elements (99) exceeded.";
inline constexpr const char* msgTooManyBondInstr =
    "Maximum number of bond instructions (25) exceeded.";

// Parameter list: the atoms as typed or read, indexed by atom number. Written by the Parameters
// window's Interpret, the structure file's Load, the CIF import and the unit-cell markers.
inline Int natom = 0;                     // atoms in use, 0..maxAtoms
inline Arr1<std::string, maxAtoms> chem;  // atom names
inline Arr2<float, 3, maxAtoms> pp;       // fractional coordinates: pp(axis, atom)
// Thermal values tp(row, atom): rows 1 to 6 the coefficients (cross terms in the order `aniso`
// names), row tpType the thermal type code 0..9 that tells how to read them.
inline Arr2<float, tpRows, maxAtoms> tp;
inline Arr1<float, maxAtoms> kind;         // atom style code, (colour [+10 solid]) x 10 + type
inline Arr1<std::string, maxAtoms> other;  // free comment after the atom's values
inline std::string aniso;  // cross-term order, "11 22 33 12 13 23 " or "...23 13 12 "
// Anisotropic rows of an import (written by the CIF import and the Thermal window), applied at
// the next Interpret over the atom lines' isotropic values.
inline std::string thermal;
// Thermal ellipsoids, computed by therm whenever thermal values change: ev(k, atom) the k-th
// root-mean-square radius in Å, pa(i, k, atom) component i of its principal axis (fractional).
inline Arr2<float, 3, maxAtoms> ev;
inline Arr3<float, 3, 3, maxAtoms> pa;

// Structure identity, written where the parameter list is.
inline std::string header;    // the structure's title
inline std::string sgroup;    // space group, free text
inline std::string filename;  // name of the file last loaded, saved or imported

// Symmetry elements, written by symmetry() (Interpret, Load, import): fs(j, i, n) is the
// coefficient (-1, 0 or 1) of input j in output i of element n, ts(i, n) its translation
// in cell fractions.
inline Int nsym = 0;  // elements in use, 0..maxUsableSym
inline Arr3<float, 3, 3, maxSym> fs;
inline Arr2<float, 3, maxSym> ts;

// Cell and metric, written by the cell computation after Interpret, Load or import.
// a: axes in Å (1-3), cosines of alpha, beta, gamma (4-6), the angles in degrees (7-9).
inline Arr1<float, 9> a;
inline Arr2<float, 3, 3> aa;  // metric tensor, Å²
inline Arr2<float, 3, 3> bb;  // its inverse

// Viewing frame and drawing origin. refv is written by the cell computation (default frame), the
// Orient window, rotations and Load; wrkv is the frame of the image being drawn (refv, turned for
// the second image of a stereo pair); aarev and aawrk are aa x refv and aa x wrkv, which turn a
// fractional difference into Å along the frame's vectors.
// refv(i, k): component i of reference vector k (1 across, 2 up, 3 out of the screen).
inline Arr2<float, 3, 3> refv;
inline Arr2<float, 3, 3> wrkv;
inline Arr2<float, 3, 3> aarev;
inline Arr2<float, 3, 3> aawrk;
// The fractional position drawn at the centre, written by the selections and Load.
inline Arr1<float, 3> orgn;
// A new structure (New, an import) has no drawing origin of its own yet: the next reading of its
// atoms puts it at their centre.
inline bool originPending = false;

// Selected atoms, written by the selections (atom runs, distance searches, unit cell, Load).
inline Int latom = 0;                      // positions in use, 0..maxSelected
inline Arr1<Int, maxSelected> atomsid;     // designator code of each position
inline Arr2<float, 3, maxSelected> atoms;  // fractional position: atoms(axis, k)
// The drawing table, filled from the selected atoms by each drawing (cartesian, then the plot
// scaling) and sorted by depth: catom(row, k) holds the view coordinates in Å (rows catomX,
// catomY, catomDepth; depth larger nearer the viewer) and the pixel position (catomPixelX,
// catomPixelY); catomid(k) the position's designator code.
inline Arr2<float, catomRows, maxSelected> catom;
inline Arr1<Int, maxSelected> catomid;

// Bond instructions, written by the bond editor, the Bond List window, Quick Start, the unit-cell
// markers and Load: one row c(n, column) per instruction, columns cOriginFirst .. cColour.
inline Int nc = 0;  // instructions in use, 0..maxBondInstr
inline Arr2<float, maxBondInstr, cColumns> c;
// Computed bonds of one drawing, written by the bond search and sorted by depth key: one row
// bonds(b, column) per bond, columns bondDepth .. bondInstruction (atoms as drawing-table rows).
inline Int nbonds = 0;
inline Arr2<float, maxBonds, bondColumns> bonds;
// 1 while the report list shows bonds too thick to draw; the next drawing clears the list.
inline Int bonderrorflag = 0;

// Scratch of the ellipsoid, outline and matrix routines; valid only within one drawing step.
inline Arr2<float, 3, 3> da;   // the thermal tensor being worked on; an outline's conjugate axes
inline Arr2<float, 3, 3> pat;  // principal axes of one atom position, after its symmetry element
inline Arr1<float, 5> rms;     // their root-mean-square radii in Å, hydrogen scale applied
inline Arr2<float, 3, 3> pac;  // the principal axes in the drawing frame
inline Arr2<float, 3, 3> qq;   // the ellipsoid's quadratic form in the drawing frame
inline Arr2<float, 3, outlineRows> d;   // outline points in Å, relative to the atom
inline Arr2<float, 2, outlineRows> dp;  // the same points in pixels
inline Arr2<float, 3, 3> matrix1;       // mm() multiplies matrix1 by matrix2 into matrix3
inline Arr2<float, 3, 3> matrix2;
inline Arr2<float, 3, 3> matrix3;

// Scale factors, view settings and colours: the factors are written by the Adjust window and Load,
// the view settings by the plot window's options.
inline float scal2 = 0;           // ellipsoid scale factor
inline float scal0 = 0;           // overall scale factor
inline float scal4 = 0;           // hydrogen scale factor
inline float pf = 0;              // picture size factor
inline float scal3 = 0;           // line thickness factor
inline float stereorotation = 0;  // degrees
inline float scal1 = 0;           // pixels per ångström of the current drawing (plot scaling)
inline Int autoscale = 0;         // 1: the next scaling fits the atoms to the picture anew
inline float view = 0;            // perspective distance in Å, 0 = parallel
inline Int stereo = 0;            // images side by side
inline Int istereo = 0;           // the image being drawn
inline Int iw = 0;                // plot window size choice 0..7
inline Arr1<Color, 10> kolor;     // the colour table, black .. white, set at start-up

// Command and dialog state.
// The command the open dialog serves (the bond editor: the number of the instruction it edits).
inline std::string quest;
// The command's origin-run (1, 2: designator codes) and target-run (3, 4: atom numbers).
inline Arr1<Int, 4> ar;
inline float ar5 = 0;      // the command's distance limit in Å
inline Int translate = 0;  // 1: the Parameters window shows the model instead of reading its fields
inline Int downx = 0;      // mouse position where a drag in the plot began, in pixels
inline Int downy = 0;
inline bool downz = false;           // the drag began with the shift key down
inline std::string PrinterSettings;  // page setup, kept while the program runs

// Dialog-open flags, each set and cleared by its own window's opening and closing.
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
inline std::string CR;        // line separator of joined text
inline std::string degree;    // the degree sign
inline std::string angstrom;  // the ångström sign and " (100 pm)"
inline std::string appname;
inline std::string version;    // shown in the intro and compared by the update check
inline std::string websource;  // folder of the update check on the program's web site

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
