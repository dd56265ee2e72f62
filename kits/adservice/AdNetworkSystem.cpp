/*
 * Simulates an ad network with one slot per ad kind, which goes from Idle through Loading and
 * Ready to Showing, and back to Loading when a full-screen ad closes. Each frame advances loads
 * and shows against real time, then delivers events. Callbacks are not called on the spot: every
 * event is queued in pending_ and handed out at the end of OnFrameStart. Initialize has to come
 * before any show, since the slots stay Idle until then.
 */
#include "kits/adservice/AdNetworkSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace uf {

UF_ENGINE_SYSTEM(AdNetworkSystem, 900);

AdNetworkSystem* AdNetworkSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().System<AdNetworkSystem>() : nullptr;
}

namespace {
constexpr AdKind kKinds[] = {AdKind::Banner, AdKind::Interstitial, AdKind::RewardedVideo};
bool IsFullScreen(AdKind kind) { return kind != AdKind::Banner; }
}  // namespace

void AdNetworkSystem::Initialize() {
    if (IsInitialized()) return;  // a second initialization keeps what is loaded
    // This copy doubles as the initialized flag, and a later SetConsent does not alter it.
    consentAtInit_ = consent_;
    // Seeded once from the engine's generator so that a run repeats under its seed, while the
    // game's own draws are not shifted by how many loads the network makes.
    fill_ = Xorshift32(Random::NextUInt());
    for (AdKind kind : kKinds) StartLoading(kind, false);
}

void AdNetworkSystem::SetCallback(AdKind kind, AdService::Callback callback) {
    callbacks_[static_cast<int>(kind)] = std::move(callback);
}

void AdNetworkSystem::StartLoading(AdKind kind, bool retry) {
    Slot(kind) = {State::Loading, Time::realtimeAsDouble(), retry};
}

double AdNetworkSystem::FillRate() const {
    // An override wins over the configured rate, and either is clamped, so 1.5 counts as 1.
    const double fill = AdService::FillOverride().value_or(config_.fillRate);
    return std::clamp(fill, 0.0, 1.0);
}

double AdNetworkSystem::DurationOf(AdKind kind) const {
    return kind == AdKind::RewardedVideo ? config_.rewardedDuration : config_.interstitialDuration;
}

void AdNetworkSystem::Post(AdKind kind, AdEvent event, std::string error) {
    pending_.push_back({kind, event, std::move(error)});
}

void AdNetworkSystem::OnFrameStart() {
    const double now = Time::realtimeAsDouble();
    for (AdKind kind : kKinds) {
        // Loads go first, so a banner that is already wanted can load and show in one frame, with
        // Loaded queued before Shown.
        AdvanceLoad(kind, now);
        AdvanceShow(kind, now);
    }
    Deliver();
}

void AdNetworkSystem::AdvanceLoad(AdKind kind, double now) {
    AdSlot& slot = Slot(kind);
    if (slot.state != State::Loading) return;
    // With the default delays, a load begun at 20.0 falls due at 23.0, or at 30.0 when it follows
    // one without fill.
    const double wait = slot.retry ? config_.retryDelay : config_.loadDelay;
    if (now + Time::kDueSlack < slot.since + wait) return;
    // The draw is made for every load, so the sequence does not depend on the fill rate.
    const bool filled = static_cast<double>(fill_.Unit()) < FillRate();
    if (!filled) {
        StartLoading(kind, true);
        Post(kind, AdEvent::LoadFailed, "no fill");
        return;
    }
    slot = {State::Ready, now, false};
    Post(kind, AdEvent::Loaded);
}

void AdNetworkSystem::AdvanceShow(AdKind kind, double now) {
    AdSlot& slot = Slot(kind);
    if (kind == AdKind::Banner) {
        // A banner has no duration: once showing, it stays until HideBanner.
        if (slot.state == State::Ready && bannerWanted_) {
            slot = {State::Showing, now, false};
            Post(kind, AdEvent::Shown);
        }
        return;
    }
    if (slot.state != State::Showing || now + Time::kDueSlack < slot.since + DurationOf(kind)) return;
    // Finished is queued ahead of Closed, so the callback learns that the video was watched before
    // it learns that the ad is gone.
    if (kind == AdKind::RewardedVideo) Post(kind, AdEvent::Finished);
    Close(kind);
}

void AdNetworkSystem::Close(AdKind kind) {
    Post(kind, AdEvent::Closed);
    StartLoading(kind, false);
}

void AdNetworkSystem::Deliver() {
    // Callbacks may ask for more ads; what they cause is delivered next frame.
    std::vector<PendingEvent> events;
    // The swap leaves pending_ empty, so a Post made inside a callback does not touch the list
    // being walked.
    events.swap(pending_);
    for (const PendingEvent& e : events)
        if (const auto& callback = callbacks_[static_cast<int>(e.kind)]) callback(e.event, e.error);
}

void AdNetworkSystem::ShowBanner() {
    if (!IsInitialized()) {
        Post(AdKind::Banner, AdEvent::ShowFailed, "the service is not initialized");
        return;
    }
    bannerWanted_ = true;  // shown as soon as a banner is loaded
}

void AdNetworkSystem::HideBanner() {
    bannerWanted_ = false;
    AdSlot& banner = Slot(AdKind::Banner);
    // The loaded banner is kept, so a later ShowBanner brings it back without a new load. Hiding
    // posts no event.
    if (banner.state == State::Showing) banner = {State::Ready, Time::realtimeAsDouble(), false};
}

std::optional<AdKind> AdNetworkSystem::ShowingFullScreen() const {
    // Show refuses a second full-screen ad, so at most one slot can match.
    for (AdKind kind : kKinds)
        if (IsFullScreen(kind) && Slot(kind).state == State::Showing) return kind;
    return std::nullopt;
}

bool AdNetworkSystem::IsReady(AdKind kind) const {
    if (kind == AdKind::Banner) return Slot(kind).state == State::Ready;
    // Mirrors the refusals in Show: a loaded full-screen ad does not count as ready while another
    // is showing.
    return Slot(kind).state == State::Ready && !ShowingFullScreen();
}

void AdNetworkSystem::Show(AdKind kind) {
    if (kind == AdKind::Banner) {
        ShowBanner();
        return;
    }
    if (!IsInitialized()) return Post(kind, AdEvent::ShowFailed, "the service is not initialized");
    if (ShowingFullScreen()) return Post(kind, AdEvent::ShowFailed, "another ad is showing");
    if (Slot(kind).state != State::Ready) return Post(kind, AdEvent::ShowFailed, "no ad is loaded");
    // The state changes at once, so a second Show in the same frame is refused, although Shown is
    // delivered later.
    Slot(kind) = {State::Showing, Time::realtimeAsDouble(), false};
    Post(kind, AdEvent::Shown);
}

void AdNetworkSystem::CloseShown() {
    if (auto kind = ShowingFullScreen()) Close(*kind);  // closed early: a rewarded video does not finish
}

void AdNetworkSystem::ClickShown() {
    // A full-screen ad takes the click ahead of a banner showing at the same time.
    if (auto kind = ShowingFullScreen()) Post(*kind, AdEvent::Clicked);
    else if (IsBannerShowing()) Post(AdKind::Banner, AdEvent::Clicked);
}

}  // namespace uf
