// Pens, brushes and fonts live in chunks that are never handed back, so every handle the stand-in
// gave out stays safe to look at: a deleted object is recognised as dead instead of read after free.
#include "font_cache.h"
#include "gdi_state.h"

#include <cstdint>

namespace gdi::detail {
namespace {

struct Pool {
    std::vector<GdiObject*> chunks;
    GdiObject* freeList = nullptr;
    LiveObjects live;
};

Pool& ThePool() {
    static Pool* pool = new Pool;  // never destroyed: handles stay checkable until exit
    return *pool;
}

void Grow(Pool& pool) {
    GdiObject* chunk = new GdiObject[CHUNK_OBJECTS];
    pool.chunks.push_back(chunk);
    for (size_t i = CHUNK_OBJECTS; i-- > 0;) {
        chunk[i].nextFree = pool.freeList;
        pool.freeList = &chunk[i];
    }
}

int& Counter(LiveObjects& live, Kind kind) {
    switch (kind) {
    case Kind::Pen: return live.pens;
    case Kind::Brush: return live.brushes;
    case Kind::Font: break;
    }
    return live.fonts;
}

GdiObject* MakeStock(Kind kind) {
    GdiObject* object = NewObject(kind);
    --Counter(ThePool().live, kind);
    object->stock = true;
    object->colour = kind == Kind::Brush ? RGB(255, 255, 255) : RGB(0, 0, 0);
    if (kind == Kind::Font) object->font = FindFont(FontRequest{});
    return object;
}

}  // namespace

GdiObject* NewObject(Kind kind) {
    Pool& pool = ThePool();
    if (pool.freeList == nullptr) Grow(pool);
    GdiObject* object = pool.freeList;
    pool.freeList = object->nextFree;
    *object = GdiObject{};
    object->kind = kind;
    object->alive = true;
    ++Counter(pool.live, kind);
    return object;
}

void FreeObject(GdiObject* object) {
    Pool& pool = ThePool();
    if (!object->stock) --Counter(pool.live, object->kind);
    object->alive = false;
    object->font = nullptr;
    object->nextFree = pool.freeList;
    pool.freeList = object;
}

namespace {

// The object of a handle inside one chunk (live or dead), or null when the address is not an
// object's start in it.
GdiObject* InChunk(GdiObject* chunk, uintptr_t address, bool* inside) {
    auto first = reinterpret_cast<uintptr_t>(chunk);
    *inside = address >= first && address < first + CHUNK_OBJECTS * sizeof(GdiObject);
    static_assert((sizeof(GdiObject) & (sizeof(GdiObject) - 1)) == 0, "a handle is checked with a mask");
    if (!*inside || (address - first) % sizeof(GdiObject) != 0) return nullptr;
    return &chunk[(address - first) / sizeof(GdiObject)];
}

}  // namespace

GdiObject* lastObjectChunk = nullptr;

// Chunks are never freed, so a chunk found once stays right for the handles inside it.
GdiObject* ToObjectInAnyChunk(HGDIOBJ handle) {
    auto address = reinterpret_cast<uintptr_t>(handle);
    for (GdiObject* chunk : ThePool().chunks) {
        bool inside = false;
        GdiObject* object = InChunk(chunk, address, &inside);
        if (!inside) continue;
        lastObjectChunk = chunk;
        return object != nullptr && object->alive ? object : nullptr;
    }
    return nullptr;
}

GdiObject* StockObject(Kind kind) {
    static GdiObject* pen = MakeStock(Kind::Pen);
    static GdiObject* brush = MakeStock(Kind::Brush);
    static GdiObject* font = MakeStock(Kind::Font);
    switch (kind) {
    case Kind::Pen: return pen;
    case Kind::Brush: return brush;
    case Kind::Font: break;
    }
    return font;
}

GdiObject* NullStockObject(Kind kind) {
    static GdiObject* pen = [] {
        GdiObject* object = MakeStock(Kind::Pen);
        object->style = PS_NULL;
        return object;
    }();
    static GdiObject* brush = [] {
        GdiObject* object = MakeStock(Kind::Brush);
        object->hollow = true;
        return object;
    }();
    switch (kind) {
    case Kind::Pen: return pen;
    case Kind::Brush: return brush;
    case Kind::Font: break;
    }
    return nullptr;
}

void Select(GdiObject*& slot, GdiObject* object) {
    if (slot != nullptr) --slot->selectedIn;
    slot = object;
    if (slot != nullptr) ++slot->selectedIn;
}

}  // namespace gdi::detail

namespace gdi {

LiveObjects Live() { return detail::ThePool().live; }

}  // namespace gdi
