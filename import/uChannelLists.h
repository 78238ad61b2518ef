// What the readers of receivers' channel lists share (internal to the import library).
#pragma once

#include "uTransponderList.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace channellists {

std::string_view AsText(std::span<const uint8_t> data);
std::vector<std::string_view> Split(std::string_view s, char separator);
// Hexadecimal digits only, at most 16 of them.
bool ParseHex(std::string_view s, uint64_t& value);
bool ParseSigned(std::string_view s, int64_t& value);
// A PID has 13 bits: a larger value is taken as absent.
bool FitsPid(uint64_t v);
// The same, counting a PID out of range in the list (TTransponderList::PidsOutOfRange).
bool FitsPid(uint64_t v, TTransponderList& list);
// A SID as the service holds it: a value above 16 bits becomes 0x10000, which no channel has.
uint32_t SidOf(uint64_t v);
// A radio service's video fields are 0.
void FinishService(TSourceService& s);

// The satellites of a channel list, one per position in the order they first appear; a
// position beyond MaxListPosition or none at all gives a satellite that is skipped.
class TSatelliteGroups {
public:
    explicit TSatelliteGroups(TTransponderList& list) : List(list) {}
    // `name`: the list's own name of the satellite; empty: the position ("19.2E").
    uint32_t Of(int tenths, bool westZero, const QString& name, unsigned line);
    // A satellite without a position; `written` is what the list has in its place.
    uint32_t WithoutPosition(const std::string& written, unsigned line);

private:
    TTransponderList& List;
    std::map<int64_t, uint32_t> ByPosition;
    std::map<std::string, uint32_t> Unplaced;
};

} // namespace channellists
