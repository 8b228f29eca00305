#pragma once

#include <filesystem>
#include <string>

/// The bytes of a file; fails the test when it cannot be read.
std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

/// The path of a file under tests/data.
std::filesystem::path testData(const std::string& name);
