#pragma once
// A fresh folder for the running test alone: ctest runs test cases as parallel
// processes, and a shared name would let one case delete another's files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path freshScratchFolder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "tumbleford-" + std::string(test->test_suite_name()) + "." + test->name() + "-" +
                       std::to_string(::getpid());
    std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
