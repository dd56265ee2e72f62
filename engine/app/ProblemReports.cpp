/*
 * Holds the request flag and the last outcome as class-wide state, and writes a report to disk. A
 * request is raised in one place and consumed in another through TakeRequest; Save does the file
 * work and hands back the folder or a reason; SetOutcome then publishes a text for whoever polls
 * the count.
 */
#include "engine/app/ProblemReports.h"

#include <fstream>
#include <system_error>

#include "engine/render/Picture.h"
#include "engine/render/PngFile.h"

namespace uf {

namespace fs = std::filesystem;

// Reading clears the flag, so several requests before one take give a single report.
bool ProblemReports::TakeRequest() {
    const bool was = requested_;
    requested_ = false;
    return was;
}

void ProblemReports::SetOutcome(const std::string& text) {
    outcome_ = text;
    ++outcomes_;
}

namespace {

bool WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

}  // namespace

fs::path ProblemReports::Save(const fs::path& folder, const std::string& recording, const std::string& log,
                              const Picture& screen, std::string& why) {
    std::error_code ec;
    // The result is not checked here: if the parent folder is absent, the first create_directory
    // fails too, and its error ends the loop and reaches `why`.
    fs::create_directories(folder, ec);
    fs::path report;
    // With report-1 and report-2 present, n = 3 is the first to succeed.
    for (int n = 1; n < 100000; ++n) {
        const fs::path candidate = folder / ("report-" + std::to_string(n));
        // create_directory is false for a folder already there: the next number is tried.
        if (fs::create_directory(candidate, ec)) {
            report = candidate;
            break;
        }
        if (ec) break;
    }
    if (report.empty()) {
        why = "cannot make a report folder in " + folder.string() + (ec ? " (" + ec.message() + ")" : "");
        return {};
    }
    const std::string about =
        "Undead Front problem report.\n"
        "recording.txt  the run up to the report: undeadfront --headless --input recording.txt --log - replays it\n"
        "               (or undeadfront --replay recording.txt in a window)\n"
        "log.txt        the game's log\n"
        "screenshot.png the screen when the report was made\n";
    if (!WriteText(report / "recording.txt", recording) || !WriteText(report / "log.txt", log) ||
        !WriteText(report / "about.txt", about)) {
        why = "cannot write the report in " + report.string();
        return {};
    }
    std::string shotError;
    // An empty picture skips the screenshot and the report still succeeds.
    if (!screen.empty() && !PngFile::Write((report / "screenshot.png").string(), screen, shotError)) {
        why = "cannot write the report's screenshot: " + shotError;
        return {};
    }
    return report;
}

}  // namespace uf
