/*
 * Builds the square module grid and its mirrored copy; a side of zero or less gives an empty grid.
 */
#include "QrMatrix.h"

namespace jz {

QrMatrix::QrMatrix(int side) : _side(side > 0 ? side : 0), _cells(size_t(_side) * size_t(_side), 0) {}

QrMatrix QrMatrix::transposed() const {
    QrMatrix out(_side);
    for (int r = 0; r < _side; ++r)
        for (int c = 0; c < _side; ++c) out.set(r, c, at(c, r));
    return out;
}

}  // namespace jz
