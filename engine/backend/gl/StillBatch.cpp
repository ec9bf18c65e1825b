/*
 * Copies the triangles of the meshes that stand still into one vertex and one index buffer, and
 * draws them by cells of the ground. update() comes first in a frame: it either rebuilds
 * everything for a new scene generation or compares each held mesh with the snapshot taken of it,
 * and the queries and draw() then answer from that result. The side lists name a mesh by its index
 * in held_, so between builds an entry is marked gone and not erased. A mesh that left comes back
 * only with the next build.
 */
#include "engine/backend/gl/StillBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Engine.h"

namespace engine::gl {

namespace {

constexpr float kCell = 16;  // metres across a cell of the ground

// Rounds down, not towards zero: at -3 metres floor(-0.1875) gives cell -1, while a bare cast
// would give 0 and make the cells on both sides of the origin one cell of double width.
long cellOf(float metres) {
    return static_cast<long>(std::floor(metres / kCell));
}

}  // namespace

StillBatch::~StillBatch() {
    for (GLuint b : {vertices_, indices_})
        if (b) gl_.DeleteBuffers(1, &b);
    if (vao_) gl_.DeleteVertexArrays(1, &vao_);
}

// Compares exactly, without a tolerance, so the smallest change of place or looks counts. The
// reference is tested before anything is read through it, since the mesh may be gone.
bool StillBatch::Held::stillAsTaken() const {
    const Mesh* m = mesh.get();
    if (!m || !m->enabled() || !m->object().active()) return false;
    const Object& o = m->object();
    return o.worldPosition() == place.position && o.worldRotation() == place.rotation &&
           o.worldScale() == place.scale && m->shape == shape && m->color == color &&
           m->color2 == color2 && m->labelColor == labelColor && m->texture.get() == texture &&
           m->model.get() == model && m->pattern == pattern && m->glow == glow &&
           m->shadow == shadow && m->label == label;
}

void StillBatch::update(Engine& engine) {
    if (engine.sceneGeneration() != generation_) {
        // A fresh build has just taken its snapshots from the meshes, so there is nothing to
        // compare in the same frame.
        build(engine);
        return;
    }
    for (Held& h : held_)
        if (!h.gone && !h.stillAsTaken()) leave(h);
}

bool StillBatch::holds(const Mesh* mesh) const {
    // Index 0 sorts no later than any entry with the same pointer, so the search lands on the
    // mesh's own entry if there is one. The pointer is only compared, never followed. Meshes that
    // left stay in the list, hence the test of gone.
    const auto it = std::lower_bound(byMesh_.begin(), byMesh_.end(),
                                     std::pair<const Mesh*, std::size_t>{mesh, 0});
    return it != byMesh_.end() && it->first == mesh && !held_[it->second].gone;
}

// Leaves y as it was when no held plane remains, so the caller has to look at the result first.
bool StillBatch::lowestPlane(float& y) const {
    bool found = false;
    for (const auto& [held, height] : planes_)
        if (!held_[held].gone && (!found || height < y)) y = height, found = true;
    return found;
}

bool StillBatch::winter() const {
    return std::any_of(held_.begin(), held_.end(), [](const Held& h) { return h.snow && !h.gone; });
}

std::size_t StillBatch::meshesHeld() const {
    return static_cast<std::size_t>(
        std::count_if(held_.begin(), held_.end(), [](const Held& h) { return !h.gone; }));
}

// One part that does not fit refuses the whole mesh, so a mesh is never drawn half from here and
// half as a moving one. The place passed is empty because only looks matter. A part with a model
// adds no triangles of its own and cannot refuse.
bool StillBatch::fits(const Mesh& mesh) const {
    bool fits = true;
    forEachPart(mesh, {}, [&](const Mesh& part, const Place&) {
        if (!part.model && (part.pattern == Mesh::Pattern::Snow ||
                            (part.texture && images_.get(part.texture.get()))))
            fits = false;
    });
    return fits;
}

void StillBatch::build(Engine& engine) {
    generation_ = engine.sceneGeneration();
    // These lists hold indices into held_ and cells_, so all of them are emptied together.
    held_.clear(), byMesh_.clear(), cells_.clear();
    labels_.clear(), shadows_.clear(), planes_.clear();
    struct Part {
        std::size_t held;
        const Mesh* mesh;
        Place place;
        float reach;
        long x, z;          // its cell
        std::size_t order;  // in which it came
    };
    std::vector<Part> parts;
    for (Mesh* m : engine.meshes().items()) {
        if (!fits(*m)) continue;
        const std::size_t index = held_.size();
        // The reference stays valid through the walk over the parts below, as held_ grows only
        // with the next mesh.
        Held& h = held_.emplace_back(Held{.mesh = m->object().refTo(m),
                                          .key = m,
                                          .place = placeOf(m->object()),
                                          .shape = m->shape,
                                          .color = m->color,
                                          .color2 = m->color2,
                                          .labelColor = m->labelColor,
                                          .texture = m->texture.get(),
                                          .model = m->model.get(),
                                          .pattern = m->pattern,
                                          .glow = m->glow,
                                          .shadow = m->shadow,
                                          .label = m->label,
                                          .snow = false,
                                          .runs = {}});
        forEachPart(*m, h.place, [&](const Mesh& mesh, const Place& place) {
            if (mesh.pattern == Mesh::Pattern::Snow) h.snow = true;
            if (mesh.shadow > 0) shadows_.push_back({index, {place.position, mesh.shadow}});
            if (mesh.model) {
                // A model mesh has no shape here to measure, so its label gets the negative reach
                // that skips the view test.
                if (!mesh.label.empty()) labels_.push_back({index, {&mesh, place, -1}});
                return;
            }
            if (mesh.shape == Mesh::Shape::Plane) planes_.push_back({index, place.position.y});
            const float reach =
                reachOf(shapes_[static_cast<std::size_t>(mesh.shape)].radius, place);
            // A label floats just off the faces: a little room around the shape keeps it.
            if (!mesh.label.empty())
                labels_.push_back({index, {&mesh, place, reach * 1.1f + 0.05f}});
            parts.push_back({index, &mesh, place, reach, cellOf(place.position.x),
                             cellOf(place.position.z), parts.size()});
        });
    }
    for (std::size_t i = 0; i < held_.size(); ++i) byMesh_.emplace_back(held_[i].key, i);
    std::sort(byMesh_.begin(), byMesh_.end());

    // Cells row by row, so that cells side by side in view are drawn in one call; in a cell the
    // meshes in the order they came, each mesh's triangles in one run.
    std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
        // std::sort does not keep equal elements in order, so the arrival number decides within a
        // cell. Without it the parts of two meshes could mix, and a run, which is one unbroken
        // stretch, would take in triangles of another mesh.
        return a.z != b.z ? a.z < b.z : a.x != b.x ? a.x < b.x : a.order < b.order;
    });
    std::vector<PlacedVertex> vertices;
    std::vector<GLuint> fine, coarse;  // coarse: small spheres with fewer triangles
    // The inner loop moves i on: its first pass always matches the cell just read, so every cell
    // gets at least one part.
    for (std::size_t i = 0; i < parts.size();) {
        const std::size_t cellIndex = cells_.size();
        Cell& cell = cells_.emplace_back();
        cell.fine.first = static_cast<GLuint>(fine.size());
        cell.coarse.first = static_cast<GLuint>(coarse.size());
        Vec3 low = parts[i].place.position, high = low;
        const long x = parts[i].x, z = parts[i].z;
        for (; i < parts.size() && parts[i].x == x && parts[i].z == z; ++i) {
            const Part& p = parts[i];
            auto& runs = held_[p.held].runs;
            // Runs come in pairs, fine then coarse, one pair for each cell the mesh has parts in.
            // Testing the last pair is enough because the parts of a cell follow each other. The
            // references below are taken only after the pushes, which may move the runs in memory.
            if (runs.empty() || runs.back().cell != cellIndex) {
                runs.push_back({static_cast<GLuint>(fine.size()), 0, cellIndex, false});
                runs.push_back({static_cast<GLuint>(coarse.size()), 0, cellIndex, true});
            }
            Run& fineRun = runs[runs.size() - 2];
            Run& coarseRun = runs.back();
            const Mesh& m = *p.mesh;
            const IndexedShape& shape = shapes_[static_cast<std::size_t>(m.shape)];
            const Looks looks = looksOf(m);
            const bool twoSided = m.shape == Mesh::Shape::Plane;
            placeShape(shape, p.place, looks, twoSided, vertices, fine);
            if (m.shape == Mesh::Shape::Sphere && p.reach <= kSmallReach) {
                placeShape(small_, p.place, looks, false, vertices, coarse);
            } else {
                // The same triangles as the fine ones.
                const auto from = fine.begin() + fineRun.first + fineRun.count;
                // The run's count does not include this part yet, so it marks where the part
                // begins: with first 300, count 36 and fine now 372 long, indices 336 to 371 are
                // copied. They name the same corners, so no vertices are added. Updating the count
                // earlier would copy nothing.
                coarse.insert(coarse.end(), from, fine.end());
            }
            fineRun.count = static_cast<GLuint>(fine.size()) - fineRun.first;
            coarseRun.count = static_cast<GLuint>(coarse.size()) - coarseRun.first;
            const Vec3 at = p.place.position;
            low = {std::min(low.x, at.x - p.reach), std::min(low.y, at.y - p.reach),
                   std::min(low.z, at.z - p.reach)};
            high = {std::max(high.x, at.x + p.reach), std::max(high.y, at.y + p.reach),
                    std::max(high.z, at.z + p.reach)};
        }
        cell.fine.count = cell.fine.live = static_cast<GLuint>(fine.size()) - cell.fine.first;
        cell.coarse.count = cell.coarse.live =
            static_cast<GLuint>(coarse.size()) - cell.coarse.first;
        // The sphere goes through the corners of the box around all parts: a lone part of reach 1
        // gives a box 2 across and a radius of about 1.73.
        cell.centre = (low + high) * 0.5f;
        cell.radius = (high - low).length() * 0.5f;
    }
    // One index buffer: every cell's fine triangles, then every cell's coarse ones.
    const auto coarseFrom = static_cast<GLuint>(fine.size());
    // Until now coarse starts counted from the start of their own list. With 9000 fine indices, a
    // coarse start of 600 becomes 9600. Cells need this for drawing and runs for emptying; the
    // indices themselves stay, as both forms share one vertex list.
    for (Cell& c : cells_) c.coarse.first += coarseFrom;
    for (Held& h : held_)
        for (Run& r : h.runs)
            if (r.coarse) r.first += coarseFrom;
    fine.insert(fine.end(), coarse.begin(), coarse.end());

    if (!vao_) placedVertexArray(gl_, vao_, vertices_, indices_);
    // The element buffer binding belongs to the vertex array, so this must be bound before the
    // indices are uploaded.
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertices_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PlacedVertex)),
                   vertices.data(), GL_STATIC_DRAW);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(fine.size() * sizeof(GLuint)),
                   fine.data(), GL_STATIC_DRAW);
    gl_.BindVertexArray(0);
}

// Empties the fine and the coarse runs alike, since either may be drawn later. The cell's count
// stays, so neighbouring ranges still join up; only live drops, and at 0 the cell is skipped.
void StillBatch::leave(Held& held) {
    held.gone = true;
    gl_.BindVertexArray(vao_);  // its element buffer
    for (const Run& r : held.runs) {
        // All of a run's corners on the first one: triangles of no size, which draw nothing.
        none_.assign(r.count, 0);
        gl_.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(r.first * sizeof(GLuint)),
                          static_cast<GLsizeiptr>(r.count * sizeof(GLuint)), none_.data());
        (r.coarse ? cells_[r.cell].coarse : cells_[r.cell].fine).live -= r.count;
    }
    gl_.BindVertexArray(0);
}

int StillBatch::draw(const ViewPlanes& view, Vec3 eye, float focal) const {
    if (cells_.empty()) return 0;
    // A sphere of reach r looks r * focal / d pixels in radius at distance d; this is the d where
    // the largest small sphere comes down to kCoarsePixels. With focal 800 it is 0.25 * 800 / 8 =
    // 25 metres.
    const float smallBeyond = kSmallReach * focal / kCoarsePixels;
    gl_.BindVertexArray(vao_);
    int calls = 0;
    GLuint from = 0, to = 0;
    const auto flush = [&] {
        if (to == from) return;
        gl_.DrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(to - from), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(from) * sizeof(GLuint)));
        ++calls;
        from = to = 0;
    };
    for (const Cell& c : cells_) {
        // Measured to the near side of the cell, so that all of it lies beyond the limit: at limit
        // 25, a centre 40 away with radius 12 gives 28 and coarse, with radius 16 it gives 24 and
        // fine.
        const Range& r = distance(eye, c.centre) - c.radius > smallBeyond ? c.coarse : c.fine;
        if (r.live == 0 || !view.seen(c.centre, c.radius)) {
            flush();
            continue;
        }
        // Ranges 0 to 300 and 300 to 420 become one call of 420 indices. A change between fine and
        // coarse jumps in the buffer and so starts a new call.
        if (to != r.first) flush(), from = r.first;  // cells follow each other in the buffer
        to = r.first + r.count;
    }
    // The last stretch has no following cell to send it off.
    flush();
    return calls;
}

}  // namespace engine::gl
