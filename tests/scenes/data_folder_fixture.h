// Relative paths of the game resolve inside a temporary folder for the length of a test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "tests/support/temp_dir.h"

class DataFolderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedBaseDir = platform::Get().files->GetBaseDir();
        platform::Get().files->SetBaseDir(dir.Path());
    }

    void TearDown() override { platform::Get().files->SetBaseDir(savedBaseDir); }

    // rel is a game path such as "./data/levels/a.lvl".
    void WriteFile(const std::string& rel, const std::vector<uint8_t>& bytes)
    {
        const std::filesystem::path path = std::filesystem::path(dir.Path()) / rel;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    void WriteText(const std::string& rel, const std::string& text)
    {
        WriteFile(rel, std::vector<uint8_t>(text.begin(), text.end()));
    }

    fixtures::TempDir dir;

private:
    std::string savedBaseDir;
};
