#pragma once
// Whether this run is a development build (testers' builds: framework log channels on by
// default, diagnostics allowed). Debug builds are, optimised (NDEBUG) builds are not; the
// app may set it from its command line, tests set it to see both behaviours.
namespace ZUV {

class DevelopmentBuild {
public:
    static bool IsOn();
    static void Set(bool on);
};

}  // namespace ZUV
