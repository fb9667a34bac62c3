#pragma once
// A button that opens another app's page in the app store (its web page on a desktop).
#include <string>

#include "engine/core/component.h"

class OpenUrlOnButtonClick : public engine::Component {
public:
    std::string androidURL;  // the promoted app's identifier
    std::string appleId;

    void OnClick();
    // The store address OnClick opens.
    std::string storeAddress() const;
};
