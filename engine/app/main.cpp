#include <iostream>
#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/app/LaunchOptions.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = uf::ParseCommandLine(args, error);
    if (!options) {
        std::cerr << "undeadfront: " << error << "\n" << uf::UsageText();
        return 2;
    }
    switch (options->mode) {
        case uf::LaunchOptions::Mode::Help:
            std::cout << uf::UsageText();
            return 0;
        case uf::LaunchOptions::Mode::Check:
            return uf::RunCheck(*options);
        case uf::LaunchOptions::Mode::Desktop:
            std::cerr << "undeadfront: this build has no game window yet; running headless and printing the log\n"
                         "  (the same as: undeadfront --headless --log -)\n";
            if (!options->log) options->log = "-";
            return uf::RunHeadless(*options);
        case uf::LaunchOptions::Mode::Headless:
            return uf::RunHeadless(*options);
    }
    return 2;
}
