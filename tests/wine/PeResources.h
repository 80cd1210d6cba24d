#pragma once
// The resources of a Windows executable read from its bytes, as Windows finds
// them: the resource tree of the PE file, and the layouts of the version
// information and of an icon group.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct PeResource
{
    // A numeric type or name as "#24"; a named one as its text ("AAAA").
    std::string type;
    std::string name;
    uint16_t language = 0;
    std::string data;
};

// Every resource, in the order of the tree (types, names and languages each
// sorted as Windows stores them); empty when `exe` is no PE file with resources.
std::vector<PeResource> ReadPeResources(const std::string& exe);

struct VersionInfo
{
    std::array<uint16_t, 4> fileVersion = {};
    std::array<uint16_t, 4> productVersion = {};
    // The strings of every language block, by name, as UTF-8.
    std::map<std::string, std::string> strings;
    bool valid = false;
};

// A version resource (type 16); not valid when its fixed part is missing.
VersionInfo ReadVersionInfo(const std::string& data);

struct GroupIcon
{
    int width = 0; // 256 for the byte 0
    int height = 0;
    int bitCount = 0;
    uint32_t bytes = 0; // the size of the icon resource it names
    uint16_t iconId = 0;
};

// The entries of an icon group resource (type 14), in their order.
std::vector<GroupIcon> ReadGroupIcons(const std::string& data);
