#pragma once
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

// A new, empty folder in the system's temporary folder, named `prefix` and a random number; the
// caller removes it. Throws std::runtime_error when none can be made.
inline std::filesystem::path MakeTempFolder(const std::string& prefix) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / (prefix + std::to_string(random()));
        if (std::filesystem::create_directory(path))
            return path;
    }
    throw std::runtime_error("cannot make a temporary folder");
}
