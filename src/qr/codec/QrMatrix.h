#pragma once
// A square grid of modules, [row][column], true = dark; side 0 means no symbol.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace jz {

class QrMatrix {
public:
    QrMatrix() = default;
    explicit QrMatrix(int side);

    int side() const { return _side; }
    bool empty() const { return _side == 0; }
    bool at(int row, int column) const { return _cells[size_t(row) * size_t(_side) + size_t(column)] != 0; }
    void set(int row, int column, bool dark) { _cells[size_t(row) * size_t(_side) + size_t(column)] = dark ? 1 : 0; }
    void flip(int row, int column) { _cells[size_t(row) * size_t(_side) + size_t(column)] ^= 1; }
    // The same symbol seen mirrored: module (r, c) taken from (c, r).
    QrMatrix transposed() const;

    bool operator==(const QrMatrix& other) const = default;

private:
    int _side = 0;
    std::vector<uint8_t> _cells;
};

}  // namespace jz
