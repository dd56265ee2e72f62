/*
 * Turns a paint list into coloured, textured triangles grouped into batches. Build walks the items
 * in order: FillFan cuts a quad to its visible part, text is laid out into glyph rects, and both
 * end in Triangle, which adds to the last batch. UseAtlas and UsePicture must therefore choose the
 * batch before any vertices are added. Each batch starts where the vertices stood when it was
 * opened, so drawing order follows list order. Radial fills are worked out in a unit square with y
 * upward, then stretched over the rect.
 */
#include "engine/render/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace uf {

namespace {

constexpr float kTau = 6.28318530717959f;

// NaN and both infinities give 0, so such an amount draws nothing; 1.7 gives 1.
float Amount(float a) { return std::isfinite(a) ? std::clamp(a, 0.0f, 1.0f) : 0.0f; }

// Where a ray from `pivot` (inside the rect or on its edge) at `angle` leaves the rect.
glm::vec2 Boundary(const PixelRect& r, glm::vec2 pivot, float angle) {
    const glm::vec2 d{std::cos(angle), std::sin(angle)};
    // A ray along an edge can get a tiny sideways part from rounding, such as about -4e-8 for the
    // cosine of a quarter turn. With the pivot on that edge, dividing by it would give t = 0 and
    // collapse the point onto the pivot, so near-zero axes are skipped.
    float t = 1e30f;
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] > 1e-7f) t = std::min(t, (r.max[axis] - pivot[axis]) / d[axis]);
        else if (d[axis] < -1e-7f) t = std::min(t, (r.min[axis] - pivot[axis]) / d[axis]);
    }
    return pivot + d * t;
}

// A sweep of `amount` of `total` radians about `pivot`, centred on the direction `inward`.
std::vector<glm::vec2> RadialFan(const PixelRect& r, glm::vec2 pivot, float inward, float total, float amount,
                                 bool clockwise) {
    const float turn = clockwise ? -1.0f : 1.0f;
    // For a bottom-left Radial90 going clockwise, inward is 45 degrees and total is 90, so the
    // sweep starts at 90 (straight up) and falls towards 0 (right).
    const float start = inward - turn * total * 0.5f, sweep = amount * total;
    std::vector<std::pair<float, glm::vec2>> corners;  // by how far into the sweep they fall
    for (const glm::vec2 c : {r.min, glm::vec2(r.max.x, r.min.y), r.max, glm::vec2(r.min.x, r.max.y)}) {
        const glm::vec2 d = c - pivot;
        if (glm::dot(d, d) < 1e-12f) continue;  // the pivot itself
        // The angle from the start, counted in the turning direction and wrapped into one turn.
        // fmod keeps the sign of its input, so two turns are added first to keep it positive.
        const float into = std::fmod(turn * (std::atan2(d.y, d.x) - start) + 2 * kTau, kTau);
        // Corners at either end of the sweep are left out, since the Boundary points already stand
        // there.
        if (into > 1e-6f && into < sweep - 1e-6f) corners.push_back({into, c});
    }
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<glm::vec2> fan{pivot, Boundary(r, pivot, start)};
    for (const auto& c : corners) fan.push_back(c.second);
    fan.push_back(Boundary(r, pivot, start + turn * sweep));
    return fan;
}

std::vector<glm::vec2> RadialInSquare(const PaintQuad& q, float amount) {
    const PixelRect r{{0, 0}, {1, 1}};
    const int o = std::clamp(q.origin, 0, 3);
    const float quarter = kTau * 0.25f;
    if (q.fill == PaintFill::Radial90) {  // corners: bottom-left, top-left, top-right, bottom-right
        const glm::vec2 corners[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
        const float inward[4] = {quarter * 0.5f, -quarter * 0.5f, -quarter * 1.5f, quarter * 1.5f};
        return RadialFan(r, corners[o], inward[o], quarter, amount, q.clockwise);
    }
    if (q.fill == PaintFill::Radial180) {  // edges: bottom, left, top, right
        const glm::vec2 c = r.center();
        const glm::vec2 pivots[4] = {{c.x, r.min.y}, {r.min.x, c.y}, {c.x, r.max.y}, {r.max.x, c.y}};
        const float inward[4] = {quarter, 0.0f, -quarter, 2 * quarter};
        return RadialFan(r, pivots[o], inward[o], 2 * quarter, amount, q.clockwise);
    }
    // Radial360 starts toward the origin edge (bottom, right, top, left): inward is the opposite way.
    const float toward[4] = {-quarter, 0.0f, quarter, 2 * quarter};
    // Adding half a turn cancels the half turn RadialFan steps back, so both directions start at
    // toward[o].
    return RadialFan(r, r.center(), toward[o] + 2 * quarter, kTau, amount, q.clockwise);
}

// Angles are measured as if the rect were square (as sprite fills are, in texture space), so
// a fill of 1/8 about the centre ends in a corner whatever the rect's shape.
std::vector<glm::vec2> Radial(const PaintQuad& q, float amount) {
    std::vector<glm::vec2> fan = RadialInSquare(q, amount);
    for (glm::vec2& p : fan) p = q.rect.min + p * (q.rect.max - q.rect.min);
    return fan;
}

// The inscribed ellipse as a fan about the centre, fine enough that a 256-pixel disc looks round.
std::vector<glm::vec2> Ellipse(const PixelRect& r, float amount) {
    constexpr int kSegments = 48;
    const glm::vec2 centre = r.center(), radii = (r.max - r.min) * 0.5f * amount;
    std::vector<glm::vec2> fan{centre};
    for (int i = 0; i <= kSegments; ++i) {
        // The last point wraps to angle 0, so it equals the first rim point exactly and the disc
        // closes without a gap.
        const float a = kTau * static_cast<float>(i % kSegments) / kSegments;
        fan.push_back(centre + radii * glm::vec2(std::cos(a), std::sin(a)));
    }
    return fan;
}

}  // namespace

std::vector<glm::vec2> UiGeometry::FillFan(const PaintQuad& q) {
    PixelRect r = q.rect;
    // Written as negated comparisons so that NaN sizes are refused as well as zero and negative
    // ones.
    if (!(r.width() > 0) || !(r.height() > 0)) return {};
    const float amount = q.fill == PaintFill::Whole ? 1.0f : Amount(q.amount);
    if (amount <= 0.0f) return {};
    if (q.fill == PaintFill::Horizontal) {
        // A 200-wide rect from x = 0 at 0.25 keeps 150 to 200 here, and 0 to 50 for any other
        // origin.
        if (q.origin == 1) r.min.x = r.max.x - r.width() * amount;
        else r.max.x = r.min.x + r.width() * amount;
    } else if (q.fill == PaintFill::Vertical) {
        if (q.origin == 1) r.min.y = r.max.y - r.height() * amount;
        else r.max.y = r.min.y + r.height() * amount;
    } else if (q.fill == PaintFill::Ellipse) {
        return Ellipse(r, amount);
    } else if (q.fill != PaintFill::Whole) {
        return Radial(q, amount);
    }
    return {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
}

void UiGeometry::Build(const UiPaintList& list, const Font* font) {
    font_ = font && !font->atlases().empty() ? font : nullptr;
    vertices_.clear();
    batches_.clear();
    // Opens the first batch, so batches_.back() is valid for the items that follow.
    UseAtlas(font_ ? 0 : kPlainTexture);
    for (const UiPaintList::Item& item : list.items()) {
        if (item.kind == UiPaintList::Item::Kind::Quad) AddQuad(list.quads()[item.index]);
        else if (font_) AddText(list.texts()[item.index], *font_);
    }
    std::erase_if(batches_, [](const Batch& b) { return b.count == 0; });
}

void UiGeometry::UseAtlas(int atlas) {
    if (!batches_.empty() && batches_.back().atlas == atlas && batches_.back().picture < 0) return;
    // An empty batch is retargeted rather than followed by another; its first still equals
    // vertices_.size().
    if (!batches_.empty() && batches_.back().count == 0) {
        batches_.back().atlas = atlas;
        batches_.back().picture = -1;
        return;
    }
    batches_.push_back({atlas, vertices_.size(), 0});
}

void UiGeometry::UsePicture(int picture) {
    if (!batches_.empty() && batches_.back().picture == picture) return;
    if (!batches_.empty() && batches_.back().count == 0) {
        batches_.back().picture = picture;
        return;
    }
    batches_.push_back({kPlainTexture, vertices_.size(), 0, picture});
}

// Needs a current batch without a picture, since only then does atlas tell which texture it uses.
glm::vec2 UiGeometry::SolidUv() const {
    const int atlas = batches_.back().atlas;
    return atlas == kPlainTexture ? glm::vec2(0.5f) : font_->atlases()[static_cast<std::size_t>(atlas)].whiteUv;
}

void UiGeometry::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    vertices_.insert(vertices_.end(), {a, b, c});
    batches_.back().count += 3;
}

void UiGeometry::AddQuad(const PaintQuad& q) {
    if (q.color.a <= 0.0f) return;
    const std::vector<glm::vec2> fan = FillFan(q);
    if (fan.empty()) return;
    if (q.picture >= 0) {
        UsePicture(q.picture);
        // The rect shows the whole picture; the picture's rows run from its top.
        const glm::vec2 size = q.rect.max - q.rect.min;
        // The uvs come from the full rect, not the cut shape, so a quarter horizontal fill shows a
        // quarter of the picture instead of squeezing it. The size is not zero here, because
        // FillFan returns nothing for a rect without area.
        const auto at = [&](glm::vec2 p) {
            const glm::vec2 s = (p - q.rect.min) / size;
            return Vertex{p, {s.x, 1.0f - s.y}, q.color};
        };
        for (std::size_t i = 1; i + 1 < fan.size(); ++i) Triangle(at(fan[0]), at(fan[i]), at(fan[i + 1]));
        return;
    }
    // Only a picture batch is left; after text the quad stays in that text's atlas and uses its
    // white texel, so no new batch is needed.
    if (batches_.back().picture >= 0) UseAtlas(font_ ? 0 : kPlainTexture);
    const glm::vec2 uv = SolidUv();
    for (std::size_t i = 1; i + 1 < fan.size(); ++i)
        Triangle({fan[0], uv, q.color}, {fan[i], uv, q.color}, {fan[i + 1], uv, q.color});
}

void UiGeometry::AddText(const PaintText& t, const Font& font) {
    if (t.color.a <= 0.0f || t.text.empty()) return;
    const TextLayout::Result layout = TextLayout::Layout(font, t);
    if (layout.quads.empty()) return;
    UseAtlas(static_cast<int>(layout.atlas));
    for (const TextLayout::Quad& g : layout.quads) {
        const Vertex a{g.rect.min, g.uvMin, t.color}, c{g.rect.max, g.uvMax, t.color};
        const Vertex b{{g.rect.max.x, g.rect.min.y}, {g.uvMax.x, g.uvMin.y}, t.color};
        const Vertex d{{g.rect.min.x, g.rect.max.y}, {g.uvMin.x, g.uvMax.y}, t.color};
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
}

}  // namespace uf
