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

#include "uDatabase.h"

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

// What applying a switching profile to a database did.
struct TSwitchingApplied {
    std::vector<unsigned> Changed; // satellites whose switching changed, in table order
    std::vector<uint16_t> Missing; // profile positions without a satellite in the database
};

class ESwitchingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Gives every satellite of `db` at a position the profile names (matched by position:
// 0.0E is 0.0W, 180.0E is 180.0W) the profile's LNB, DiSEqC type and port and LNB power;
// satellites at other positions stay as they are, and a position the database lacks is
// listed, not added. A profile entry naming an LNB the database does not have raises
// ESwitchingError before anything changes.
TSwitchingApplied ApplySwitching(TDatabase& db, const std::vector<TSwitching>& profile);
// The database's switching as a profile: one entry a position, from the first satellite
// there, in table order.
std::vector<TSwitching> SwitchingOfDatabase(const TDatabase& db);
// A position as tenths of a degree, -1799..1800 (East positive): one number a position.
int PositionTenths(uint16_t orbit);

// "19.2E" / "5.0W" for an Orbit value, and back (nothing for text that is no position).
std::string OrbitPositionText(uint16_t orbit);
std::optional<uint16_t> ParseOrbitPosition(std::string_view text);
