#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "base/math.h"

namespace cinder {

/// The terrain painted on each cell of the map, kept in blocks of a ground chunk's 32 by 32 cells: a cell is found
/// without a search of all the paint, and a chunk's cells are read at once. A cell that is not painted holds none.
class PaintCells {
public:
    static constexpr int Side = 32;
    static constexpr int None = -1;
    /// A chunk's cells, row by row: (x - x0) + 32 (y - y0) from its first cell (x0, y0).
    using Block = std::array<int16_t, Side * Side>;

    PaintCells() = default;
    // The block last found is a pointer into the blocks, which a copy would not own.
    PaintCells(const PaintCells&) = delete;
    PaintCells& operator=(const PaintCells&) = delete;

    /// The chunk of a cell; negative cells lie in negative chunks.
    static Vec2i ChunkOf(Vec2i cell) { return {cell.x >> 5, cell.y >> 5}; }

    /// The cell's terrain, or none.
    int At(Vec2i cell) const;
    /// Paints the cell with a terrain, or takes its paint away with none; gives what it held.
    int Set(Vec2i cell, int terrain);
    /// The cells of a chunk, or null when none of them is painted.
    const Block* BlockOf(Vec2i chunk) const;
    size_t Size() const { return _size; }
    bool Empty() const { return _size == 0; }
    void Clear();
    /// How many cells hold the terrain.
    int CellsOf(int terrain) const;

    /// Each painted cell as (cell, terrain), by rows from the lowest, each row by rising x.
    template <class Visit>
    void ForEachInRows(Visit&& visit) const {
        for (auto first = _blocks.begin(); first != _blocks.end();) {
            auto last = first;
            while (last != _blocks.end() && last->first.first == first->first.first) ++last;
            const int y0 = first->first.first * Side;
            for (int row = 0; row < Side; ++row) {
                for (auto block = first; block != last; ++block) {
                    const int x0 = block->first.second * Side;
                    const int16_t* cells = block->second.cells.data() + row * Side;
                    for (int column = 0; column < Side; ++column) {
                        if (cells[column] != None) visit(Vec2i(x0 + column, y0 + row), static_cast<int>(cells[column]));
                    }
                }
            }
            first = last;
        }
    }

private:
    struct Painted {
        Block cells;
        int count = 0;
    };
    /// Keyed by the chunk's y, then x, so that a row of chunks is one run.
    using Blocks = std::map<std::pair<int, int>, Painted>;

    const Painted* Find(Vec2i chunk) const;

    Blocks _blocks;
    /// The block last found, as strokes and meshing read one chunk's cells after another.
    mutable const Blocks::value_type* _last = nullptr;
    size_t _size = 0;
    std::vector<int> _perTerrain;
};

/// What each cell that a stroke changed held before the stroke first touched it: a terrain, or none.
class StrokeCells {
public:
    /// Keeps what the cell held, unless the stroke touched it before: the first value holds for the whole stroke.
    void Keep(Vec2i cell, int held) {
        if (_held.At(cell) == PaintCells::None) _held.Set(cell, held + 1);
    }
    size_t Size() const { return _held.Size(); }
    bool Empty() const { return _held.Empty(); }
    void Clear() { _held.Clear(); }
    /// Each cell as (cell, what it held), in rows as `PaintCells::ForEachInRows` gives them.
    template <class Visit>
    void ForEachInRows(Visit&& visit) const {
        _held.ForEachInRows([&](Vec2i cell, int held) { visit(cell, held - 1); });
    }

private:
    /// One above what each cell held, so that an unpainted cell's is a value as well.
    PaintCells _held;
};

}  // namespace cinder
