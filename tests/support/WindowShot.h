#pragma once
// The game run in a window of its own Xvfb server, and the screenshot it leaves: the set-up every
// window test shares. A run gets its own folder (data and shot) that goes when the run does.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/render/Png.h"
#include "tests/app/AppProcess.h"
#include "tests/support/Xvfb.h"

namespace sq::test {

class WindowShot {
public:
    // `name` tells the temporary folders apart; the window (and the Xvfb screen) is w x h.
    explicit WindowShot(const std::string& name, int w = 1280, int h = 720)
        : width_(w),
          height_(h),
          dir_(apptest::fs::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        apptest::fs::remove_all(dir_);
        apptest::fs::create_directories(dir_);
        xvfbBinary_ = Xvfb::Find();
    }
    ~WindowShot() { apptest::fs::remove_all(dir_); }
    WindowShot(const WindowShot&) = delete;
    WindowShot& operator=(const WindowShot&) = delete;

    // Empty when a display can be made; else why the test is to be skipped.
    std::string SkipReason() const {
        return xvfbBinary_.empty()
                   ? "Xvfb is not installed (scripts/install-deps.sh installs xvfb): no display can be made"
                   : "";
    }
    // The data folder the runs share (a headless run may prepare it before the shot).
    std::string dataDir() const { return (dir_ / "data").string(); }

    // Runs the game in the window with `args` plus its size, the shot and the data folder, and
    // reads the shot back. False, with why(), when the display, the run or the picture failed.
    // The environment variable `keepEnv` names a file that keeps a copy of the picture for a look.
    bool Shoot(const std::string& args, const char* keepEnv = nullptr) {
        if (!apptest::fs::exists(apptest::Binary())) return Fail("build the seaquarry target first");
        if (!started_) {
            std::string why;
            const std::string screen = std::to_string(width_) + "x" + std::to_string(height_) + "x24";
            if (!xvfb_.Start(xvfbBinary_, why, screen)) return Fail(why);
            started_ = true;
        }
        const apptest::fs::path shot = dir_ / "shot.png";
        apptest::fs::remove(shot);
        run = apptest::Exec(args + " --size " + std::to_string(width_) + "x" + std::to_string(height_) +
                                " --screenshot " + shot.string() + " --data-dir " + dataDir(),
                            "DISPLAY=" + xvfb_.display() + " LIBGL_ALWAYS_SOFTWARE=1");
        if (run.code != 0)
            return Fail("the game exited with " + std::to_string(run.code) + ":\n" + run.out + run.err);
        if (!ReadPng(shot.string(), image)) return Fail("no screenshot was written:\n" + run.out);
        if (const char* keep = keepEnv ? std::getenv(keepEnv) : nullptr)
            apptest::fs::copy_file(shot, keep, apptest::fs::copy_options::overwrite_existing);
        if (image.width != width_ || image.height != height_)
            return Fail("the shot is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                        ", not the window's " + std::to_string(width_) + "x" + std::to_string(height_));
        return true;
    }
    const std::string& why() const { return why_; }

    apptest::Outcome run;  // the last run's exit code and output
    PixelImage image;      // its screenshot, top row first

private:
    bool Fail(std::string why) {
        why_ = std::move(why);
        return false;
    }

    int width_, height_;
    apptest::fs::path dir_;
    std::string xvfbBinary_;
    Xvfb xvfb_;
    bool started_ = false;
    std::string why_;
};

}  // namespace sq::test
