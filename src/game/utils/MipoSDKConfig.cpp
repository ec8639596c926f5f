#include "game/utils/MipoSDKConfig.h"

#include "debug/Try.h"

namespace mipo {

std::shared_ptr<MipoSDK> MipoSDKConfig::miposdk;

void MipoSDKConfig::onInit() {
    Try::doFunc("SDK Init", [] {
        miposdk = MipoSDK::create();
        miposdk->init();
        miposdk->setVideoButtonUse(false);
    });
}

void MipoSDKConfig::shutdown() { miposdk.reset(); }

}  // namespace mipo
