/*
 * Draws a panel with frame times, engine timings and scene counts over the game. Show switches
 * profiling and the paint callback together, AfterFrame stores the figures of the frame just run,
 * and Paint, called through the render system, reads what was stored. What it paints therefore
 * comes from frames already finished. Frame times sit in a ring of kGraphFrames entries, described
 * by next_ and filled_.
 */
#include "engine/app/PerformanceOverlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/FrameDrawList.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiPaintList.h"

namespace uf {

namespace {

// The fixed width keeps the numbers in line under each other: 0.01667 s becomes " 16.67 ms".
std::string Milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%6.2f ms", seconds * 1000.0);
    return text;
}

// A mesh drawn twice counts twice. Items whose mesh index lies outside the library are skipped, as
// Get is called with valid indices only.
long long Triangles(const std::vector<DrawItem>& items) {
    const MeshLibrary& meshes = MeshLibrary::Instance();
    long long count = 0;
    for (const DrawItem& item : items)
        if (item.mesh >= 0 && item.mesh < meshes.Count())
            count += static_cast<long long>(meshes.Get(item.mesh).triangleCount());
    return count;
}

}  // namespace

void PerformanceOverlay::Show(Engine& engine, bool on) {
    on_ = on;
    engine.SetProfiling(on);
    // Both restart at zero together, so times from before the overlay was hidden do not show up
    // again.
    filled_ = next_ = 0;
    if (RenderSystem* render = engine.System<RenderSystem>()) {
        // The callback holds this, so the overlay has to outlive it or be switched off with Show
        // first.
        if (on) render->SetOverlaySource([this](UiPaintList& out, glm::ivec2 screen) { Paint(out, screen); });
        else render->SetOverlaySource(nullptr);
    }
}

void PerformanceOverlay::AfterFrame(const Engine& engine, double realSeconds) {
    if (!on_) return;
    // next_ is the slot to write, which holds the oldest time once the ring is full; filled_ grows
    // up to kGraphFrames and stays there.
    frameTimes_[next_] = static_cast<float>(realSeconds);
    lastFrame_ = realSeconds;
    next_ = (next_ + 1) % kGraphFrames;
    filled_ = std::min(filled_ + 1, kGraphFrames);
    profile_ = engine.lastProfile();
    if (const RenderSystem* render = engine.System<RenderSystem>()) {
        const FrameDrawList& frame = render->LastFrame();
        // UI items count as draw calls here, but their triangles are not part of the sum below.
        drawCalls_ = static_cast<int>(frame.opaque.size() + frame.transparent.size() + frame.ui.items().size());
        triangles_ = Triangles(frame.opaque) + Triangles(frame.transparent);
    }
    // Without the system the previous number stays.
    if (const NavMeshSystem* nav = engine.System<NavMeshSystem>()) agents_ = nav->agentCount();
    if (const PhysicsWorld* physics = engine.System<PhysicsWorld>()) bodies_ = physics->bodyCount();
}

void PerformanceOverlay::Paint(UiPaintList& out, glm::ivec2 screen) const {
    // Sizes are meant for a height of 720: a 1440 screen doubles them, and a smaller one keeps
    // them at full size so the text stays readable.
    const float scale = std::max(1.0f, static_cast<float>(screen.y) / 720.0f);
    const float width = 330.0f * scale, line = 17.0f * scale;
    // Top middle: the HUD keeps the corners.
    const float top = static_cast<float>(screen.y) - 10.0f * scale, left = (static_cast<float>(screen.x) - width) / 2;
    std::vector<std::string> lines;
    double sum = 0.0;
    float worst = 0.0f;
    // Until the ring wraps, the used slots are 0 to filled_ - 1; after that all are used. The
    // order does not matter for a sum and a maximum.
    for (std::size_t i = 0; i < filled_; ++i) {
        sum += frameTimes_[i];
        worst = std::max(worst, frameTimes_[i]);
    }
    // The fps figure is one over the mean time, and both print as zero before the first frame is
    // stored.
    const double mean = filled_ ? sum / static_cast<double>(filled_) : 0.0;
    char head[96];
    std::snprintf(head, sizeof head, "%.0f fps   frame %s   worst %s", mean > 0 ? 1.0 / mean : 0.0,
                  Milliseconds(mean).c_str(), Milliseconds(worst).c_str());
    lines.push_back(head);
    for (const FrameProfile::Part& part : profile_.parts)
        if (part.seconds >= 0.00001) lines.push_back(Milliseconds(part.seconds) + "  " + part.name);
    lines.push_back(Milliseconds(profile_.frameSeconds) + "  in the engine's frame");
    // The rest of the real time: 16.67 ms with 6.20 ms in the engine leaves 10.47 ms. It is
    // clamped so that it cannot go negative.
    lines.push_back(Milliseconds(std::max(0.0, lastFrame_ - profile_.frameSeconds)) + "  showing it (swap, vsync)");
    lines.push_back(std::to_string(drawCalls_) + " draw calls, " + std::to_string(triangles_) + " triangles");
    lines.push_back(std::to_string(agents_) + " agents, " + std::to_string(bodies_) + " bodies");

    const float graphHeight = 60.0f * scale;
    // Needs the finished list of lines. With five parts listed there are ten lines, so at scale 1
    // the panel is 170 + 60 + 20 = 250 high.
    const float height = line * static_cast<float>(lines.size()) + graphHeight + 20.0f * scale;
    out.Add(PaintQuad{{{left, top - height}, {left + width, top}}, {0.0f, 0.0f, 0.0f, 0.6f}});
    // The graph: one bar a frame, newest on the right; the line marks 1/60 s.
    const float barWidth = (width - 10.0f * scale) / static_cast<float>(kGraphFrames);
    // The full graph height stands for 1/20 s, so at scale 1 a second is 1200 units and a 1/60 s
    // frame makes a bar of 20. Longer frames are cut off at the top.
    const float graphBottom = top - height + 5.0f * scale, perSecond = graphHeight / (1.0f / 20.0f);
    for (std::size_t i = 0; i < filled_; ++i) {
        // Walks from the oldest entry to the newest. Adding kGraphFrames before subtracting keeps
        // the unsigned sum from dropping below zero. In a ring of 4 with next_ at 1 and all
        // filled, it visits 1, 2, 3, 0.
        const std::size_t index = (next_ + kGraphFrames - filled_ + i) % kGraphFrames;
        const float t = frameTimes_[index];
        const float x = left + 5.0f * scale + barWidth * static_cast<float>(kGraphFrames - filled_ + i);
        // Red above 33.3 ms, yellow above about 18.2 ms. The lower limit is 1/55 and not 1/60, so
        // a 60 Hz frame that runs slightly late, say 17 ms, stays green.
        const glm::vec4 colour = t > 1.0f / 30.0f   ? glm::vec4(0.9f, 0.3f, 0.2f, 0.9f)
                                 : t > 1.0f / 55.0f ? glm::vec4(0.95f, 0.75f, 0.2f, 0.9f)
                                                    : glm::vec4(0.3f, 0.85f, 0.4f, 0.9f);
        out.Add(
            PaintQuad{{{x, graphBottom}, {x + barWidth, graphBottom + std::min(graphHeight, t * perSecond)}}, colour});
    }
    const float sixty = graphBottom + perSecond / 60.0f;
    out.Add(PaintQuad{{{left + 5.0f * scale, sixty}, {left + width - 5.0f * scale, sixty + 1.0f}}, {1, 1, 1, 0.5f}});
    // Here y grows upwards, so the text starts at the top edge and steps down, leaving the graph
    // below it.
    float y = top - 5.0f * scale;
    for (const std::string& text : lines) {
        PaintText label;
        label.rect = {{left + 8.0f * scale, y - line}, {left + width - 4.0f * scale, y}};
        label.text = text;
        label.fontSize = 13.0f * scale;
        label.color = {0.95f, 0.95f, 0.95f, 1.0f};
        label.wrap = false;
        out.Add(std::move(label));
        y -= line;
    }
}

}  // namespace uf
