#pragma once

namespace uf {

// The privacy flags an app hands the network before initializing it.
struct AdConsent {
    bool userConsent = false;
    bool underAgeOfConsent = false;
    bool doNotSell = false;
};

}  // namespace uf
