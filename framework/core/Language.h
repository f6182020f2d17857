#pragma once
// The application languages. Values below 50 are the engine's device-language numbers, so a
// device language converts by number. The localization module's `Languages` names this type.
#include <cstdint>

namespace ZUV::Localization {

enum class Language : int32_t {
    None = 0,
    Arabic = 1,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Italian = 21,
    Japanese = 22,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    Spanish = 34,
    Swedish = 35,
    Turkish = 37,
    Hebrew = 17,
    Indonesian = 20,
    Korean = 23,
    Thai = 36,
    Ukrainian = 38,
    Belarusian = 3,
    Catalan = 5,
    Vietnamese = 39,
    Basque = 2,
    Bulgarian = 4,
    Estonian = 11,
    Faroese = 12,
    Icelandic = 19,
    Latvian = 24,
    Lithuanian = 25,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Hungarian = 18,
    Hindi = 50,
    Filipino = 51,
    Kazakh = 52,
    Taiwanese = 53,
};

}  // namespace ZUV::Localization
