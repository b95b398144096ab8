#pragma once
// The computed bond list of one image: every pair of drawn atoms that a bond instruction asks for.

namespace Module1 {

/// Fills `bonds`(1..nbonds, 1..4) from the bond instructions and `catom`(1..3, .) in the current
/// row order: depth key (mean depth), first row, second row, instruction number; sorted by
/// ascending depth key, equal keys in the order found. Stops adding at the list's capacity.
void findbonds();

}  // namespace Module1
