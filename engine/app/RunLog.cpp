/*
 * Picks one output stream and feeds it from a sink registered with Debug; the sink captures this
 * object, so the destructor must remove it before the stream goes.
 */
#include "engine/app/RunLog.h"

#include <iostream>

#include "engine/core/Debug.h"

namespace uf {

bool RunLog::Open(const std::optional<std::string>& target, bool problemsWithoutTarget) {
    if (!target && !problemsWithoutTarget) return true;
    if (!target) out_ = &std::cerr;
    else if (*target == "-") out_ = &std::cout;
    else {
        file_.open(*target, std::ios::binary | std::ios::trunc);
        if (!file_) return false;
        out_ = &file_;
    }
    // Without a target, Info entries are dropped.
    everything_ = target.has_value();
    sink_ = Debug::AddSink([this](const LogEntry& e) {
        if (everything_ || e.level != LogLevel::Info) *out_ << Debug::Format(e) << '\n';
    });
    return true;
}

RunLog::~RunLog() {
    if (sink_) Debug::RemoveSink(sink_);
    if (out_) out_->flush();
}

}  // namespace uf
