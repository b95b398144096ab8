/*
 * Registers the five selection windows by installing each window type once: Atom Styles, Choose,
 * one-run, origin-and-target-run and unit cell.
 */
#include "windows/selection/selectionwindows.h"

#include "windows/selection/WindowCell.h"
#include "windows/selection/WindowChoose.h"
#include "windows/selection/WindowKind.h"
#include "windows/selection/WindowORG.h"
#include "windows/selection/WindowORGTAR.h"

namespace kelvaro {

void installSelectionWindows() {
  installWindow<WindowKind>();
  installWindow<WindowChoose>();
  installWindow<WindowORG>();
  installWindow<WindowORGTAR>();
  installWindow<WindowCell>();
}

}  // namespace kelvaro
