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
#include <span>
#include <string>
#include <vector>

enum class TListFormat { SatellitesXml, SatIni, Dvbv5 };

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
    unsigned Line = 0;
    std::vector<TSourceTransponder> Transponders;
};

struct TTransponderList {
    TListFormat Format = TListFormat::SatellitesXml;
    std::vector<TSourceSatellite> Satellites;
};

// Why a list was refused.
enum class TListErrorKind {
    None,
    TooLarge,       // above MaxListFileSize
    NotWellFormed,  // the XML parser's message, with line and column
    WrongRoot,      // the root element is not <satellites>
    NoSatellites,   // nothing to import (also an empty file)
    BadPosition,    // a satellite without a usable position (Detail: the value)
    MissingSection, // .ini: [SATTYPE] with its position, or [DVB], is missing (Detail: what)
    NotText,        // .ini/dvbv5: zero bytes in the file
    BadLine,        // dvbv5: a line that is no section, comment or KEY = VALUE
    // satellites.xml
    UnknownEncoding,   // an encoding the parser has no converter for (Detail: its name)
    NotInEncoding,     // bytes that are not in the file's encoding (Detail: its name)
    Declarations,      // entity or attribute-list declarations (a DOCTYPE's internal subset)
    TooManyAttributes, // a tag with more than MaxXmlAttributes attributes
};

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

TListReadResult ReadSatellitesXml(std::span<const uint8_t> data);
TListReadResult ReadSatIni(std::span<const uint8_t> data);
TListReadResult ReadDvbv5(std::span<const uint8_t> data);
TListReadResult ReadTransponderList(std::span<const uint8_t> data, TListFormat format);

// Reads at most MaxListFileSize bytes of the file; an input/output failure raises
// EInOutError with the file name in front of the run-time library's text.
TListReadResult ReadTransponderListFile(const std::string& fileName, TListFormat format);

// The format a file name suggests: ".xml" satellites.xml, ".ini" the per-satellite .ini,
// anything else dvbv5 (compared without regard to case).
TListFormat ListFormatOfFileName(const std::string& fileName);

// A position as lists and people write it: "19.2E", "19.2° E", "5.0W", "30W", in tenths
// of a degree, East positive; `west` tells "0.0W" from "0.0E". False for anything else.
bool ParsePositionText(const std::string& text, int& tenths, bool& west);
// The same written back: 192 gives "19.2E", -50 "5.0W".
std::string PositionText(int tenths);
