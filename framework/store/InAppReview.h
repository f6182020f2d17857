#pragma once
// Asks the device for its in-app review flow; where it has none (or it fails) the store page
// opens in the browser instead. The callback runs at the next frame tick in every case.
//   InAppReview::Launch([] { Resume(); });
#include "framework/core/Delegate.h"

namespace ZUV::AppStore {

class InAppReview {
public:
    static void Launch(Utility::Action callback);
    // This application's store page, when the address can be opened.
    static void OpenBrowser();
    // The address OpenBrowser opens: the market link, or the https details page where the
    // desktop's opener refuses the market scheme.
    static std::string StoreAddress();
};

}  // namespace ZUV::AppStore
