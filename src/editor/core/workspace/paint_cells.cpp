/*
 * Stores paint sparsely: a map holds one block for each chunk with paint in it, and reads and
 * writes both reach a block through Find, which remembers its last hit in _last. Set makes a block
 * with its first painted cell and erases it with its last, keeping the total and the per-terrain
 * counts in step. Since const reads also write _last, threads that share an object need a lock
 * even for reading.
 */
#include "editor/core/workspace/paint_cells.h"

namespace cinder {
namespace {

// The mask suits negative cells too: x = -1 gives column 31, and ChunkOf puts it in chunk -1,
// whose first cell is -32.
size_t IndexIn(Vec2i cell) {
    return static_cast<size_t>((cell.x & (PaintCells::Side - 1)) +
                               PaintCells::Side * (cell.y & (PaintCells::Side - 1)));
}

}  // namespace

const PaintCells::Painted* PaintCells::Find(Vec2i chunk) const {
    const std::pair<int, int> key{chunk.y, chunk.x};
    if (_last && _last->first == key) return &_last->second;
    const auto found = _blocks.find(key);
    if (found == _blocks.end()) return nullptr;
    _last = &*found;
    return &found->second;
}

int PaintCells::At(Vec2i cell) const {
    const Painted* block = Find(ChunkOf(cell));
    return block ? block->cells[IndexIn(cell)] : None;
}

const PaintCells::Block* PaintCells::BlockOf(Vec2i chunk) const {
    const Painted* block = Find(chunk);
    return block ? &block->cells : nullptr;
}

int PaintCells::Set(Vec2i cell, int terrain) {
    const Vec2i chunk = ChunkOf(cell);
    const std::pair<int, int> key{chunk.y, chunk.x};
    Painted* block = const_cast<Painted*>(Find(chunk));
    if (!block) {
        if (terrain == None) return None;
        const auto [at, added] = _blocks.try_emplace(key);
        at->second.cells.fill(None);
        _last = &*at;
        block = &at->second;
    }
    int16_t& held = block->cells[IndexIn(cell)];
    const int old = held;
    if (old == terrain) return old;
    if (old != None) {
        --_perTerrain[static_cast<size_t>(old)];
        --block->count;
        --_size;
    }
    if (terrain != None) {
        if (static_cast<size_t>(terrain) >= _perTerrain.size()) _perTerrain.resize(static_cast<size_t>(terrain) + 1);
        ++_perTerrain[static_cast<size_t>(terrain)];
        ++block->count;
        ++_size;
    }
    held = static_cast<int16_t>(terrain);
    if (block->count == 0) {
        _blocks.erase(key);
        // The erased block is the one _last points at, set by Find or by the insertion above.
        _last = nullptr;
    }
    return old;
}

void PaintCells::Clear() {
    _blocks.clear();
    _last = nullptr;
    _size = 0;
    _perTerrain.clear();
}

int PaintCells::CellsOf(int terrain) const {
    return terrain >= 0 && static_cast<size_t>(terrain) < _perTerrain.size() ? _perTerrain[static_cast<size_t>(terrain)]
                                                                             : 0;
}

}  // namespace cinder
