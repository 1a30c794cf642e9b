#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game::test {

// A fresh directory under /tmp for one test, removed with its files afterwards.
class TestDirectory {
public:
    TestDirectory();
    ~TestDirectory();
    TestDirectory(const TestDirectory&) = delete;
    TestDirectory& operator=(const TestDirectory&) = delete;

    const std::string& path() const { return _path; }
    std::string File(const std::string& name) const { return _path + "/" + name; }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    std::vector<uint8_t> Read(const std::string& name) const;
    std::vector<std::string> List() const;

private:
    std::string _path;
};

}  // namespace game::test
