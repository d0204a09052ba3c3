# Sourced by scripts and tests that need screen positions: defines a shell variable for
# each constant of source/view/layout.h (kGridTop, kCellPitch, ...) with its value there,
# and the middles of cells and menu entries worked out from them.
_layout_h="$(dirname "${BASH_SOURCE[0]}")/../source/view/layout.h"
eval "$(sed -n 's/^constexpr int \(k[A-Za-z0-9]*\) = \(-\{0,1\}[0-9][0-9]*\);.*/\1=\2/p' "$_layout_h")"
[ -n "${kCellPitch:-}" ] || { echo "layout.sh: no constants in $_layout_h" >&2; return 1; }
unset _layout_h

cell_x() { echo $(($1 + kCellPitch * $2 + kCellSize / 2)); }  # GRID_LEFT COLUMN: a cell's middle
cell_y() { echo $((kGridTop + kCellPitch * $1 + kCellSize / 2)); }  # ROW
entry_x() { echo $((kMenuLeft + kEntryWidth / 2)); }  # the middle of every menu entry
entry_y() { echo $(($1 + kEntryHeight / 2)); }  # TOP: the middle of the entry there
