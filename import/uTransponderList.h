// Public transponder lists: the satellites.xml files of receivers, the per-satellite .ini
// files of satellite web sites and the dvbv5 channel files of Linux DVB tools. Each reader
// turns its format into one neutral list of satellites and transponders, in source order
// and with the values as the list gives them (kHz, symbols per second); the rounding to
// the meter's units happens in the merge. Readers take a byte buffer or a file name and
// refuse a file they cannot read with a message; they never touch the tables.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The transponder lists, then the receivers' channel lists (which carry services too):
// Enigma2 lamedb (versions 4 and 5), the video recorder's channels.conf, Neutrino's
// services.xml and the dvbv5 channel files of Linux DVB scanners.
enum class TListFormat { SatellitesXml, SatIni, Dvbv5, Lamedb, Vdr, Neutrino, Dvbv5Channels };

// Files above this size are refused unread (the largest public lists are a few MB).
constexpr size_t MaxListFileSize = 64u << 20;
// The most attributes one satellites.xml tag may have (receivers' lists use about a dozen).
constexpr unsigned MaxXmlAttributes = 256;

// The meter's polarity codes; a list entry whose polarization the meter cannot hold
// carries NoPolarity.
constexpr int PolarityVertical = 0;
constexpr int PolarityHorizontal = 1;
constexpr int PolarityLeft = 2;
constexpr int PolarityRight = 3;
constexpr int NoPolarity = -1;

// The largest |position| a list may give, in tenths: 180.0 degrees, and 180.1 for the C-band
// twin that receivers' lists write one tenth further from 0 (Orbit keeps it apart from 1800).
constexpr unsigned MaxListPosition = 1801;

// One transponder entry of a list. A value that is missing or not a number is 0; a
// number too large for 64 bits is UINT64_MAX (both are skipped by the merge).
struct TSourceTransponder {
    uint64_t FrequencyKHz = 0;
    uint64_t SymbolRate = 0; // symbols per second
    int Polarity = NoPolarity;
    QString Network; // dvbv5: the section name, unless a generic one
    unsigned Line = 0;
};

struct TSourceSatellite {
    QString Name;
    bool HasPosition = true; // dvbv5 files name no position: the user picks the satellite
    int Position = 0;        // tenths of a degree, East positive
    bool WestZero = false;   // "-0": 0.0 degrees West, as the meter can hold it
    // A position outside -1801 to 1801 or none at all: the satellite is skipped with all its
    // entries. PositionWritten keeps the value as the list wrote it, for the preview.
    bool PositionUsable = true;
    std::string PositionWritten;
    // dvbv5: a position the file's comments name ("# Astra 28.2E"), offered as the target.
    bool HasHintPosition = false;
    int HintPosition = 0;
    bool HintWestZero = false;
    unsigned Line = 0;
    std::vector<TSourceTransponder> Transponders;
};

// What a service of a channel list is to the meter: only TV and radio channels are
// imported; the meter cannot show HEVC video.
enum class TServiceKind : uint8_t { Tv, Radio, NotTvOrRadio, Hevc };

// The channel fields a list carries for one service; the others keep their value when the
// service matches a channel (and are 0 in a new one). Name, SID and Radio always come.
enum TCarried : uint8_t {
    CarriesEncrypted = 1,
    CarriesVideoPID = 2,
    CarriesPCRPID = 4,
    CarriesVideoCodec = 8,
    CarriesAudio = 16, // AudioPID and AudioCodec
};

constexpr uint32_t NoSourceIndex = UINT32_MAX;

// One service of a channel list, with the values as the meter holds them. A radio
// service's video fields are 0 where the list carries them.
struct TSourceService {
    uint32_t Satellite = NoSourceIndex;   // index into the list's satellites
    uint32_t Transponder = NoSourceIndex; // index into that satellite's transponders
    uint32_t SID = 0;                     // above 0xFFFF: not a SID, skipped as SID 0
    QString Name;
    TServiceKind Kind = TServiceKind::Tv;
    uint8_t Carried = 0;
    uint8_t Encrypted = 0;
    uint8_t VideoCodec = 0;
    uint8_t AudioCodec = 0;
    uint16_t VideoPID = 0;
    uint16_t PCRPID = 0;
    uint16_t AudioPID = 0;
    unsigned Line = 0;
};

struct TTransponderList {
    TListFormat Format = TListFormat::SatellitesXml;
    std::vector<TSourceSatellite> Satellites;
    // Channel lists only: their services in source order (lamedb: the services section).
    std::vector<TSourceService> Services;
    // Channel lists only: PIDs above 0x1FFF (13 bits) the list gives; each is taken as
    // absent (the field not carried), in every channel reader alike.
    unsigned PidsOutOfRange = 0;
    // XML lists: the encoding the list declares (ISO-8859-1 or windows-1252) when its text
    // is valid UTF-8 with characters beyond ASCII and was read as UTF-8; empty otherwise.
    std::string Utf8DespiteDeclared;
    bool HasChannels() const { return IsChannelFormat(Format); }
    static bool IsChannelFormat(TListFormat f) {
        return f == TListFormat::Lamedb || f == TListFormat::Vdr || f == TListFormat::Neutrino ||
               f == TListFormat::Dvbv5Channels;
    }
};

// Why a list was refused.
enum class TListErrorKind {
    None,
    TooLarge,       // above MaxListFileSize
    NotWellFormed,  // the XML parser's message, with line and column
    WrongRoot,      // the root element is not <satellites>
    NoSatellites,   // nothing to import (also an empty file)
    BadPosition,    // no longer a refusal: such a satellite is skipped (kept for the texts)
    MissingSection, // .ini: [SATTYPE] with its position, or [DVB], is missing (Detail: what)
    NotText,        // .ini/dvbv5: zero bytes in the file
    BadLine,        // dvbv5: a line that is no section, comment or KEY = VALUE
    // satellites.xml
    UnknownEncoding,   // an encoding the parser has no converter for (Detail: its name)
    NotInEncoding,     // bytes that are not in the file's encoding (Detail: its name)
    Declarations,      // entity or attribute-list declarations (a DOCTYPE's internal subset)
    TooManyAttributes, // a tag with more than MaxXmlAttributes attributes
                       // (both: Detail ChannelListDetail in a channel list)
    UnknownFormat,     // none of the lists the program reads (Detail: LongFirstLine when
                       // the start of the file, which detection reads, holds no whole line)
};

// TListError::Detail of the refusals above that say what kind of list it is or why.
inline constexpr const char* ChannelListDetail = "channel list";
inline constexpr const char* LongFirstLine = "long first line";
// How much of a file's start detection looks at.
constexpr size_t DetectionBytes = 64 * 1024;

struct TListError {
    TListErrorKind Kind = TListErrorKind::None;
    unsigned Line = 0;
    unsigned Column = 0;
    // UTF-8. NotWellFormed: the name of the constant that says what the XML parser found
    // ("XmlNotClosed"; "XmlOther#N" for a finding without words of its own, N the parser's
    // number).
    std::string Detail;
};

struct TListReadResult {
    TTransponderList List;
    TListError Error;
    bool Ok() const { return Error.Kind == TListErrorKind::None; }
};

// The text of a refusal in the current language (the built-in English until a language
// is chosen), with the line (and column) where the reader stopped.
std::string ListErrorText(const TListError& error);

// A reader's refusal: the kind, where it stopped and what it names.
TListReadResult Refused(TListErrorKind kind, unsigned line, unsigned column = 0,
                        std::string detail = {});

TListReadResult ReadSatellitesXml(std::span<const uint8_t> data);
TListReadResult ReadSatIni(std::span<const uint8_t> data);
TListReadResult ReadDvbv5(std::span<const uint8_t> data);
TListReadResult ReadLamedb(std::span<const uint8_t> data);
TListReadResult ReadVdrChannels(std::span<const uint8_t> data);
TListReadResult ReadNeutrino(std::span<const uint8_t> data);
TListReadResult ReadDvbv5Channels(std::span<const uint8_t> data);
TListReadResult ReadTransponderList(std::span<const uint8_t> data, TListFormat format);

// The format of a list by its content: the first line "eDVB services /4/" or "/5/" (lamedb),
// the root element <zapit> (Neutrino) or <satellites>, [sections] holding SERVICE_ID (dvbv5
// channels) or [SATTYPE] (.ini) or other [sections] (dvbv5 scan table), lines of at least 13
// ':'-separated fields with a satellite source (channels.conf). Nothing when it is none.
std::optional<TListFormat> ListFormatOfContent(std::span<const uint8_t> data);
// The format to read a file as: its content's, else the one its name suggests for the
// transponder lists (.xml, .ini), else the dvbv5 scan table when the text has a [section].
// Nothing: the file is none of these.
std::optional<TListFormat> ListFormatOfFile(std::span<const uint8_t> data,
                                            const std::string& fileName);
// Reads the file in the format given, or without one in the format ListFormatOfFile finds
// (refused as UnknownFormat when there is none).
TListReadResult ReadListFile(const std::string& fileName, std::optional<TListFormat> format);

// Reads at most MaxListFileSize bytes of the file; an input/output failure raises
// EInOutError with the file name in front of the run-time library's text.
TListReadResult ReadTransponderListFile(const std::string& fileName, TListFormat format);

// The format a file name suggests: ".xml" satellites.xml, ".ini" the per-satellite .ini,
// anything else dvbv5 (compared without regard to case).
TListFormat ListFormatOfFileName(const std::string& fileName);

// A position as lists and people write it: "19.2E", "19.2° E", "5.0W", "30W", in tenths
// of a degree, East positive; `west` tells "0.0W" from "0.0E". False for anything else.
bool ParsePositionText(const std::string& text, int& tenths, bool& west);
// The first position in a free text such as a file name or a comment ("Astra-28.2E.dvbv5",
// "# Hot Bird 13.0E"): digits with at most one decimal, an optional degree sign and E or W,
// standing apart from other letters and digits. False when there is none.
bool FindPositionInText(std::string_view text, int& tenths, bool& west);
// A dvbv5 POLARIZATION value: HORIZONTAL, VERTICAL, LEFT, RIGHT or their first letters
// (regardless of case); NoPolarity for anything else.
int PolarityOfWord(std::string_view s);
// The first position a comment of a dvbv5 file gives becomes the satellite's hint.
void TakeHintPosition(std::string_view comment, TSourceSatellite& sat);
// Walks the lines of a dvbv5 file, scan table or channel file alike: a byte order mark
// before the first line is passed over, "# ..." comments give `sat` its hint position,
// "[name]" opens a section (`section` gets the name and the line number) and KEY = VALUE
// goes to `pair` for the section open. A line that is none of these, a pair before the
// first section or a pair that `pair` refuses (returns false) refuses the file; so does a
// file without any section. Empty when the whole file was walked.
std::optional<TListReadResult>
WalkDvbv5(std::string_view text, TSourceSatellite& sat,
          const std::function<void(std::string_view name, unsigned line)>& section,
          const std::function<bool(std::string_view key, std::string_view value)>& pair);
// The same written back: 192 gives "19.2E", -50 "5.0W".
std::string PositionText(int tenths);
