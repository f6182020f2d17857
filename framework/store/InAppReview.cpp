/*
 * Runs the device's review flow behind a please-wait panel and falls back to the store page in the
 * browser. The bridge answers through a listener, and an exception from the launch is turned into
 * that listener's failure call. Both outcomes end in onComplete, which queues the hiding of the
 * panel and then the callback for a later frame.
 */
#include "framework/store/InAppReview.h"

#include <exception>
#include <memory>

#include "framework/core/NextFrameCall.h"
#include "framework/core/ZUVDebug.h"
#include "framework/store/ApplicationInfoLoader.h"
#include "framework/ui/WarningPanel.h"
#include "framework/utils/ConstSettings.h"
#include "platform/AppStoreBridges.h"
#include "platform/UrlOpener.h"

namespace ZUV::AppStore {

using Utility::NextFrameCall;

namespace {

class ReviewListener : public sq::platform::AppReviewListener {
public:
    explicit ReviewListener(Utility::Action callback) : callback_(std::move(callback)) {}
    void onComplete() override {
        // The first answer wins: a second one neither opens the browser nor runs the callback
        // again.
        if (done_) return;
        done_ = true;
        NextFrameCall::Add([] { UI::WarningPanel::Hide(); });
        if (callback_) NextFrameCall::Add(callback_);
    }
    void onFailed() override {
        if (done_) return;
        // done_ must stay unset here, because onComplete would otherwise return at once, leaving
        // the panel up and the callback unrun.
        NextFrameCall::Add([] { InAppReview::OpenBrowser(); });
        onComplete();
    }

private:
    Utility::Action callback_;
    bool done_ = false;
};

}  // namespace

void InAppReview::Launch(Utility::Action callback) {
    UI::WarningPanel::ShowPleaseWait();
    auto listener = std::make_shared<ReviewListener>(std::move(callback));
    try {
        sq::platform::AppReviewBridge::launch(listener);
    } catch (const std::exception& e) {
        ZUVDebugExtensions::Exception(ZUVDebug::SceneLoader, "Launch In-App review failed", e);
        listener->onFailed();
    }
}

std::string InAppReview::StoreAddress() {
    std::string address = ConstSettings::GetApplicationMarketURL();
    if (sq::platform::UrlOpener::IsOpenable(address)) return address;
    // Without a configured store host no details page can be built, so the market link is returned
    // even though the opener refuses it.
    if (sq::platform::Device::Platform() == sq::platform::DevicePlatform::Android &&
        !ApplicationInfoLoader::android_store_url.empty())
        return ApplicationInfoLoader::GetAndroidAppInfoURL(ConstSettings::application_identifier, "en");
    return address;
}

void InAppReview::OpenBrowser() {
    const std::string address = StoreAddress();
    if (address.size() > 1) sq::platform::UrlOpener::Open(address);
}

}  // namespace ZUV::AppStore
