#include "uDatabase.h"

#include <cstring>
#include <utility>

std::array<TLNBRec, MaxLNB> LNBList{};
std::array<TSATRec, MaxSAT> SATList{};
std::array<TTPRec, MaxTP> TPList{};
std::array<TChannelRec, MaxCH> CHList{};
std::array<TSpectRec, MaxSpect> SpectList{};
std::array<TEncryptRec, MaxEncrypt> EncryptList{};
TDeviceSettings DevSettings{};

uint8_t LNBCount = 0;
uint8_t SATCount = 0;
uint16_t TPCount = 0;
uint16_t CHCount = 0;
uint8_t EncryptCount = 0;

namespace {
const TLNBRec ZeroLNB{};
const TSATRec ZeroSAT{};
const TTPRec ZeroTP{};
} // namespace

const TLNBRec& LNBAt(unsigned index) {
    return index < MaxLNB ? LNBList[index] : ZeroLNB;
}
const TSATRec& SATAt(unsigned index) {
    return index < MaxSAT ? SATList[index] : ZeroSAT;
}
const TTPRec& TPAt(unsigned index) {
    return index < MaxTP ? TPList[index] : ZeroTP;
}

unsigned SatelliteOfChannel(unsigned channelIndex) {
    if (channelIndex >= MaxCH)
        return 0;
    return TPAt(CHList[channelIndex].TP).Satellite;
}

void ClearDatabase() {
    LNBList.fill({});
    SATList.fill({});
    TPList.fill({});
    CHList.fill({});
    SpectList.fill({});
    EncryptList.fill({});
    DevSettings = {};
    LNBCount = SATCount = EncryptCount = 0;
    TPCount = CHCount = 0;
}

struct TDatabaseSnapshot::TData {
    std::array<TLNBRec, MaxLNB> LNBs = LNBList;
    std::array<TSATRec, MaxSAT> SATs = SATList;
    std::array<TTPRec, MaxTP> TPs = TPList;
    std::array<TChannelRec, MaxCH> CHs = CHList;
    std::array<TSpectRec, MaxSpect> Spects = SpectList;
    std::array<TEncryptRec, MaxEncrypt> Encrypts = EncryptList;
    TDeviceSettings Settings = DevSettings;
    uint8_t LNBs_ = LNBCount, SATs_ = SATCount, Encrypts_ = EncryptCount;
    uint16_t TPs_ = TPCount, CHs_ = CHCount;
};

TDatabaseSnapshot::TDatabaseSnapshot() : Data(new TData) {}
TDatabaseSnapshot::~TDatabaseSnapshot() {
    delete Data;
}

void TDatabaseSnapshot::Restore() const {
    LNBList = Data->LNBs;
    SATList = Data->SATs;
    TPList = Data->TPs;
    CHList = Data->CHs;
    SpectList = Data->Spects;
    EncryptList = Data->Encrypts;
    DevSettings = Data->Settings;
    LNBCount = Data->LNBs_;
    SATCount = Data->SATs_;
    EncryptCount = Data->Encrypts_;
    TPCount = Data->TPs_;
    CHCount = Data->CHs_;
}
