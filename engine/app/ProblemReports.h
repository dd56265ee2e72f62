#pragma once

#include <filesystem>
#include <string>

namespace uf {

struct Picture;

// Problem reports: what a player sends when the game misbehaves. F8 in the window, or the pause
// screen's "Report a problem" button, asks for one; the window session makes it between frames:
// a folder with the run's recording so far (it replays to the moment of the report), the log,
// and the last picture on the screen.
class ProblemReports {
public:
    // Asked by the button or the key; taken by the window session after the frame.
    static void Request() { requested_ = true; }
    static bool TakeRequest();
    // A window session can make reports; a headless run cannot.
    static void SetAvailable(bool available) { available_ = available; }
    static bool Available() { return available_; }

    // Writes "report-N" (the first free N) under `folder`: recording.txt, log.txt,
    // screenshot.png and about.txt. The folder made, or empty with `why`.
    static std::filesystem::path Save(const std::filesystem::path& folder, const std::string& recording,
                                      const std::string& log, const Picture& screen, std::string& why);

    // What the last request came to ("Report saved in PATH" or why not), for the button's label;
    // the count tells a label that it changed.
    static void SetOutcome(const std::string& text);
    static const std::string& Outcome() { return outcome_; }
    static int OutcomeCount() { return outcomes_; }

private:
    static inline bool requested_ = false;
    static inline bool available_ = false;
    static inline std::string outcome_;
    static inline int outcomes_ = 0;
};

}  // namespace uf
