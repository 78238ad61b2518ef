// What each cell of the four lists shows: the one place that decides it, for the
// window's lists, the workbook export and the command-line companion. Qt Core only.
#pragma once

#include "uDatabase.h"
#include "uDisplayFormat.h" // FormatWithDisplayFormat, used with the columns

#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

// The columns of each list, in the order ListColumns gives them.
enum class TChannelColumn {
    No,
    Satellite,
    TP,
    Channel,
    SID,
    VideoPID,
    AudioPID,
    PCRPID,
    TVRadio,
    VideoCodec,
    AudioCodec,
    Encrypted,
    Count
};
enum class TTPColumn { No, Satellite, Network, Frequency, SymbolRate, Polarity, Count };
enum class TSATColumn { No, Name, LNB, DiseqcType, DiseqcPort, Power, Orbit, Count };
enum class TLNBColumn {
    No,
    Name,
    Type,
    SwitchFreq,
    LO1Freq,
    LO2Freq,
    LO3Freq,
    LO4Freq,
    Circular,
    Power,
    UserLNB,
    Count
};

// The column of a list as a model column number.
template <typename TColumn> constexpr int Column(TColumn column) {
    return int(column);
}

enum class TCellAlign { Left, Center, Right };

struct TListColumn {
    QString Caption; // built-in caption
    bool IsInteger;  // integer cells hold int, text cells QString
    TCellAlign Align;
    QString DisplayFormat; // integer columns: "0 MHz" shows 9750 as "9750 MHz"; empty: plain
    // Integer columns: digits after the decimal separator (2: 16980 shows as "169.80"), for
    // measures held in hundredths so that they sort and filter as numbers.
    int Decimals = 0;
};

const std::vector<TListColumn>& ListColumns(TTable kind);

// Rows of a list: its table's counter.
int ListRowCount(const TDatabase& db, TTable kind);

// The held values of every cell of row `row` (a table index below the counter), in
// column order: int for integer columns, QString for text columns. YES/NO and TV/RADIO
// come from LangConst at the time of the call.
std::vector<QVariant> ListRowValues(const TDatabase& db, TTable kind, int row);
// The same for a satellite record that need not be in the table (a satellite with
// another switching), shown as row `row`.
std::vector<QVariant> SATRowValues(const TDatabase& db, const TSATRec& record, int row);

// While a batch is alive, the texts that rows take from other tables (satellite, LNB
// and transponder texts) and the YES/NO and TV/RADIO words are made once and shared by
// every row written, instead of once a row. Only for a run of row writes during which
// no table changes, such as refilling a list. Batches may nest.
class TListCellBatch {
public:
    TListCellBatch();
    ~TListCellBatch();
    TListCellBatch(const TListCellBatch&) = delete;
    TListCellBatch& operator=(const TListCellBatch&) = delete;
};

// What the Satellite List shows of a satellite's switching: its LNB's name, the DiSEqC type,
// the port and the LNB power, for these codes.
std::array<QString, 4> SwitchingTexts(const TDatabase& db, unsigned lnb, unsigned diseqcType,
                                      unsigned diseqcPort, unsigned lnbPower);

// The text a cell shows for its held value (the column's decimals and display format
// applied; a null value of an integer column shows nothing).
QString ListCellText(const TListColumn& column, const QVariant& value);
// An integer held in units of 10^-decimals as text with the user's decimal separator
// (-1234, 2: "-12.34"), and a typed number back in those units (either separator; nothing
// for text that is no number or lies beyond an int).
QString DecimalText(int value, int decimals);
std::optional<int> ParseDecimalText(const QString& text, int decimals);

// The orbit as screen text: the degree sign and the user's decimal separator.
QString OrbitScreenText(unsigned orbit);
