// The meter's database in memory: one value of fixed tables of plain records with
// explicit counters. The window program's document owns the open one and hands it out;
// the command-line companion reads one per file; a copy is a snapshot. No Qt here: the
// command-line companion and the fuzz targets link this library alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "uFileIO.h"

// Room of each table.
// The parts of a database, one name for every feature: the four lists first, in the
// order of the window's tabs (their index is the tab's), then the device settings, the
// stored spectra and the encrypt list.
enum class TTable : uint8_t { Channel, TP, SAT, LNB, Settings, Spectrum, Encrypt };
constexpr int ListTableCount = 4; // Channel .. LNB: the tables a list shows
constexpr int TableCount = 7;
constexpr TTable ListAtTab(int tab) {
    return TTable(tab);
}
// The parts in the order a person reads a database: LNBs, satellites, transponders,
// channels, settings, spectra, encrypt list (the comparison's order).
constexpr std::array<TTable, TableCount> TablesInFileOrder{
    TTable::LNB,      TTable::SAT,      TTable::TP,     TTable::Channel,
    TTable::Settings, TTable::Spectrum, TTable::Encrypt};

constexpr unsigned MaxLNB = 35;
constexpr unsigned MaxSAT = 249;
constexpr unsigned MaxTP = 6001;
constexpr unsigned MaxCH = 10001;
constexpr unsigned MaxSpect = 8;
constexpr unsigned MaxEncrypt = 101;

// The insert commands stop one short of the room; the gauges use these as full scale.
constexpr unsigned SATInsertLimit = 248;
constexpr unsigned TPInsertLimit = 6000;
constexpr unsigned CHInsertLimit = 10000;

// Marks no satellite or transponder index can take; the moves park references on them.
constexpr uint8_t SatelliteMoveMark = 255;
constexpr uint16_t TPMoveMark = 65535;

// A 16-byte name: 8-bit characters, zero bytes after the text.
using TName16 = std::array<uint8_t, 16>;

struct TLNBRec {
    TName16 Descr{};
    uint8_t LNBType = 0;
    uint16_t SwitchFreq = 0;
    uint16_t LO1Freq = 0;
    uint16_t LO2Freq = 0;
    uint16_t LO3Freq = 0;
    uint16_t LO4Freq = 0;
    uint8_t Circular = 0;
    uint8_t LNBPower = 0;
    uint8_t Editable = 0;
    bool operator==(const TLNBRec&) const = default;
};

struct TSATRec {
    TName16 Descr{};
    uint8_t LNB = 0;
    uint8_t DiseqcType = 0;
    uint8_t DiseqcPort = 0;
    uint8_t LNBPower = 0;
    uint16_t Orbit = 0; // bits 0-14 tenths of a degree, bit 15 East
    bool operator==(const TSATRec&) const = default;
};

struct TTPRec {
    uint8_t Satellite = 0;
    TName16 Network{};
    uint16_t Frequency = 0;
    uint16_t SymbolRate = 0;
    uint8_t Polarity = 0;
    bool operator==(const TTPRec&) const = default;
};

struct TChannelRec {
    uint16_t TP = 0;
    uint16_t SID = 0;
    TName16 Channel{};
    uint16_t VideoPID = 0;
    uint16_t AudioPID = 0;
    uint16_t PCRPID = 0;
    uint16_t Encrypted = 0;
    uint8_t Radio = 0;
    uint8_t VideoCodec = 0;
    uint8_t AudioCodec = 0;
    bool operator==(const TChannelRec&) const = default;
};

struct TSpectRec {
    std::array<uint8_t, 16> SpectHead{};
    uint8_t SpectByte = 0;
    std::array<uint8_t, 4800> SpectData{};
    bool operator==(const TSpectRec&) const = default;
};

struct TEncryptRec {
    uint16_t EncWord1 = 0;
    uint16_t EncWord2 = 0;
    uint8_t EncByte = 0;
    uint16_t EncWord3 = 0;
    std::array<uint8_t, 8> EncBytes{};
    bool operator==(const TEncryptRec&) const = default;
};

struct TDeviceSettings {
    uint8_t AutoPowerOff = 0;
    uint8_t Backlit = 0;
    uint8_t PowerDisplay = 0;
    uint8_t Language = 0;
    uint8_t OSDDelay = 0;
    uint8_t Transparency = 0;
    std::array<uint16_t, 8> AuxWords{};
    std::array<uint16_t, 32> ListWords{};
    std::array<uint8_t, 32> ListBytes{};
    uint16_t AuxWordA = 0;
    uint16_t AuxWordB = 0;
    uint8_t Contrast = 0;
    uint8_t Color = 0;
    uint8_t Brightness = 0;
    uint8_t Volume = 0;
    uint8_t SoundEffects = 0;
    uint8_t AutoLoopCount = 0;
    uint8_t RfLevelAdj = 0;
    uint8_t LNBBoost = 0;
    uint8_t Aspect = 0;
    uint8_t Dolby = 0;
    uint16_t ExtWordA = 0;
    uint16_t ExtWordB = 0;
    uint8_t ExtByteA = 0;
    uint8_t ExtByteB = 0;
    bool operator==(const TDeviceSettings&) const = default;
};

// The tables of one database: fixed arrays, zero at start, and their counters. About half
// a megabyte: keep one on the heap (std::make_unique) where several live at once.
struct TDatabase {
    std::array<TLNBRec, MaxLNB> LNBList{};
    std::array<TSATRec, MaxSAT> SATList{};
    std::array<TTPRec, MaxTP> TPList{};
    std::array<TChannelRec, MaxCH> CHList{};
    std::array<TSpectRec, MaxSpect> SpectList{};
    std::array<TEncryptRec, MaxEncrypt> EncryptList{};
    TDeviceSettings DevSettings{};

    uint8_t LNBCount = 0;
    uint16_t TPCount = 0;
    uint8_t SATCount = 0;
    uint16_t CHCount = 0;
    uint8_t EncryptCount = 0;

    // Checked access by a reference that came from a file: an index beyond the table's
    // room gives an all-zero record instead of reading outside the table.
    const TLNBRec& LNBAt(unsigned index) const;
    const TSATRec& SATAt(unsigned index) const;
    const TTPRec& TPAt(unsigned index) const;

    // The satellite of a channel, reached through its transponder.
    unsigned SatelliteOfChannel(unsigned channelIndex) const;

    // Every table, counter and the settings block back to zero, as at program start.
    void Clear();

    // The same database: the used part of every table, every stored spectrum and the
    // settings (records beyond a table's count do not count).
    bool operator==(const TDatabase& other) const;
};

// ---------------------------------------------------------------------------
// Errors (EInOutError and the run-time library's error numbers are in uFileIO.h)

// What a read of a database file came to. A malformed file gives the reader's fixed
// message (FileErrorText); the tables then hold the sections before the faulty one, as
// the meter's format rules say. An input/output failure (a file that cannot be opened,
// or that ends early) gives the run-time library's text and number, with the tables as
// far as the read got. Nothing is shown to the user: that is the caller's business.
struct TLoadOutcome {
    enum TKind { Loaded, FormatError, InOutError };
    TKind Kind = Loaded;
    std::string Message;
    int ErrorCode = 0; // the EInOutError number of an input/output failure
    bool operator==(const TLoadOutcome&) const = default;
};

// The readers' fixed messages.
namespace FileErrorText {
inline constexpr const char* WrongFileType = "File Error, wrong file type.";
inline constexpr const char* LNBSection = "File Error. Section 1-LNBLIST";
inline constexpr const char* SATSection = "File Error. Section 2-SATLIST";
inline constexpr const char* TPSection = "File Error. Section 3-TPLIST";
inline constexpr const char* CHSection = "File Error. Section 4-CHLIST";
inline constexpr const char* SpectSection = "File Error. Section 5-SPECTLIST";
inline constexpr const char* EncryptSection = "File Error. Section 5-ENCRYPTLIST";
inline constexpr const char* SettingsSection = "File Error. Section 6-SETTINGS";
} // namespace FileErrorText

// ---------------------------------------------------------------------------
// Files

// Sizes on file.
constexpr size_t LNBRecSize = 30;
constexpr size_t SATRecSize = 22;
constexpr size_t OldSATRecSize = 24;
constexpr size_t TPRecSize = 22;
constexpr size_t CHRecSize = 31;
constexpr size_t SpectRecSize = 4817;
constexpr size_t EncryptRecSize = 15;
constexpr size_t SettingsSize = 138;
constexpr size_t OldSettingsSize = 36;
constexpr size_t EmptyDatabaseFileSize = 38690;
constexpr size_t EmptyOldDatabaseFileSize = 38586;
// Every table full: no file either reader accepts needs more bytes than these.
constexpr size_t LargestDatabaseFileSize = EmptyDatabaseFileSize + LNBRecSize * MaxLNB +
                                           SATRecSize * MaxSAT + TPRecSize * MaxTP +
                                           CHRecSize * MaxCH + EncryptRecSize * MaxEncrypt;
constexpr size_t LargestOldDatabaseFileSize = EmptyOldDatabaseFileSize + LNBRecSize * MaxLNB +
                                              OldSATRecSize * MaxSAT + TPRecSize * MaxTP +
                                              CHRecSize * MaxCH + EncryptRecSize * MaxEncrypt;
// What the readers take of a file at most: bytes after the settings block are never
// read, so a file of gigabytes (or /dev/zero) costs no more than the largest database.
constexpr size_t DatabaseReadLimit =
    (LargestOldDatabaseFileSize > LargestDatabaseFileSize ? LargestOldDatabaseFileSize
                                                          : LargestDatabaseFileSize) +
    1;

// The two formats, and how a file tells which it is.
enum class TDatabaseFormat { Current, Old };
// By the first byte: 160 (the current format's header) or "E" (the old format's first
// section marker); nothing for any other byte or an empty file.
std::optional<TDatabaseFormat> DatabaseFormatOf(std::span<const uint8_t> data);
// By the name, as the window program's Load does: the extension ".qmd" in any case is
// the old format, any other name the current one.
TDatabaseFormat DatabaseFormatOfName(const std::string& fileName);

// The current format, built in memory and written through the safe writer
// (uSafeFile.h), so a failed write leaves the old file alone.
void SaveDatabase(const TDatabase& db, const std::string& fileName);
std::vector<uint8_t> SaveDatabaseToBuffer(const TDatabase& db);

// Readers: each reads into `db` section by section, as the meter does (a malformed
// section stops the read with the sections before it in `db`), returns its outcome and
// raises nothing for a malformed file or an input/output failure. A file is taken with at
// most DatabaseReadLimit bytes. Whoever must not see a half-read database reads into a
// copy and takes it only when the outcome is Loaded (ReadWholeDatabase).
[[nodiscard]] TLoadOutcome LoadDatabase(TDatabase& db, const std::string& fileName);
[[nodiscard]] TLoadOutcome LoadDatabaseFromBuffer(TDatabase& db, std::span<const uint8_t> data);
[[nodiscard]] TLoadOutcome LoadOldDatabase(TDatabase& db, const std::string& fileName);
[[nodiscard]] TLoadOutcome LoadOldDatabaseFromBuffer(TDatabase& db, std::span<const uint8_t> data);
// Reads a database file's bytes with the reader of `format` into a new value and gives
// it to `db` only when the whole file was read (outcome Loaded); otherwise `db` stays as
// it was.
[[nodiscard]] TLoadOutcome ReadWholeDatabase(std::span<const uint8_t> data, TDatabaseFormat format,
                                             TDatabase& db);

// ---------------------------------------------------------------------------
// Names and value texts. Texts are 8-bit strings: the degree sign is byte 176.

void StrToName16(const std::string& text, TName16& field);
std::string Name16ToStr(const TName16& field);

std::string DiseqcTypeText(unsigned code);
std::string DiseqcPortText(unsigned diseqcType, unsigned port);
std::string LNBPowerText(unsigned code);
std::string OrbitText(unsigned orbit, char decimalSeparator = '.');
std::string PolarityText(unsigned code);
std::string VideoCodecText(unsigned code);
std::string AudioCodecText(unsigned code);
std::string TPText(const TDatabase& db, unsigned tpIndex);

// ---------------------------------------------------------------------------
// Removal with dependants and moves. Each leaves the tables exactly as removing or
// moving record by record would, in one compacting pass per table. An index outside
// the used part of its table changes nothing (the result is false then).

bool DeleteChannel(TDatabase& db, unsigned index);
bool DeleteTP(TDatabase& db, unsigned index);
bool DeleteSatellite(TDatabase& db, unsigned index);
// Removes exactly the given transponders with their channels in one pass, whatever
// their order; repeated and unused indices are ignored. Returns the number removed.
unsigned DeleteTPs(TDatabase& db, std::span<const unsigned> indices);
// Removes exactly the given channels, whatever their order; repeated and unused
// indices are ignored. Returns the number removed.
unsigned DeleteChannels(TDatabase& db, std::span<const unsigned> indices);

bool MoveSatellite(TDatabase& db, unsigned from, unsigned to);
bool MoveTP(TDatabase& db, unsigned from, unsigned to);
bool MoveChannel(TDatabase& db, unsigned from, unsigned to);

// Appending a new record at the end of its table with the values of a new record (all
// zero; a channel's AudioCodec 1). The tables stop one short of their room: at 248
// satellites, 6000 transponders and 10000 channels nothing changes and the result is
// -1; otherwise the result is the new record's index.
int AppendSatellite(TDatabase& db);
int AppendTP(TDatabase& db);
int AppendChannel(TDatabase& db);
