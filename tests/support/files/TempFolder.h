// A fresh folder per test, removed with everything in it afterwards, and
// small helpers to put bytes into files there and read them back.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

class TempFolder
{
public:
    TempFolder()
    {
        std::random_device seed;
        const auto base = std::filesystem::temp_directory_path();
        do {
            // create_directory answers false when the name is taken, so another number is drawn
            // until this object has made the folder itself.
            m_path = base / ("qz-test-" + std::to_string(seed()));
        } while (!std::filesystem::create_directory(m_path));
    }
    ~TempFolder()
    {
        std::error_code ignored;
        // The overload with an error code does not throw, so a file still in use cannot make the
        // destructor fail.
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would remove the folder while the first object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path(const std::string& name) const { return (m_path / name).string(); }
    std::string Root() const { return m_path.string(); }

    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) const
    {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned. Binary mode keeps line feeds as single bytes.
        std::ofstream(Path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return Path(name);
    }

    // A file that cannot be opened gives an empty vector, just like an empty file.
    static std::vector<unsigned char> Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path m_path;
};
