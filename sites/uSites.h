// Installation sites: a customer's place, dish and switching, kept in one text file a
// person can read and a program can merge:
//
//   # qm72tr sites
//   [site]
//   name = Miller, Main Street 5
//   customer = Jane Miller, Main Street 5, Springfield
//   latitude = 48.1375
//   longitude = 11.5755
//   altitude = 520
//   offset = 26.5
//   notes = Dish on the garage roof\nKey at the neighbour's
//   switch = 19.2E lnb=0 diseqc=1 port=0 power=0
//   switch = 13.0E lnb=0 diseqc=1 port=1 power=0
//
// One [site] section a site; "key = value" lines; '#' or ';' starts a comment line. Texts
// are UTF-8 with \\ \n \r \t escaped, and \s for a space at either end of a value. A
// switch line gives, for a satellite position (tenths of a degree with E or W, as the
// meter keeps it), the satellite's LNB (index in the LNB table), DiSEqC type, port and
// LNB power as the meter's codes. A malformed file is refused as a whole with a message
// naming the line.
#pragma once

#include "uPointing.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct TSwitching {
    uint16_t Orbit = 0; // the satellite position as the meter keeps it (bit 15 East)
    uint8_t LNB = 0;
    uint8_t DiseqcType = 0;
    uint8_t DiseqcPort = 0;
    uint8_t LNBPower = 0;
    bool operator==(const TSwitching&) const = default;
};

struct TSite {
    std::string Name;
    std::string Customer; // customer and address
    TSiteLocation Location;
    std::string Notes;
    std::vector<TSwitching> Profile; // one entry a position
    bool operator==(const TSite&) const = default;
};

class ESitesFileError : public std::runtime_error {
public:
    // The message reads "FILE: line N: what is wrong" (without the parts not given).
    ESitesFileError(unsigned line, const std::string& message, const std::string& fileName = "");
    unsigned Line() const { return LineNumber; } // 0: the file as a whole
    std::string Detail;                          // what is wrong, alone

private:
    unsigned LineNumber;
};

// The largest sites file read.
constexpr size_t MaxSitesFileSize = 16u << 20;

std::string SitesFileText(const std::vector<TSite>& sites);
// Raises ESitesFileError for malformed text.
std::vector<TSite> ParseSitesFile(std::string_view text);
// Raises EInOutError when the file cannot be read, ESitesFileError when it is malformed
// (the message begins with the file's name).
std::vector<TSite> ReadSitesFile(const std::string& fileName);
// Through the safe writer; raises EInOutError.
void WriteSitesFile(const std::string& fileName, const std::vector<TSite>& sites);

// The site of that name, or null.
const TSite* FindSite(const std::vector<TSite>& sites, std::string_view name);

// "19.2E" / "5.0W" for an Orbit value, and back (nothing for text that is no position).
std::string OrbitPositionText(uint16_t orbit);
std::optional<uint16_t> ParseOrbitPosition(std::string_view text);
