/*
 * Turns database records into what the four lists' cells hold and show: fixed column tables, one
 * row's values read from a record, and the text each held value displays. Texts that rows borrow
 * from other tables, and the translated flag words, come from a single file-scope cache. That
 * cache is sized and filled only while at least one TListCellBatch is alive; outside a batch every
 * call builds its text afresh. Code-to-text tables for 8-bit codes are separate: each is built on
 * first use and kept for the program's life.
 */
#include "uListCells.h"

#include "uCodePage.h"
#include "uCodedFields.h"
#include "uDatabase.h"
#include "uLangConsts.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Decimals keeps its default 0; `mhz` only adds the "0 MHz" display format.
TListColumn Col(const char* caption, bool isInteger, TCellAlign align, bool mhz = false) {
    return {QString::fromUtf8(caption), isInteger, align,
            mhz ? QStringLiteral("0 MHz") : QString()};
}

// Takes the bytes up to the first zero byte, or all of them when there is none; a 16-byte field
// holding "Astra" and zeros passes 5 bytes on.
QString Name(const TName16& field) {
    const void* zero = std::memchr(field.data(), 0, field.size());
    size_t length = zero ? size_t(static_cast<const uint8_t*>(zero) - field.data()) : field.size();
    return NameBytesToText(std::string_view(reinterpret_cast<const char*>(field.data()), length));
}
// Each byte becomes one character of the same code, 0 to 255.
QString Ascii(const std::string& text) {
    return QString::fromLatin1(text);
}

// Texts shared by the rows of one batch, made on first use.
struct TBatchCache {
    // Depth counts live batches. The text and flag vectors get their sizes only when Depth goes
    // from 0 to 1.
    int Depth = 0;
    std::vector<QString> SATNames, LNBNames, TPTexts;
    std::vector<uint8_t> HaveSAT, HaveLNB, HaveTP;
    QString Words[4]; // YES, NO, TV, RADIO
    bool HaveWords = false;
};
// One cache for the whole program, so nested batches share every text already made.
TBatchCache Cache;

// Runs `make` only on the first request for an index; later requests return the stored text until
// the outermost batch ends.
template <typename TMake>
const QString& Cached(std::vector<QString>& texts, std::vector<uint8_t>& have, unsigned index,
                      TMake make) {
    if (!have[index]) {
        texts[index] = make();
        have[index] = 1;
    }
    return texts[index];
}

// Indices at or beyond MaxSAT, and every call outside a batch, go through the checked SATAt;
// direct SATList indexing is used only below MaxSAT, the size the cache vectors were given.
QString SATName(const TDatabase& db, unsigned index) {
    if (Cache.Depth == 0 || index >= MaxSAT)
        return Name(db.SATAt(index).Descr);
    return Cached(Cache.SATNames, Cache.HaveSAT, index,
                  [&db, index] { return Name(db.SATList[index].Descr); });
}

QString LNBName(const TDatabase& db, unsigned index) {
    if (Cache.Depth == 0 || index >= MaxLNB)
        return Name(db.LNBAt(index).Descr);
    return Cached(Cache.LNBNames, Cache.HaveLNB, index,
                  [&db, index] { return Name(db.LNBList[index].Descr); });
}

// Same pattern as SATName, with MaxTP bounding the cached indices.
QString TPTextOf(const TDatabase& db, unsigned index) {
    if (Cache.Depth == 0 || index >= MaxTP)
        return Ascii(TPText(db, index));
    return Cached(Cache.TPTexts, Cache.HaveTP, index,
                  [&db, index] { return Ascii(TPText(db, index)); });
}

// Wraps the two-argument CodeText so the LNB type fits the one-argument function shape the
// CodeText template takes.
std::string LNBTypeText(unsigned code) {
    return CodeText(TCodedFieldId::LNBType, code);
}

// The fixed text of every 8-bit code, made once: the value texts never change.
template <std::string (*Text)(unsigned)> const QString& CodeText(unsigned code) {
    // One table per Text function, built on its first call: 256 entries, one per 8-bit code. The
    // code is masked to its low byte, so 0x1FF reads the entry for 0xFF.
    static const std::vector<QString> texts = [] {
        std::vector<QString> all;
        for (unsigned c = 0; c < 256; ++c)
            all.push_back(QString::fromLatin1(Text(c)));
        return all;
    }();
    return texts[code & 0xFF];
}

// The localized word a flag shows: the coded-field table names it (YES, NO, TV, RADIO).
QString Word(TCodedFieldId field, unsigned code) {
    // Each code is mapped to its table word's position in Names, and position 4 means none of
    // them. For example, if the Radio table names code 1 "RADIO", words[1] is 3 and the result is
    // LangConst("RADIO").
    static const QString Names[4] = {QStringLiteral("YES"), QStringLiteral("NO"),
                                     QStringLiteral("TV"), QStringLiteral("RADIO")};
    // The table's word for each code of the field, as a position in Names.
    static const auto WordsOf = [](TCodedFieldId id) {
        std::vector<int> words;
        for (unsigned c = 0; c < 256; ++c) {
            const QString name = QString::fromLatin1(CodeText(id, c));
            words.push_back(
                int(std::find(std::begin(Names), std::end(Names), name) - std::begin(Names)));
        }
        return words;
    };
    static const std::vector<int> Circular = WordsOf(TCodedFieldId::Circular);
    static const std::vector<int> Editable = WordsOf(TCodedFieldId::Editable);
    static const std::vector<int> Radio = WordsOf(TCodedFieldId::Radio);
    // Any field other than Radio and Editable reads the Circular table.
    const std::vector<int>& words = field == TCodedFieldId::Radio      ? Radio
                                    : field == TCodedFieldId::Editable ? Editable
                                                                       : Circular;
    const int word = words[code & 0xFF];
    if (word == int(std::size(Names))) // not one of the four words: shown as it stands
        return QString::fromLatin1(CodeText(field, code));
    // Outside a batch, LangConst is asked on every call. Inside one, the four words are translated
    // once, because the outermost batch clears HaveWords.
    if (Cache.Depth == 0)
        return LangConst(Names[word]);
    if (!Cache.HaveWords) {
        for (int i = 0; i < 4; ++i)
            Cache.Words[i] = LangConst(Names[i]);
        Cache.HaveWords = true;
    }
    return Cache.Words[word];
}

} // namespace

// Only the outermost batch resets the cache; an inner one just raises Depth and reuses what the
// outer one has made.
TListCellBatch::TListCellBatch() {
    if (Cache.Depth++ > 0)
        return;
    Cache.SATNames.assign(MaxSAT, QString());
    Cache.LNBNames.assign(MaxLNB, QString());
    Cache.TPTexts.assign(MaxTP, QString());
    Cache.HaveSAT.assign(MaxSAT, 0);
    Cache.HaveLNB.assign(MaxLNB, 0);
    Cache.HaveTP.assign(MaxTP, 0);
    Cache.HaveWords = false;
}

// Only the last batch to end frees the texts. The Have flags keep their values, but the next
// outermost constructor reassigns them, and with Depth at 0 nothing reads them.
TListCellBatch::~TListCellBatch() {
    if (--Cache.Depth > 0)
        return;
    Cache.SATNames.clear();
    Cache.LNBNames.clear();
    Cache.TPTexts.clear();
}

// The column order of each table matches the TChannelColumn, TTPColumn, TSATColumn and TLNBColumn
// enums. Any kind other than Channel, TP or SAT gets the LNB columns.
const std::vector<TListColumn>& ListColumns(TTable kind) {
    using A = TCellAlign;
    static const std::vector<TListColumn> Channel = {
        Col("No", true, A::Right),
        Col("Satellite", false, A::Left),
        Col("TP", false, A::Center),
        Col("Channel", false, A::Left),
        Col("SID", false, A::Right),
        Col("Video PID", true, A::Right),
        Col("Audio PID", true, A::Right),
        Col("PCR PID", true, A::Right),
        Col("TV / Radio", false, A::Center),
        Col("Video Codec", false, A::Center),
        Col("Audio Codec", false, A::Center),
        Col("$", false, A::Left),
    };
    static const std::vector<TListColumn> TP = {
        Col("No", true, A::Right),          Col("Satellite", false, A::Left),
        Col("Network", false, A::Left),     Col("Frequency", true, A::Right),
        Col("Symbol Rate", true, A::Right), Col("Polarity", false, A::Center),
    };
    static const std::vector<TListColumn> SAT = {
        Col("No", true, A::Right),
        Col("SAT Name", false, A::Left),
        Col("LNB", false, A::Center),
        Col("DiseqC Type", false, A::Center),
        Col("DiseqC Port", false, A::Center),
        Col("Power", false, A::Center),
        Col("Orbit", false, A::Right),
    };
    static const std::vector<TListColumn> LNB = {
        Col("No", true, A::Right),
        Col("LNB Name", false, A::Left),
        Col("LNB Type", false, A::Center),
        Col("Switch Freq", true, A::Right, true),
        Col("LO1 Freq", true, A::Right, true),
        Col("LO2 Freq", true, A::Right, true),
        Col("LO3 Freq", true, A::Right, true),
        Col("LO4 Freq", true, A::Right, true),
        Col("Circular", false, A::Center),
        Col("Power", false, A::Center),
        Col("User LNB", false, A::Center),
    };
    switch (kind) {
    case TTable::Channel:
        return Channel;
    case TTable::TP:
        return TP;
    case TTable::SAT:
        return SAT;
    case TTable::LNB:
        break;
    default: // not a list
        break;
    }
    return LNB;
}

// As in ListColumns, any other kind falls through to the LNB counter.
int ListRowCount(const TDatabase& db, TTable kind) {
    switch (kind) {
    case TTable::Channel:
        return db.CHCount;
    case TTable::TP:
        return db.TPCount;
    case TTable::SAT:
        return db.SATCount;
    case TTable::LNB:
        break;
    default: // not a list
        break;
    }
    return db.LNBCount;
}

// Byte 176 of OrbitText becomes U+00B0, and the '.' passed in becomes the locale's decimal point.
// Every other byte is taken as the character of the same code.
QString OrbitScreenText(unsigned orbit) {
    QString text;
    std::string bytes = OrbitText(orbit, '.');
    for (unsigned char b : bytes) {
        if (b == 176)
            text.append(QChar(0x00B0));
        else if (b == '.')
            text.append(QLocale().decimalPoint());
        else
            text.append(QChar(char16_t(b)));
    }
    return text;
}

// The entries follow the SAT columns LNB, DiseqcType, DiseqcPort and Power. The port text is read
// with the type, so one port code may read differently under two types.
std::array<QString, 4> SwitchingTexts(const TDatabase& db, unsigned lnb, unsigned diseqcType,
                                      unsigned diseqcPort, unsigned lnbPower) {
    return {LNBName(db, lnb), CodeText<DiseqcTypeText>(diseqcType),
            Ascii(DiseqcPortText(diseqcType, diseqcPort)), CodeText<LNBPowerText>(lnbPower)};
}

// The No column shows row + 1, whether or not the record sits at that table index.
std::vector<QVariant> SATRowValues(const TDatabase& db, const TSATRec& s, int row) {
    const std::array<QString, 4> switching =
        SwitchingTexts(db, s.LNB, s.DiseqcType, s.DiseqcPort, s.LNBPower);
    return {row + 1,      Name(s.Descr),           switching[0], switching[1], switching[2],
            switching[3], OrbitScreenText(s.Orbit)};
}

// `row` indexes CHList, TPList, SATList or LNBList unchecked, so it must lie below the table's
// counter. An unknown kind returns an empty vector.
std::vector<QVariant> ListRowValues(const TDatabase& db, TTable kind, int row) {
    std::vector<QVariant> v;
    // References are followed as stored; one beyond its table's room reads as an empty
    // record through the checked accessors.
    switch (kind) {
    case TTable::Channel: {
        const TChannelRec& c = db.CHList[size_t(row)];
        const TTPRec& tp = db.TPAt(c.TP);
        // SID is a text column, so it is held as a QString. Any nonzero Encrypted shows "$", and
        // zero shows "FTA".
        v = {row + 1,
             SATName(db, tp.Satellite),
             TPTextOf(db, c.TP),
             Name(c.Channel),
             QString::number(c.SID),
             int(c.VideoPID),
             int(c.AudioPID),
             int(c.PCRPID),
             Word(TCodedFieldId::Radio, c.Radio),
             CodeText<VideoCodecText>(c.VideoCodec),
             CodeText<AudioCodecText>(c.AudioCodec),
             c.Encrypted != 0 ? QStringLiteral("$") : QStringLiteral("FTA")};
        break;
    }
    case TTable::TP: {
        const TTPRec& t = db.TPList[size_t(row)];
        v = {row + 1,          SATName(db, t.Satellite), Name(t.Network),
             int(t.Frequency), int(t.SymbolRate),        CodeText<PolarityText>(t.Polarity)};
        break;
    }
    case TTable::SAT:
        v = SATRowValues(db, db.SATList[size_t(row)], row);
        break;
    case TTable::LNB: {
        const TLNBRec& l = db.LNBList[size_t(row)];
        v = {row + 1,
             Name(l.Descr),
             CodeText<LNBTypeText>(l.LNBType),
             int(l.SwitchFreq),
             int(l.LO1Freq),
             int(l.LO2Freq),
             int(l.LO3Freq),
             int(l.LO4Freq),
             Word(TCodedFieldId::Circular, l.Circular),
             CodeText<LNBPowerText>(l.LNBPower),
             Word(TCodedFieldId::Editable, l.Editable)};
        break;
    }
    default: // not a list
        break;
    }
    return v;
}

// Works on the absolute value padded to decimals + 1 digits. -1234 with 2 gives "1234", so
// "-12.34"; 5 with 2 gives "005", so "0.05". qint64 keeps abs of INT_MIN from overflowing.
QString DecimalText(int value, int decimals) {
    if (decimals <= 0)
        return QString::number(value);
    const QString digits =
        QString::number(std::abs(qint64(value))).rightJustified(decimals + 1, u'0');
    return (value < 0 ? QStringLiteral("-") : QString()) + digits.left(digits.size() - decimals) +
           QLocale().decimalPoint() + digits.right(decimals);
}

std::optional<int> ParseDecimalText(const QString& text, int decimals) {
    QString t = text.trimmed();
    t.replace(QLocale().decimalPoint(), QStringLiteral("."));
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    // Negative decimals count as 0; "1.5" with 0 decimals rounds to 2, and "-12.34" with 2 gives
    // -1234.
    const double scaled = std::round(v * std::pow(10.0, std::max(decimals, 0)));
    // A scaled value outside int's range gives nothing rather than wrapping.
    if (scaled < double(std::numeric_limits<int>::min()) ||
        scaled > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(scaled);
}

// The checks run in order: a null integer shows empty; decimals win over the display format, which
// is then split into the prefix and suffix around the number; then the display format alone; then
// a plain number. Text columns show the held string.
QString ListCellText(const TListColumn& column, const QVariant& value) {
    if (column.IsInteger && value.isNull())
        return QString();
    if (column.IsInteger && column.Decimals > 0) {
        const TDisplayFormatParts parts = SplitDisplayFormat(column.DisplayFormat);
        return parts.Prefix + DecimalText(value.toInt(), column.Decimals) + parts.Suffix;
    }
    if (column.IsInteger && !column.DisplayFormat.isEmpty())
        return FormatWithDisplayFormat(value.toInt(), column.DisplayFormat);
    if (column.IsInteger)
        return QString::number(value.toInt());
    return value.toString();
}
