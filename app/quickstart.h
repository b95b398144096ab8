#pragma once
// Quick Start: from a structure just entered or loaded to a first plot in one press.

namespace kelvaro {

/// Closes the open dialogs and, when the user agrees, chooses every atom of the parameter list,
/// turns the view onto their best plane, replaces the bond instructions by one default
/// instruction, lists the selection and the instruction, and opens the plot window.
void quickStart();

}  // namespace kelvaro
