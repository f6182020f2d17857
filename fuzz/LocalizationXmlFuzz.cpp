// The xml reader of the localized text files.
#include "fuzz/LocalizationTextFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzLocalizationText(data, size, ZUV::Localization::TextFormat::XmlSingleRoot);
}
