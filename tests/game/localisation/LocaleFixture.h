#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Core.h"
#include "game/localisation/DeviceLanguage.h"
#include "game/localisation/LocaleService.h"
#include "game/localisation/TextTableReader.h"
#include "tests/support/TestDirectory.h"

namespace game::testing {

// A scene whose locale service reads the given content root and sees the given device.
struct LocaleFixture {
    engine::Scene scene;
    engine::LogCapture log;

    explicit LocaleFixture(std::string contentRoot = TWOFOLD_TEST_DATA_DIR "/localisation") {
        TextResources::SetContentRoot(std::move(contentRoot));
        DeviceLanguageSource::ClearOverride();
        Device("", "English");
    }
    ~LocaleFixture() {
        DeviceLanguageSource::SetProvider({});
        DeviceLanguageSource::ClearOverride();
    }

    void Device(const std::string& culture, const std::string& system) {
        DeviceLanguageSource::SetProvider([culture, system] {
            return DeviceLanguage{culture, system};
        });
    }
    LocaleService& Service() { return LocaleService::Instance(); }
};

// A fresh content root in the test's temporary directory, for tables a test writes itself.
struct TempContent {
    engine::test::TestDirectory temp;
    std::filesystem::path root;

    explicit TempContent(const std::string& name) : temp("locale-" + name), root(temp.path()) {
        std::filesystem::create_directories(root / "Localization");
    }

    void Write(const std::string& code, const std::string& content) const {
        std::ofstream(root / "Localization" / ("text_" + code + ".json"), std::ios::binary)
            << content;
    }
};

}  // namespace game::testing
